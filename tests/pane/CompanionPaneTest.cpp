// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The companion pane on its own: the program's own pages drawn in-process, how it follows links,
// its colours, and how a screen reader and the keyboard reach it.

#include "CompanionPane.h"

#include "FrameRecorder.h"
#include "PaneTestSupport.h"
#include "Readability.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <stdexcept>

using companion::ActionCode;
using namespace panetest;
using namespace readability;
using namespace Qt::Literals::StringLiterals;

// Stands in for the desktop's browser.
class DesktopBrowser final : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& address) { opened.append(address); }
};

class CompanionPaneTest final : public QObject
{
    Q_OBJECT

private slots:
    void invalidAddressIsRefusedAndChangesNothing_data();
    void invalidAddressIsRefusedAndChangesNothing();
    void eachAddressIsShownAtOnce_data();
    void eachAddressIsShownAtOnce();
    void sameAddressAgainIsShownAgain();
    void startPageIsInTheFirstPaint();
    void pageFollowsTheDesktopsColours();
    void linkOnTheSiteOpensInThePane();
    void linkOffTheSiteOpensInTheDesktopsBrowser();
    void keyboardAndScreenReaderReachThePage();
    void everyTextOfEveryPageIsReadable_data();
    void everyTextOfEveryPageIsReadable();
    void focusFrameShowsWhileThePaneHasTheKeyboard_data();
    void focusFrameShowsWhileThePaneHasTheKeyboard();
    void screenReaderListsAndFollowsTheLinks();
    void screenReaderReadsThePageLineByLine_data();
    void screenReaderReadsThePageLineByLine();
    void screenReaderGetsTheTextAlone_data();
    void screenReaderGetsTheTextAlone();
};

namespace {

std::unique_ptr<CompanionPane> shownPane()
{
    auto pane = std::make_unique<CompanionPane>();
    pane->resize(331, 582);
    pane->show();
    return pane;
}

// A pane in front, with the keyboard: a text view draws its highlight only then.
std::unique_ptr<CompanionPane> activePane()
{
    auto pane = shownPane();
    pane->activateWindow();
    if (!QTest::qWaitForWindowActive(pane.get()))
        return nullptr;
    return pane;
}

QTextBrowser* pageView(CompanionPane& pane)
{
    return pane.findChild<QTextBrowser*>();
}

// How much of the image is close to the colour.
double shareOfColour(const QImage& image, const QColor& colour)
{
    qsizetype matching = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <
                12)
                ++matching;
        }
    }
    return static_cast<double>(matching) / static_cast<double>(image.width() * image.height());
}

// A piece of the page's text on one line, where it lies in the page.
struct TextRun
{
    QString text;
    QRect inPage;
};

// Every piece of text on the page, line by line and format by format. Blocks in table cells are
// laid out relative to their cell.
QList<TextRun> textRuns(const QTextDocument& document)
{
    QList<TextRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF origin = document.documentLayout()->blockBoundingRect(block).topLeft() -
                               layout->boundingRect().topLeft();
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            for (int index = 0; index < layout->lineCount(); ++index) {
                const QTextLine line = layout->lineAt(index);
                const int lineStart = block.position() + line.textStart();
                const int from = std::max(fragment.position(), lineStart);
                const int to = std::min(fragment.position() + fragment.length(),
                                        lineStart + line.textLength());
                const QString text =
                    fragment.text().mid(from - fragment.position(), to - from).trimmed();
                if (from >= to || text.isEmpty())
                    continue;
                const qreal left = line.cursorToX(from - block.position());
                const qreal right = line.cursorToX(to - block.position());
                runs.append({text, QRectF(origin.x() + left, origin.y() + line.y(), right - left,
                                          line.height())
                                       .toAlignedRect()});
            }
        }
    }
    return runs;
}

