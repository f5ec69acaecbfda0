// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "SitePageAccessible.h"

#include "SitePageView.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// Where the text from start to end lies in the page, in the page's own coordinates: the union of
// the parts of its lines. Blocks in table cells are laid out relative to their cell.
QRectF PageRect(const QTextDocument& document, int start, int end)
{
    QRectF area;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF origin = document.documentLayout()->blockBoundingRect(block).topLeft() -
                               layout->boundingRect().topLeft();
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine line = layout->lineAt(index);
            const int lineStart = block.position() + line.textStart();
            const int from = std::max(start, lineStart);
            const int to = std::min(end, lineStart + line.textLength());
            if (from >= to)
                continue;
            const qreal left = line.cursorToX(from - block.position());
            const qreal right = line.cursorToX(to - block.position());
            area |= QRectF(origin.x() + std::min(left, right), origin.y() + line.y(),
                           std::abs(right - left), line.height());
        }
    }
    return area;
}

QPoint ScrollPosition(const SitePageView& view)
{
    return {view.horizontalScrollBar()->value(), view.verticalScrollBar()->value()};
}

// A rectangle of the page on the screen.
QRect OnScreen(const SitePageView& view, const QRectF& inPage)
{
    if (inPage.isEmpty())
        return {};
    const QRect aligned = inPage.toAlignedRect();
    return {view.viewport()->mapToGlobal(aligned.topLeft() - ScrollPosition(view)), aligned.size()};
}

// The page's text as assistive technology reads it, and where each of its characters lies in the
// document. Qt's rich text keeps the start and end of each table and cell as characters of their
// own, and puts a block without text before and after each table (and an empty cell is one): read
// as they are, a braille display would show the marks, and a screen reader would meet blank
// lines, an empty utterance whose end can get lost on its way back to it (Orca's Say All then
// waits for it for ever). Here every block with something to read is a line, ended by a line break
// but for the last, and nothing else is. Offsets into this text are the ones assistive technology
// counts in.
class ReadableText
{
public:
    explicit ReadableText(const QTextDocument& document)
    {
        int endOfLine = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QString line = block.text();
            if (line.trimmed().isEmpty())
                continue;
            if (!m_text.isEmpty()) {
                // The break stands where the line before it ends.
                m_text += u'\n';
                m_positions.append(endOfLine);
            }
            for (qsizetype index = 0; index < line.size(); ++index) {
                const QChar character = line.at(index);
                m_text += character == QChar::LineSeparator ? QChar(u'\n') : character;
                m_positions.append(block.position() + static_cast<int>(index));
            }
            endOfLine = block.position() + static_cast<int>(line.size());
        }
        m_positions.append(endOfLine);
    }

    const QString& text() const { return m_text; }
    int size() const { return static_cast<int>(m_text.size()); }

    // Where the character at an offset lies in the document; for the end, where the last line
    // ends.
    int position(int offset) const { return m_positions.at(std::clamp(offset, 0, size())); }

    // The offset of the character at a position of the document, or of the first one after it.
    int offset(int position) const
    {
        const auto found = std::lower_bound(m_positions.begin(), m_positions.end(), position);
        return std::min(static_cast<int>(found - m_positions.begin()), size());
    }

private:
    QString m_text;
    // Strictly increasing, one more than the characters.
    QList<int> m_positions;
};

// One link of the page. It belongs to the page shown when it was made: once the view shows
// another page (or the same one afresh) it is no longer valid.
class LinkInterface final : public QAccessibleInterface,
                            public QAccessibleActionInterface,
                            public QAccessibleHyperlinkInterface
{
public:
    LinkInterface(SitePageView* view, PageLink link, const ReadableText& text)
        : m_view(view), m_generation(view->pageGeneration()), m_link(std::move(link)),
          m_startIndex(text.offset(m_link.start)), m_endIndex(text.offset(m_link.end))
    {}

    bool isValid() const override
    {
        return !m_view.isNull() && m_view->pageGeneration() == m_generation;
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        const QAccessibleInterface* page = parent();
        return page != nullptr ? page->window() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return m_view.isNull() ? nullptr : QAccessible::queryAccessibleInterface(m_view.data());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? m_link.text : QString();
    }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
    QRect rect() const override
    {
        return isValid()
                   ? OnScreen(*m_view, PageRect(*m_view->document(), m_link.start, m_link.end))
                   : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.linked = true;
        state.focused = isHighlighted() && m_view->hasFocus();
        state.invisible = !m_view->isVisible();
        const QRect onScreen = rect();
        const QRect viewport(m_view->viewport()->mapToGlobal(QPoint(0, 0)),
                             m_view->viewport()->size());
        state.offscreen = !viewport.intersects(onScreen);
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::HyperlinkInterface)
            return static_cast<QAccessibleHyperlinkInterface*>(this);
        return nullptr;
    }

    // Pressing follows the link; focusing it highlights it, as Tab does.
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& name) override
    {
        if (!isValid())
            return;
        if (name == setFocusAction()) {
            m_view->highlightLink(m_link);
        } else if (name == pressAction()) {
            // Later, not within this call: the new page makes this interface go.
            QMetaObject::invokeMethod(
                m_view.data(),
                [view = m_view, target = m_link.target] {
                    if (!view.isNull())
                        view->followLink(target);
                },
                Qt::QueuedConnection);
        }
    }
    QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

    QString anchor() const override { return m_link.text; }
    QString anchorTarget() const override { return m_link.target.toString(); }
    int startIndex() const override { return m_startIndex; }
    int endIndex() const override { return m_endIndex; }

    bool isHighlighted() const
    {
        const QList<PageLink> links{m_link};
        return isValid() && m_view->highlightedLink(links) != nullptr;
    }

