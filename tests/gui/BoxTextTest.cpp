// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "BoxTextTest.h"

#include "MessageBoxReader.h"
#include "QuestionnaireDriver.h"
#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Box
{
    Result,
    About,
    Error,
};

// What the clipboard held after each way of copying.
struct Copied
{
    Qt::TextInteractionFlags flags;
    QString byKeys;           // Ctrl+C with the keyboard on the OK button
    QString afterClickInText; // Ctrl+C after a click in the text, nothing selected
    QString selected;         // what the mouse selected, as the text reports it
    QString selectedByKeys;   // Ctrl+C then
    QString selection;        // the X11 selection then, where there is one
};

QString ClipboardAfterCopy(QWidget* receiver, QClipboard::Mode mode = QClipboard::Clipboard)
{
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(receiver, Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text(mode);
}

void CopyInEveryWay(Copied& copied)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    auto* text = box != nullptr ? box->findChild<QLabel*>(u"qt_msgbox_label"_s) : nullptr;
    if (text == nullptr)
        return;
    copied.flags = text->textInteractionFlags();
    copied.byKeys = ClipboardAfterCopy(box->button(QMessageBox::Ok));

    const QRect inside = text->contentsRect();
    const QPoint start(inside.left() + 1, inside.top() + text->fontMetrics().height() / 2);
    QTest::mouseClick(text, Qt::LeftButton, {}, start);
    copied.afterClickInText = ClipboardAfterCopy(text);

    // Dragged over the first three characters.
    const QPoint end = start + QPoint(text->fontMetrics().horizontalAdvance(u"经计算"_s), 0);
    QGuiApplication::clipboard()->clear(QClipboard::Selection);
    QTest::mousePress(text, Qt::LeftButton, {}, start);
    QTest::mouseMove(text, end);
    QTest::mouseRelease(text, Qt::LeftButton, {}, end);
    copied.selected = text->selectedText();
    copied.selection = QGuiApplication::clipboard()->text(QClipboard::Selection);
    copied.selectedByKeys = ClipboardAfterCopy(text);
}

} // namespace

void BoxTextTest::cleanup()
{
    FinishBoxReading();
}

void BoxTextTest::textIsSelectableAndCopied_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("a negative result, two lines")
        << Box::Result << u"经计算，你的男朋友价值：-1000元。\n如果他真是这样的人，那快分手吧！"_s;
    QTest::newRow("About") << Box::About << u"Quenzal 版本：" QUENZAL_DISPLAY_VERSION ""_s;
    QTest::newRow("the error box") << Box::Error << u"'abc' is not a valid integer value."_s;
}

void BoxTextTest::textIsSelectableAndCopied()
{
    QFETCH(Box, box);
    QFETCH(QString, text);
    TForm1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    Copied copied;
    SeenBox seen;
    ReadNextBox(seen, [&copied] { CopyInEveryWay(copied); });
    auto* height = FindControl<QLineEdit>(form, u"Edit1"_s);
    auto* calculate = FindControl<QPushButton>(form, u"Button1"_s);
    switch (box) {
    case Box::Result:
        // 150 cm takes the worth to -1000.
        QTest::keyClicks(height, u"150"_s);
        FindControl<QScrollArea>(form, u"ScrollBox1"_s)->ensureWidgetVisible(calculate);
        QTest::mouseClick(calculate, Qt::LeftButton);
        break;
    case Box::About:
        FindControl<QAction>(form, u"N4"_s)->trigger();
        break;
    case Box::Error:
        PasteInto(height, u"abc"_s);
        FindControl<QScrollArea>(form, u"ScrollBox1"_s)->ensureWidgetVisible(calculate);
        QTest::mouseClick(calculate, Qt::LeftButton);
        break;
    }
    QTRY_VERIFY(seen.seen);

    QCOMPARE(seen.text, text);
    QVERIFY(copied.flags.testFlag(Qt::TextSelectableByMouse));
    QVERIFY(copied.flags.testFlag(Qt::TextSelectableByKeyboard));
    QCOMPARE(copied.byKeys, text);
    QCOMPARE(copied.afterClickInText, text);
    QVERIFY2(!copied.selected.isEmpty() && text.startsWith(copied.selected) &&
                 copied.selected.size() < text.size(),
             qPrintable(copied.selected));
    QCOMPARE(copied.selectedByKeys, copied.selected);
    if (QGuiApplication::clipboard()->supportsSelection())
        QCOMPARE(copied.selection, copied.selected);
}