// The page's text at that place, as drawn: scrolled into view first.
DrawnColours drawnColours(QTextBrowser& view, const QRect& inPage)
{
    QScrollBar* bar = view.verticalScrollBar();
    if (inPage.top() < bar->value() || inPage.bottom() >= bar->value() + view.viewport()->height())
        bar->setValue(inPage.top() - 8);
    const QImage drawn = view.viewport()->grab().toImage();
    return ColoursIn(drawn, inPage.translated(0, -bar->value()));
}

QList<QAccessibleInterface*> linksOf(QAccessibleInterface* page)
{
    QList<QAccessibleInterface*> links;
    for (int index = 0; index < page->childCount(); ++index) {
        QAccessibleInterface* child = page->child(index);
        if (child != nullptr && child->role() == QAccessible::Link)
            links.append(child);
    }
    return links;
}

} // namespace

void CompanionPaneTest::invalidAddressIsRefusedAndChangesNothing_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("empty") << QString();
    QTest::newRow("relative") << u"soft/Velharo.aspx?T=B"_s;
    QTest::newRow("malformed") << u"http://exa mple.com/"_s;
    // The pane shows the program's own site and nothing else.
    QTest::newRow("web") << u"https://example.org/soft/Velharo.aspx?T=B"_s;
    QTest::newRow("file") << u"file:///etc/passwd"_s;
}

void CompanionPaneTest::invalidAddressIsRefusedAndChangesNothing()
{
    QFETCH(QString, address);
    CompanionPane pane;
    const QString before = pageAddress(ActionCode::Y);
    pane.Navigate(before);
    QSignalSpy requests(&pane, &CompanionPane::navigationRequested);

    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, pane.Navigate(address));
    QCOMPARE(pane.pageAddress(), QUrl(before));
    QCOMPARE(pane.pageTitle(), AnswerYTitle);
    QCOMPARE(requests.count(), 0);
}

void CompanionPaneTest::eachAddressIsShownAtOnce_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("start") << u"/soft/Velharo.aspx?T=B"_s << StartTitle;
    QTest::newRow("L") << u"/soft/Velharo.aspx?T=B&A=L"_s << NegativeWorthTitle;
    QTest::newRow("Y") << u"/soft/Velharo.aspx?T=B&A=Y"_s << AnswerYTitle;
    QTest::newRow("X") << u"/soft/Velharo.aspx?T=B&A=X"_s << AnswerXTitle;
    QTest::newRow("path in other case") << u"/Soft/VELHARO.aspx?T=B&A=X"_s << AnswerXTitle;
    QTest::newRow("unknown path") << u"/soft/nothing.aspx?T=B"_s << NotFoundTitle;
    QTest::newRow("unknown action") << u"/soft/Velharo.aspx?T=B&A=Z"_s << NotFoundTitle;
}

// No waiting: the page is there when Navigate() returns, even in a pane never shown.
void CompanionPaneTest::eachAddressIsShownAtOnce()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    CompanionPane pane;
    QSignalSpy requests(&pane, &CompanionPane::navigationRequested);
    const QString address = siteBase() + path;

    pane.Navigate(address);

    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.first().first().toString(), address);
    QCOMPARE(pane.pageAddress(), QUrl(address));
    QCOMPARE(pane.pageTitle(), title);
}

void CompanionPaneTest::sameAddressAgainIsShownAgain()
{
    auto pane = shownPane();
    pane->Navigate(pageAddress(ActionCode::Y));
    QTextBrowser* view = pageView(*pane);
    QVERIFY(view != nullptr);
    // Scrolled down by the reader; shown again, the page starts from the top.
    view->resize(331, 120);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QVERIFY(view->verticalScrollBar()->value() > 0);
    QSignalSpy requests(pane.get(), &CompanionPane::navigationRequested);

    pane->Navigate(pageAddress(ActionCode::Y));

    QCOMPARE(requests.count(), 1);
    QCOMPARE(view->verticalScrollBar()->value(), 0);
    QCOMPARE(pane->pageTitle(), AnswerYTitle);
}

