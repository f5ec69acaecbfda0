// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "SitePageView.h"

#include <QEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTextDocument>

SitePageView::SitePageView(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("sitePageView"));
    // The pane decides where links lead: pages of the site in place, anything else outside.
    setOpenLinks(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's header band reaches the pane's edges; the page keeps its own margins.
    document()->setDocumentMargin(0);
    document()->setIndentWidth(20);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { emit linkFollowed(m_address.resolved(link)); });
}

SitePageView::~SitePageView() = default;

void SitePageView::showPage(const QUrl& address)
{
    m_address = address;
    render();
    verticalScrollBar()->setValue(0);
}

void SitePageView::showNothing()
{
    m_address.clear();
    clear();
}

QString SitePageView::title() const
{
    return m_address.isEmpty() ? QString()
                               : document()->metaInformation(QTextDocument::DocumentTitle);
}

QVariant SitePageView::loadResource(int type, const QUrl& name)
{
    // Everything a page refers to comes from the site itself, resolved against the page.
    if (type != QTextDocument::StyleSheetResource)
        return {};
    const QUrl address = m_address.resolved(name);
    if (!site::IsServedByProgram(address))
        return {};
    return QString::fromUtf8(site::Fetch(address, colours()).body);
}

void SitePageView::changeEvent(QEvent* event)
{
    QTextBrowser::changeEvent(event);
    // A desktop switching between light and dark gets the page in the matching colours, where
    // the reader left it.
    if (event->type() == QEvent::PaletteChange && !m_address.isEmpty() &&
        colours() != m_renderedColours) {
        const int position = verticalScrollBar()->value();
        render();
        verticalScrollBar()->setValue(position);
    }
}

site::Colours SitePageView::colours() const
{
    return palette().color(QPalette::Base).lightness() < 128 ? site::Colours::Dark
                                                             : site::Colours::Light;
}

void SitePageView::render()
{
    m_renderedColours = colours();
    const site::Document page = site::Fetch(m_address, m_renderedColours);
    setHtml(QString::fromUtf8(page.body));
}
