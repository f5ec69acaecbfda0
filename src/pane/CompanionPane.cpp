// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "CompanionPane.h"

#include "CompanionSite.h"
#include "SitePageAccessible.h"
#include "SitePageView.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFocusFrame>
#include <QPainter>
#include <QRegion>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// A frame along the pane's edges while the pane has the keyboard focus: the page itself shows
// where the keyboard is only on a highlighted link. Two lines, the desktop's text colour outside
// and its field colour inside, so that one of them stands out from whatever the page shows at its
// edge. A focus frame is left out of what assistive technology lists.
class PaneFocusFrame final : public QFocusFrame
{
public:
    static constexpr int Outer = 2;
    static constexpr int Inner = 1;

    explicit PaneFocusFrame(QWidget* pane) : QFocusFrame(pane) { hide(); }

protected:
    // QFocusFrame takes resize events without passing them on to resizeEvent().
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const int width = Outer + Inner;
            const QRect inside = rect().adjusted(width, width, -width, -width);
            setMask(QRegion(rect()).subtracted(QRegion(inside)));
        }
        return QFocusFrame::event(event);
    }

    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Text));
        painter.fillRect(rect().adjusted(Outer, Outer, -Outer, -Outer),
                         palette().color(QPalette::Base));
    }
};

} // namespace

CompanionPane::CompanionPane(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setAccessibleName(u"配套网页"_s);

    // Installed before the view exists: an object is read through the interface it first got.
    SitePageAccessible::Install();
    m_siteView = new SitePageView(this);
    SitePageAccessible::Follow(m_siteView);
    m_siteView->setAccessibleName(u"配套网页"_s);
    layout->addWidget(m_siteView);
    setFocusProxy(m_siteView);
    connect(m_siteView, &SitePageView::linkFollowed, this, &CompanionPane::followLink);

    m_focusFrame = new PaneFocusFrame(this);
    if (qApp != nullptr)
        connect(qApp, &QApplication::focusChanged, this, &CompanionPane::showFocusFrame);
}

CompanionPane::~CompanionPane()
{
    // The focus moves while the pane's children go; the frame must not follow it then.
    if (qApp != nullptr)
        disconnect(qApp, &QApplication::focusChanged, this, &CompanionPane::showFocusFrame);
}

void CompanionPane::Navigate(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || !site::IsServedByProgram(url))
        throw std::invalid_argument(u"无法打开网页地址“%1”"_s.arg(address).toStdString());

    emit navigationRequested(address);
    m_siteView->showPage(url);
}

QUrl CompanionPane::pageAddress() const
{
    return m_siteView->address();
}

QString CompanionPane::pageTitle() const
{
    return m_siteView->title();
}

void CompanionPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_focusFrame->setGeometry(rect());
}

void CompanionPane::showFocusFrame()
{
    const QWidget* focus = QApplication::focusWidget();
    const bool focused = focus != nullptr && (focus == this || isAncestorOf(focus));
    if (focused) {
        m_focusFrame->setGeometry(rect());
        // Above the page.
        m_focusFrame->raise();
    }
    m_focusFrame->setVisible(focused);
}

void CompanionPane::followLink(const QUrl& address)
{
    // The site's own pages open in place; anything else belongs in the desktop's browser.
    if (site::IsServedByProgram(address))
        m_siteView->showPage(address);
    else
        QDesktopServices::openUrl(address);
}