void CompanionPaneTest::startPageIsInTheFirstPaint()
{
    QWidget window;
    window.resize(331, 582);
    auto* pane = new CompanionPane(&window);
    pane->resize(window.size());
    FrameRecorder recorder(&window);
    recorder.RecordPicturesOf(pane);
    pane->Navigate(pageAddress(ActionCode::None));
    window.setPalette(QPalette(Qt::white));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The pane as the window's first frame drew it: the page's header band is in it.
    QVERIFY(!recorder.Pictures().isEmpty());
    const QImage firstFrame = recorder.Pictures().front().copy(0, 0, 331, 40);
    QVERIFY2(shareOfColour(firstFrame, LightBandColour) > 0.5,
             "the start page's header band is not in the pane's first paint");
}

void CompanionPaneTest::pageFollowsTheDesktopsColours()
{
    auto pane = shownPane();
    pane->setPalette(QPalette(Qt::white));
    pane->Navigate(pageAddress(ActionCode::L));
    QTextBrowser* view = pageView(*pane);
    const QRect body(0, 200, 331, 300);
    QVERIFY(shareOfColour(view->grab(body).toImage(), DarkPageColour) < 0.01);

    QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, Qt::white);
    pane->setPalette(dark);
    QTRY_VERIFY(shareOfColour(view->grab(body).toImage(), DarkPageColour) > 0.5);
    QCOMPARE(pane->pageTitle(), NegativeWorthTitle);

    pane->setPalette(QPalette(Qt::white));
    QTRY_VERIFY(shareOfColour(view->grab(body).toImage(), DarkPageColour) < 0.01);
}

void CompanionPaneTest::linkOnTheSiteOpensInThePane()
{
    auto pane = shownPane();
    pane->Navigate(pageAddress(ActionCode::L));
    QSignalSpy requests(pane.get(), &CompanionPane::navigationRequested);
    QTextBrowser* view = pageView(*pane);

    // The page's one link, 回到首页, reached with Tab and followed with Enter.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Tab);
    QVERIFY(view->textCursor().hasSelection());
    QCOMPARE(view->textCursor().selectedText(), u"回到首页"_s);
    QTest::keyClick(view, Qt::Key_Return);

    QTRY_COMPARE(pane->pageTitle(), StartTitle);
    QCOMPARE(pane->pageAddress(), QUrl(pageAddress(ActionCode::None)));
    // Following a link is the reader's own doing, not a request of the program's.
    QCOMPARE(requests.count(), 0);
}

void CompanionPaneTest::linkOffTheSiteOpensInTheDesktopsBrowser()
{
    DesktopBrowser browser;
    QDesktopServices::setUrlHandler(u"https"_s, &browser, "open");
    auto pane = shownPane();
    pane->Navigate(pageAddress(ActionCode::X));

    const QUrl outside(u"https://example.org/elsewhere"_s);
    emit pageView(*pane)->anchorClicked(outside);
    QDesktopServices::unsetUrlHandler(u"https"_s);

    QCOMPARE(browser.opened, QList<QUrl>{outside});
    QCOMPARE(pane->pageAddress(), QUrl(pageAddress(ActionCode::X)));
    QCOMPARE(pane->pageTitle(), AnswerXTitle);
}

void CompanionPaneTest::keyboardAndScreenReaderReachThePage()
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* pane = new CompanionPane(&window);
    pane->setGeometry(0, 30, 331, 500);
    pane->Navigate(pageAddress(ActionCode::None));
    window.resize(331, 530);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTextBrowser* view = pageView(*pane);
    QVERIFY(view->isReadOnly());

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(view->hasFocus());

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(view);
    QVERIFY(reader != nullptr);
    QCOMPARE(reader->text(QAccessible::Name), u"配套网页"_s);
    QVERIFY(reader->state().readOnly);
    QVERIFY(reader->textInterface() != nullptr);
    const QString text =
        reader->textInterface()->text(0, reader->textInterface()->characterCount());
    QVERIFY2(text.contains(u"欢迎来玩！"_s), qPrintable(text));
}

