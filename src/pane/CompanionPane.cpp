// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "CompanionPane.h"

#include "CompanionEngine.h"
#include "CompanionSite.h"
#include "SitePageAccessible.h"
#include "SitePageView.h"
#include "engine/EngineLoader.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFocusFrame>
#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <QStackedLayout>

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

// Forwards what the engine reports about its page to the pane's signals.
class CompanionPane::EngineLink final : public CompanionPageObserver
{
public:
    explicit EngineLink(CompanionPane* pane) : m_pane(pane) {}

    void pageLoadStarted() override { emit m_pane->pageLoadStarted(); }
    void pageLoadFinished(bool ok) override { emit m_pane->pageLoadFinished(ok); }
    void pageTitleChanged(const QString& title) override { emit m_pane->pageTitleChanged(title); }

private:
    CompanionPane* m_pane;
};

CompanionPane::CompanionPane(QWidget* parent) : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    setAccessibleName(u"配套网页"_s);

    // Installed before the view exists: an object is read through the interface it first got.
    SitePageAccessible::Install();
    m_siteView = new SitePageView(this);
    SitePageAccessible::Follow(m_siteView);
    m_siteView->setAccessibleName(u"配套网页"_s);
    // The page covers the pane, so the pane itself is seldom painted: its first paint is the
    // page's.
    m_siteView->viewport()->installEventFilter(this);
    m_stack->addWidget(m_siteView);
    setFocusProxy(m_siteView);
    connect(m_siteView, &SitePageView::linkFollowed, this, &CompanionPane::followLink);

    m_focusFrame = new PaneFocusFrame(this);
    if (qApp != nullptr)
        connect(qApp, &QApplication::focusChanged, this, &CompanionPane::showFocusFrame);

    // When the program ends, a page that is still loading must not hold it up.
    if (auto* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &CompanionPane::destroyView);
}

CompanionPane::~CompanionPane()
{
    // The focus moves while the pane's children go; the frame must not follow it then.
    if (qApp != nullptr)
        disconnect(qApp, &QApplication::focusChanged, this, &CompanionPane::showFocusFrame);
    // The view reports to m_link; it must go while the pane is still whole.
    destroyView();
}

void CompanionPane::Navigate(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        throw std::invalid_argument(u"无法打开网页地址“%1”"_s.arg(address).toStdString());

    m_requestedAddress = address;
    emit navigationRequested(address);

    if (site::IsServedByProgram(url)) {
        m_webPagePending = false;
        showSitePage(url);
        return;
    }

    m_showingSite = false;
    if (CompanionEngineView* view = liveView()) {
        showInPane(m_viewWidget);
        view->navigate(url);
    } else if (m_engineState == EngineState::Unavailable) {
        showInPane(m_unavailableLabel);
    } else {
        // Kept until the engine is up; a later request replaces it.
        m_webPagePending = true;
        m_siteView->showNothing();
        showInPane(m_siteView);
        if (m_painted && !m_engineScheduled) {
            m_engineScheduled = true;
            QMetaObject::invokeMethod(this, &CompanionPane::startEngine, Qt::QueuedConnection);
        }
    }
}

QUrl CompanionPane::pageAddress() const
{
    if (m_showingSite)
        return m_siteView->address();
    const CompanionEngineView* view = liveView();
    return view != nullptr && !m_webPagePending ? view->currentAddress() : QUrl();
}

QString CompanionPane::pageTitle() const
{
    if (m_showingSite)
        return m_siteView->title();
    const CompanionEngineView* view = liveView();
    return view != nullptr && !m_webPagePending ? view->currentTitle() : QString();
}

QString CompanionPane::unavailableText() const
{
    return m_unavailableLabel != nullptr ? m_unavailableLabel->text() : QString();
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
        // Above whatever the pane shows, the engine's view too.
        m_focusFrame->raise();
    }
    m_focusFrame->setVisible(focused);
}

bool CompanionPane::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        painted();
    return QWidget::eventFilter(watched, event);
}

void CompanionPane::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    painted();
}

void CompanionPane::painted()
{
    if (!m_painted) {
        m_painted = true;
        m_siteView->viewport()->removeEventFilter(this);
    }
    // Loading the engine takes a while; by the time this queued call runs the window has been
    // painted, so the questionnaire is on screen before the engine holds up the event loop.
    if (m_webPagePending && !m_engineScheduled) {
        m_engineScheduled = true;
        QMetaObject::invokeMethod(this, &CompanionPane::startEngine, Qt::QueuedConnection);
    }
}

void CompanionPane::startEngine()
{
    m_engineScheduled = true;
    if (m_engineState != EngineState::NotStarted || liveView() != nullptr)
        return;

    const engine::Loaded loaded = engine::Load();
    if (loaded.engine == nullptr) {
        showUnavailable(loaded.failure);
        return;
    }

    m_link = std::make_unique<EngineLink>(this);
    m_view = loaded.engine->createView(this, m_link.get());
    if (m_view == nullptr) {
        showUnavailable(u"浏览器引擎无法启动。"_s);
        return;
    }
    m_viewWidget = m_view->widget();
    m_viewWidget->setAccessibleName(u"配套网页"_s);
    m_stack->addWidget(m_viewWidget);
    setEngineState(EngineState::Ready);

    if (m_webPagePending) {
        m_webPagePending = false;
        showInPane(m_viewWidget);
        m_view->navigate(QUrl(m_requestedAddress, QUrl::StrictMode));
    }
}

void CompanionPane::showSitePage(const QUrl& address)
{
    m_showingSite = true;
    const QString previousTitle = m_siteView->title();
    emit pageLoadStarted();
    m_siteView->showPage(address);
    showInPane(m_siteView);
    if (m_siteView->title() != previousTitle)
        emit pageTitleChanged(m_siteView->title());
    emit pageLoadFinished(true);
}

void CompanionPane::followLink(const QUrl& address)
{
    // The site's own pages open in place; anything else belongs in the desktop's browser.
    if (site::IsServedByProgram(address))
        showSitePage(address);
    else
        QDesktopServices::openUrl(address);
}

void CompanionPane::showInPane(QWidget* widget)
{
    const bool hadFocus = hasFocus();
    m_stack->setCurrentWidget(widget);
    setFocusProxy(widget);
    if (hadFocus)
        widget->setFocus();
    showFocusFrame();
}

void CompanionPane::setEngineState(EngineState state)
{
    if (m_engineState == state)
        return;
    m_engineState = state;
    emit engineStateChanged(state);
}

void CompanionPane::showUnavailable(const QString& reason)
{
    destroyView();
    m_unavailableLabel = new QLabel(u"这里暂时不能显示网页：%1"_s.arg(reason), this);
    m_unavailableLabel->setObjectName(u"unavailableLabel"_s);
    m_unavailableLabel->setWordWrap(true);
    m_unavailableLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_unavailableLabel->setContentsMargins(12, 12, 12, 12);
    m_stack->addWidget(m_unavailableLabel);
    if (!m_showingSite) {
        m_webPagePending = false;
        showInPane(m_unavailableLabel);
    }
    setEngineState(EngineState::Unavailable);
}

CompanionEngineView* CompanionPane::liveView() const
{
    // The widget is the view; once it is gone, so is the view.
    return m_viewWidget != nullptr ? m_view : nullptr;
}

void CompanionPane::destroyView()
{
    // Deleting the view cancels whatever it is loading.
    delete m_viewWidget;
    m_view = nullptr;
}