private:
    QPointer<SitePageView> m_view;
    int m_generation;
    PageLink m_link;
    // Where its words lie in the page's readable text.
    int m_startIndex;
    int m_endIndex;
};

// The page: Qt's text view, read-only, with its links after the view's own parts (the viewport
// and the scroll bars) among its children.
class PageInterface final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PageInterface(SitePageView* view) : QAccessibleWidget(view, QAccessible::StaticText) {}
    ~PageInterface() override { dropLinks(); }
    Q_DISABLE_COPY_MOVE(PageInterface)

    SitePageView* view() const { return static_cast<SitePageView*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? readable().text() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = true;
        state.multiLine = true;
        return state;
    }

    int childCount() const override
    {
        return QAccessibleWidget::childCount() + static_cast<int>(links().size());
    }

    QAccessibleInterface* child(int index) const override
    {
        const int parts = QAccessibleWidget::childCount();
        if (index < parts)
            return QAccessibleWidget::child(index);
        const QList<QAccessible::Id>& ids = links();
        return index - parts < ids.size() ? QAccessible::accessibleInterface(ids.at(index - parts))
                                          : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QList<QAccessible::Id>& ids = links();
        for (qsizetype index = 0; index < ids.size(); ++index) {
            if (QAccessible::accessibleInterface(ids.at(index)) == child)
                return QAccessibleWidget::childCount() + static_cast<int>(index);
        }
        return QAccessibleWidget::indexOfChild(child);
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (const QAccessible::Id id : links()) {
            QAccessibleInterface* link = QAccessible::accessibleInterface(id);
            if (link != nullptr && link->rect().contains(x, y))
                return link;
        }
        return QAccessibleWidget::childAt(x, y);
    }

    QAccessibleInterface* focusChild() const override
    {
        if (QAccessibleInterface* link = highlightedLink(); link != nullptr && view()->hasFocus())
            return link;
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface* highlightedLink() const
    {
        for (const QAccessible::Id id : links()) {
            auto* link = static_cast<LinkInterface*>(QAccessible::accessibleInterface(id));
            if (link != nullptr && link->isHighlighted())
                return link;
        }
        return nullptr;
    }

    // The links of a page that is gone; the next question about them makes them anew.
    void dropLinks() const
    {
        for (const QAccessible::Id id : std::as_const(m_links))
            QAccessible::deleteAccessibleInterface(id);
        m_links.clear();
        m_generation = -1;
    }

    // The readable text, as a read-only QTextEdit offers its own.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = view()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection())
            return;
        *startOffset = readable().offset(cursor.selectionStart());
        *endOffset = readable().offset(cursor.selectionEnd());
    }
    int selectionCount() const override { return view()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = view()->textCursor();
        cursor.clearSelection();
        view()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        view()->setTextCursor(range(startOffset, endOffset));
    }
    int cursorPosition() const override
    {
        return readable().offset(view()->textCursor().position());
    }
    void setCursorPosition(int position) override
    {
        view()->setTextCursor(range(position, position));
    }
    QString text(int startOffset, int endOffset) const override
    {
        const ReadableText& page = readable();
        const auto [start, end] = std::minmax(std::clamp(startOffset, 0, page.size()),
                                              std::clamp(endOffset, 0, page.size()));
        return page.text().mid(start, end - start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override
    {
        const int start = boundaries(offset, boundaryType).first;
        if (start <= 0) {
            *startOffset = *endOffset = 0;
            return {};
        }
        return textAround(start - 1, boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override
    {
        // The first piece past the end of the one at the offset that is another one: a line
        // wrapped at a blank ends before the blank, and a block's last line on the block's end,
        // both still its own.
        const auto [start, end] = boundaries(offset, boundaryType);
        for (int next = end; next < characterCount(); ++next) {
            if (boundaries(next, boundaryType).first > start)
                return textAround(next, boundaryType, startOffset, endOffset);
        }
        *startOffset = *endOffset = characterCount();
        return {};
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override
    {
        return textAround(offset, boundaryType, startOffset, endOffset);
    }
    int characterCount() const override { return readable().size(); }
    QRect characterRect(int offset) const override
    {
        const int position = readable().position(offset);
        return OnScreen(*view(), PageRect(*view()->document(), position, position + 1));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint inPage = view()->viewport()->mapFromGlobal(point) + ScrollPosition(*view());
        const int position = view()->document()->documentLayout()->hitTest(inPage, Qt::ExactHit);
        return position < 0 ? -1 : readable().offset(position);
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const QRectF area = PageRect(*view()->document(), readable().position(startIndex),
                                     readable().position(endIndex));
        QScrollBar* bar = view()->verticalScrollBar();
        const int height = view()->viewport()->height();
        if (area.top() < bar->value())
            bar->setValue(static_cast<int>(area.top()));
        else if (area.bottom() > bar->value() + height)
            bar->setValue(static_cast<int>(std::ceil(area.bottom())) - height);
    }
    // No text attributes: the page's look is its own, nothing a reader has to know.
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // The page's readable text, made anew for each page shown.
    const ReadableText& readable() const
    {
        if (!m_text || m_textGeneration != view()->pageGeneration()) {
            m_text.emplace(*view()->document());
            m_textGeneration = view()->pageGeneration();
        }
        return *m_text;
    }

    // The document's text between two offsets of the readable text.
    QTextCursor range(int startOffset, int endOffset) const
    {
        QTextCursor cursor = view()->textCursor();
        cursor.setPosition(readable().position(startOffset));
        cursor.setPosition(readable().position(endOffset), QTextCursor::KeepAnchor);
        return cursor;
    }

    // The character, word, sentence, line or paragraph around an offset. There is none at the
    // end, after the last character: the one before the end is the last.
    QPair<int, int> boundaries(int offset, QAccessible::TextBoundaryType boundaryType) const
    {
        if (offset >= characterCount() && boundaryType != QAccessible::NoBoundary)
            return {characterCount(), characterCount()};
        // A character of the readable text, also a line break that stands for marks between
        // blocks, where the document's cursor does not stop.
        if (boundaryType == QAccessible::CharBoundary) {
            const int at = std::max(offset, 0);
            return {at, at + 1};
        }
        const auto [start, end] =
            QAccessible::qAccessibleTextBoundaryHelper(range(offset, offset), boundaryType);
        return {readable().offset(start), readable().offset(end)};
    }

    QString textAround(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const
    {
        const auto [start, end] = boundaries(offset, boundaryType);
        *startOffset = start;
        *endOffset = end;
        return text(start, end);
    }

    // The page's links, made anew for each page shown.
    const QList<QAccessible::Id>& links() const
    {
        if (m_generation != view()->pageGeneration()) {
            dropLinks();
            m_generation = view()->pageGeneration();
            for (const PageLink& link : view()->links())
                m_links.append(QAccessible::registerAccessibleInterface(
                    new LinkInterface(view(), link, readable())));
        }
        return m_links;
    }

    mutable int m_generation = -1;
    mutable QList<QAccessible::Id> m_links;
    mutable int m_textGeneration = -1;
    mutable std::optional<ReadableText> m_text;
};

QAccessibleInterface* CreateInterface(const QString& className, QObject* object)
{
    if (className == u"SitePageView") {
        if (auto* view = qobject_cast<SitePageView*>(object))
            return new PageInterface(view);
    }
    return nullptr;
}

PageInterface* PageOf(SitePageView* view)
{
    if (!QAccessible::isActive())
        return nullptr;
    return dynamic_cast<PageInterface*>(QAccessible::queryAccessibleInterface(view));
}

// The view shows another page: its links are new.
void PageChanged(SitePageView* view)
{
    if (PageInterface* page = PageOf(view)) {
        page->dropLinks();
        QAccessibleEvent event(view, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

// The keyboard moved within the view: when it is on a link, the link has the focus.
void LinkHighlighted(SitePageView* view)
{
    if (PageInterface* page = PageOf(view)) {
        if (QAccessibleInterface* link = page->highlightedLink()) {
            QAccessibleEvent event(link, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }
}

} // namespace

namespace SitePageAccessible {

void Install()
{
    QAccessible::installFactory(CreateInterface);
}

void Follow(SitePageView* view)
{
    QObject::connect(view, &SitePageView::pageChanged, view, [view] { PageChanged(view); });
    QObject::connect(view, &SitePageView::keyboardMoved, view, [view] { LinkHighlighted(view); });
}

} // namespace SitePageAccessible