void CompanionPaneTest::everyTextOfEveryPageIsReadable_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QPalette>("theme");
    const QList<QPair<const char*, QString>> pages{
        {"start", pageAddress(ActionCode::None)},  {"Y", pageAddress(ActionCode::Y)},
        {"X", pageAddress(ActionCode::X)},         {"L", pageAddress(ActionCode::L)},
        {"not found", siteBase() + u"/nothing"_s},
    };
    const QList<QPair<const char*, QPalette>> themes{
        {"light", LightPalette()},
        {"dark", DarkPalette()},
        {"high contrast, white on black", HighContrastBlackPalette()},
        {"high contrast, black on white", HighContrastWhitePalette()},
    };
    for (const auto& [page, address] : pages)
        for (const auto& [theme, palette] : themes)
            QTest::addRow("%s page, %s", page, theme) << address << palette;
}

// Measured in the pixels of the page as the pane draws it: every piece of text, and the link that
// the keyboard is on.
void CompanionPaneTest::everyTextOfEveryPageIsReadable()
{
    QFETCH(QString, address);
    QFETCH(QPalette, theme);
    auto pane = activePane();
    QVERIFY(pane != nullptr);
    pane->setPalette(theme);
    pane->Navigate(address);
    QTextBrowser* view = pageView(*pane);

    QStringList unreadable;
    const QList<TextRun> runs = textRuns(*view->document());
    QVERIFY(runs.size() > 3);
    const auto measure = [&](const QString& state, const QString& only = {}) {
        for (const TextRun& run : runs) {
            if (!only.isEmpty() && run.text != only)
                continue;
            const DrawnColours colours = drawnColours(*view, run.inPage);
            if (colours.contrast() < TextContrast)
                unreadable.append(u"%1 (%2): %3"_s.arg(run.text, state, colours.describe()));
        }
    };
    measure(u"as shown"_s);

    // The keyboard on the first link, then the whole page selected.
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Tab);
    if (view->textCursor().hasSelection())
        measure(u"the keyboard on it"_s, view->textCursor().selectedText());
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(view->textCursor().hasSelection());
    measure(u"selected"_s);
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u"\n"_s)));
}

void CompanionPaneTest::focusFrameShowsWhileThePaneHasTheKeyboard_data()
{
    QTest::addColumn<QPalette>("theme");
    QTest::addColumn<ActionCode>("page");
    const QList<QPair<const char*, QPalette>> themes{
        {"light", LightPalette()},
        {"dark", DarkPalette()},
        {"high contrast, white on black", HighContrastBlackPalette()},
        {"high contrast, black on white", HighContrastWhitePalette()},
    };
    for (const auto& [theme, palette] : themes) {
        QTest::addRow("%s, a page without links", theme) << palette << ActionCode::None;
        QTest::addRow("%s, a link highlighted", theme) << palette << ActionCode::L;
    }
}

