// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "SitePageView.h"

#include <QEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double Luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& first, const QColor& second)
{
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace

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
    keepHighlightReadable();
    // A link selected (by assistive technology, say) has the keyboard too.
    connect(this, &QTextEdit::selectionChanged, this, [this] {
        if (hasFocus())
            emit keyboardMoved();
    });
}

SitePageView::~SitePageView() = default;

void SitePageView::showPage(const QUrl& address)
{
    m_address = address;
    render();
    verticalScrollBar()->setValue(0);
}

QString SitePageView::title() const
{
    return m_address.isEmpty() ? QString()
                               : document()->metaInformation(QTextDocument::DocumentTitle);
}

QList<PageLink> SitePageView::links() const
{
    QList<PageLink> found;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty())
                continue;
            const QUrl target = m_address.resolved(QUrl(format.anchorHref()));
            const int end = fragment.position() + fragment.length();
            // One link's text may come in several pieces of different formats.
            if (!found.isEmpty() && found.last().end == fragment.position() &&
                found.last().target == target) {
                found.last().text += fragment.text();
                found.last().end = end;
            } else {
                found.append({fragment.text(), target, fragment.position(), end});
            }
        }
    }
    return found;
}

const PageLink* SitePageView::highlightedLink(const QList<PageLink>& links) const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return nullptr;
    for (const PageLink& link : links) {
        if (link.start <= cursor.selectionStart() && cursor.selectionEnd() <= link.end)
            return &link;
    }
    return nullptr;
}

void SitePageView::highlightLink(const PageLink& link)
{
    setFocus(Qt::OtherFocusReason);
    QTextCursor cursor = textCursor();
    cursor.setPosition(link.start);
    cursor.setPosition(link.end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void SitePageView::followLink(const QUrl& target)
{
    emit linkFollowed(target);
}

QVariant SitePageView::loadResource(int type, const QUrl& name)
{
    // Everything a page refers to comes from the site itself, resolved against the page.
    if (type != QTextDocument::StyleSheetResource)
        return {};
    const QUrl address = m_address.resolved(name);
    if (!site::IsServedByProgram(address))
        return {};
    return QString::fromUtf8(site::Fetch(address, colours()));
}

bool SitePageView::focusNextPrevChild(bool next)
{
    // Tab moves from link to link by highlighting one, with no signal of its own; a screen
    // reader follows.
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    if (hasFocus())
        emit keyboardMoved();
    return moved;
}

void SitePageView::changeEvent(QEvent* event)
{
    QTextBrowser::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        keepHighlightReadable();
    // A desktop switching between light and dark gets the page in the matching colours, where
    // the reader left it.
    if (event->type() == QEvent::PaletteChange && !m_address.isEmpty() &&
        colours() != m_renderedColours) {
        const int position = verticalScrollBar()->value();
        render();
        verticalScrollBar()->setValue(position);
    }
}

void SitePageView::keepHighlightReadable()
{
    // Text selected on a page is drawn in the desktop's highlight colours. Some themes pair their
    // highlight with a text too faint on it (white on Fusion's blue is 3.7:1): the text is then
    // black or white, whichever reads better.
    constexpr double Readable = 4.5;
    QPalette colours = palette();
    bool changed = false;
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        const QColor highlight = colours.color(group, QPalette::Highlight);
        if (Contrast(colours.color(group, QPalette::HighlightedText), highlight) >= Readable)
            continue;
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        colours.setColor(group, QPalette::HighlightedText,
                         Contrast(black, highlight) >= Contrast(white, highlight) ? black : white);
        changed = true;
    }
    if (changed)
        setPalette(colours);
}

site::Colours SitePageView::colours() const
{
    return palette().color(QPalette::Base).lightness() < 128 ? site::Colours::Dark
                                                             : site::Colours::Light;
}

void SitePageView::render()
{
    m_renderedColours = colours();
    setHtml(QString::fromUtf8(site::Fetch(m_address, m_renderedColours)));
    ++m_generation;
    emit pageChanged();
}