void CompanionPaneTest::focusFrameShowsWhileThePaneHasTheKeyboard()
{
    QFETCH(QPalette, theme);
    QFETCH(ActionCode, page);
    QWidget window;
    window.setPalette(theme);
    auto* before = new QLineEdit(&window);
    auto* pane = new CompanionPane(&window);
    pane->setGeometry(0, 30, 331, 500);
    pane->Navigate(pageAddress(page));
    window.resize(331, 530);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTextBrowser* view = pageView(*pane);

    before->setFocus();
    QTRY_VERIFY(before->hasFocus());
    const QImage unfocused = pane->grab().toImage();
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(view->hasFocus());
    if (page != ActionCode::None) {
        QTest::keyClick(view, Qt::Key_Tab);
        QCOMPARE(view->textCursor().selectedText(), u"回到首页"_s);
    }
    const QImage focused = pane->grab().toImage();

    // Each edge's outermost pixels, over the header band at the top and the page elsewhere.
    const int right = pane->width() - 1;
    const int bottom = pane->height() - 1;
    const QList<QPoint> edges{{right / 2, 0},  {right / 2, 1},      {0, bottom / 2},
                              {1, bottom / 3}, {right, bottom / 2}, {right / 2, bottom}};
    for (const QPoint& edge : edges) {
        const QRgb now = focused.pixel(edge);
        const QRgb was = unfocused.pixel(edge);
        QVERIFY2(
            Contrast(now, was) >= FrameContrast,
            qPrintable(u"at %1,%2: %3 with the focus, %4 without"_s.arg(edge.x()).arg(edge.y()).arg(
                Hex(now), Hex(was))));
    }
    // Within the frame the page is as it was (but for a link's highlight).
    const QRect inside = pane->rect().adjusted(8, 8, -8, -8);
    if (page == ActionCode::None)
        QCOMPARE(focused.copy(inside), unfocused.copy(inside));
    for (const QPoint& point : {QPoint(right / 2, 8), QPoint(4, bottom / 2), QPoint(right - 4, 8),
                                QPoint(right / 2, bottom - 4)})
        QCOMPARE(Hex(focused.pixel(point)), Hex(unfocused.pixel(point)));

    before->setFocus();
    QTRY_VERIFY(before->hasFocus());
    const QImage left = pane->grab().toImage();
    for (const QPoint& edge : edges)
        QCOMPARE(Hex(left.pixel(edge)), Hex(unfocused.pixel(edge)));
}

// The page's links as a screen reader sees them: listed with their words and address, followed
// and focused through their actions, and the focused one when the keyboard is on it.
void CompanionPaneTest::screenReaderListsAndFollowsTheLinks()
{
    auto pane = activePane();
    QVERIFY(pane != nullptr);
    pane->Navigate(pageAddress(ActionCode::L));
    QTextBrowser* view = pageView(*pane);
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(view);
    QVERIFY(page != nullptr);

    const QList<QAccessibleInterface*> links = linksOf(page);
    QCOMPARE(links.size(), 1);
    QAccessibleInterface* home = links.first();
    QCOMPARE(home->text(QAccessible::Name), u"回到首页"_s);
    QCOMPARE(home->parent(), page);
    QCOMPARE(page->indexOfChild(home), page->childCount() - 1);
    QVERIFY(home->state().focusable);
    QVERIFY(home->state().linked);
    QVERIFY(!home->state().offscreen);
    QAccessibleHyperlinkInterface* hyperlink = home->hyperlinkInterface();
    QVERIFY(hyperlink != nullptr);
    QCOMPARE(hyperlink->anchorTarget(), pageAddress(ActionCode::None));
    QCOMPARE(page->textInterface()->text(hyperlink->startIndex(), hyperlink->endIndex()),
             u"回到首页"_s);
    // Where the link is drawn: within the page, where a click would follow it.
    const QRect onScreen = home->rect();
    QVERIFY(QRect(view->viewport()->mapToGlobal(QPoint()), view->viewport()->size())
                .contains(onScreen));
    QCOMPARE(page->childAt(onScreen.center().x(), onScreen.center().y()), home);
    QCOMPARE(view->anchorAt(view->viewport()->mapFromGlobal(onScreen.center())),
             u"/soft/Velharo.aspx?T=B"_s);

    // Focused through its action: the keyboard is on it, as after Tab.
    QVERIFY(home->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::setFocusAction()));
    home->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(view->textCursor().selectedText(), u"回到首页"_s);
    QTRY_VERIFY(view->hasFocus());
    QCOMPARE(page->focusChild(), home);
    QVERIFY(home->state().focused);

    // Pressed, it leads home; the old link is no more, and the start page has none.
    home->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(pane->pageTitle(), StartTitle);
    QVERIFY(!home->isValid());
    QVERIFY(linksOf(page).isEmpty());

    // Another page, reached with Tab: its link is the one focused.
    pane->Navigate(pageAddress(ActionCode::X));
    QCOMPARE(linksOf(page).size(), 1);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Tab);
    QVERIFY(page->focusChild() != nullptr);
    QCOMPARE(page->focusChild()->text(QAccessible::Name), u"回到首页"_s);
}

void CompanionPaneTest::screenReaderReadsThePageLineByLine_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("unit");
    const QList<QPair<const char*, QString>> pages{
        {"start", pageAddress(ActionCode::None)},  {"Y", pageAddress(ActionCode::Y)},
        {"X", pageAddress(ActionCode::X)},         {"L", pageAddress(ActionCode::L)},
        {"not found", siteBase() + u"/nothing"_s},
    };
    const QList<QPair<const char*, QAccessible::TextBoundaryType>> units{
        {"lines", QAccessible::LineBoundary},
        {"sentences", QAccessible::SentenceBoundary},
        {"paragraphs", QAccessible::ParagraphBoundary},
    };
    for (const auto& [page, address] : pages)
        for (const auto& [unit, boundary] : units)
            QTest::addRow("%s page, %s", page, unit) << address << static_cast<int>(boundary);
}

// The page read from the top as Orca's Say All reads it: the line at the start, then the line at
// each one's end, or one character on while that gives the same line again. None of them is
// blank: a blank line can stop Say All for good (tests/gui/screen_reader_check.py says how).
// Together they are the page's whole text, and they come again read on from the first, each the
// one after the last, and read backwards from the end, each the one before.
void CompanionPaneTest::screenReaderReadsThePageLineByLine()
{
    QFETCH(QString, address);
    QFETCH(int, unit);
    const auto boundary = static_cast<QAccessible::TextBoundaryType>(unit);
    auto pane = shownPane();
    pane->Navigate(address);
    QTextBrowser* view = pageView(*pane);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(view)->textInterface();
    QVERIFY(text != nullptr);
    const int count = text->characterCount();
    const auto describe = [](int start, int end, const QString& piece) {
        return u"%1-%2 %3"_s.arg(start).arg(end).arg(piece);
    };

    QStringList read;
    QString whole;
    int lastEnd = -1;
    for (int offset = 0; offset < count;) {
        int start = 0;
        int end = 0;
        const QString piece = text->textAtOffset(offset, boundary, &start, &end);
        if (end == lastEnd) {
            offset = std::max(offset + 1, lastEnd + 1);
            continue;
        }
        QVERIFY2(!piece.trimmed().isEmpty(),
                 qPrintable(u"blank at %1: %2"_s.arg(offset).arg(describe(start, end, piece))));
        QVERIFY2(start >= std::max(lastEnd, 0) && end > start,
                 qPrintable(u"at %1: %2 after %3"_s.arg(offset).arg(describe(start, end, piece),
                                                                    read.value(read.size() - 1))));
        read.append(describe(start, end, piece));
        whole += piece;
        lastEnd = end;
        offset = end;
    }
    const auto withoutSpace = [](QString text) {
        text.removeIf([](QChar character) { return character.isSpace(); });
        return text;
    };
    QCOMPARE(withoutSpace(whole), withoutSpace(view->document()->toPlainText()));

    QStringList readOnwards;
    for (int offset = 0; readOnwards.size() <= read.size();) {
        int start = 0;
        int end = 0;
        const QString piece = readOnwards.isEmpty()
                                  ? text->textAtOffset(offset, boundary, &start, &end)
                                  : text->textAfterOffset(offset, boundary, &start, &end);
        if (piece.isEmpty())
            break;
        QVERIFY2(start >= offset && start < end,
                 qPrintable(u"after %1: %2"_s.arg(offset).arg(describe(start, end, piece))));
        readOnwards.append(describe(start, end, piece));
        offset = start;
    }
    QCOMPARE(readOnwards, read);

    QStringList readBackwards;
    for (int offset = count; readBackwards.size() <= read.size();) {
        int start = 0;
        int end = 0;
        const QString piece = text->textBeforeOffset(offset, boundary, &start, &end);
        if (piece.isEmpty())
            break;
        QVERIFY2(end <= offset && start < end,
                 qPrintable(u"before %1: %2"_s.arg(offset).arg(describe(start, end, piece))));
        readBackwards.prepend(describe(start, end, piece));
        offset = start;
    }
    QCOMPARE(readBackwards, read);
}

void CompanionPaneTest::screenReaderGetsTheTextAlone_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opening");
    // The header band and the page's body are tables: Qt's rich text marks where each table and
    // cell begins and ends with characters of its own.
    QTest::newRow("start")
        << pageAddress(ActionCode::None)
        << u"Quenzal\u00a0\u00a0男朋友估价小站\n欢迎来玩！\n你的他，到底值多少钱？\n"_s;
    QTest::newRow("Y") << pageAddress(ActionCode::Y) << u"Quenzal"_s;
    QTest::newRow("X") << pageAddress(ActionCode::X) << u"Quenzal"_s;
    QTest::newRow("L") << pageAddress(ActionCode::L) << u"Quenzal"_s;
    QTest::newRow("not found") << siteBase() + u"/nothing"_s << u"Quenzal"_s;
}

// What a screen reader or a braille display gets of the page is its text, each paragraph or cell
// on a line of its own: none of the marks that Qt's rich text keeps for its structure, no blank
// line. Every offset into it means the same character, whichever way it is asked for.
void CompanionPaneTest::screenReaderGetsTheTextAlone()
{
    QFETCH(QString, address);
    QFETCH(QString, opening);
    auto pane = shownPane();
    pane->Navigate(address);
    QTextBrowser* view = pageView(*pane);
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(view);
    QAccessibleTextInterface* text = page->textInterface();
    QVERIFY(text != nullptr);

    const QString whole = text->text(0, text->characterCount());
    QCOMPARE(whole.size(), text->characterCount());
    QVERIFY2(whole.startsWith(opening), qPrintable(whole.left(60)));
    for (const char16_t mark : {u'\ufdd0', u'\ufdd1', u'\u2028', u'\u2029', u'\ufffc'})
        QVERIFY2(!whole.contains(QChar(mark)),
                 qPrintable(u"U+%1 at %2"_s.arg(int(mark), 4, 16).arg(whole.indexOf(QChar(mark)))));
    QVERIFY(!whole.endsWith(u'\n'));
    QVERIFY2(!whole.contains(u"\n\n"_s), qPrintable(whole));
    QCOMPARE(page->text(QAccessible::Value), whole);
    for (int offset = 0; offset < whole.size(); ++offset) {
        int start = -1;
        int end = -1;
        QCOMPARE(text->textAtOffset(offset, QAccessible::CharBoundary, &start, &end),
                 whole.mid(offset, 1));
        QCOMPARE(start, offset);
        QCOMPARE(end, offset + 1);
    }

    // A link's words, at its offsets: selected there, drawn there, and found there on the screen.
    for (QAccessibleInterface* link : linksOf(page)) {
        const QString name = link->text(QAccessible::Name);
        const int start = link->hyperlinkInterface()->startIndex();
        const int end = link->hyperlinkInterface()->endIndex();
        QCOMPARE(whole.mid(start, end - start), name);
        text->setSelection(0, start, end);
        QCOMPARE(view->textCursor().selectedText(), name);
        int selectionStart = -1;
        int selectionEnd = -1;
        text->selection(0, &selectionStart, &selectionEnd);
        QCOMPARE(selectionStart, start);
        QCOMPARE(selectionEnd, end);
        QCOMPARE(text->cursorPosition(), end);
        const QRect first = text->characterRect(start);
        QVERIFY(!first.isEmpty());
        QVERIFY(link->rect().contains(first.center()));
        QCOMPARE(text->offsetAtPoint(first.center()), start);
    }
}

QTEST_MAIN(CompanionPaneTest)

#include "CompanionPaneTest.moc"
