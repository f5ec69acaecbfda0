// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "LanguageAndThemeTest.h"

#include "MessageBoxReader.h"
#include "QuestionnaireDriver.h"
#include "Readability.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace readability;

namespace {

// Where a caption's text is drawn: a label's whole area, an option's area beside its indicator.
QRect TextArea(QWidget* caption)
{
    auto* option = qobject_cast<QRadioButton*>(caption);
    if (option == nullptr)
        return caption->rect();
    QStyleOptionButton style;
    style.initFrom(option);
    style.text = option->text();
    return option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
}

// Where an option's round indicator is drawn.
QRect IndicatorArea(QRadioButton* option)
{
    QStyleOptionButton style;
    style.initFrom(option);
    return option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option);
}

// Reads the next context menu while it is open, then closes it.
void ReadNextMenu(QStringList& texts)
{
    QTimer::singleShot(0, qApp, [&texts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts.append(action->text());
        menu->close();
    });
}

// A menu text without its mnemonic, as "(&U)" or "&", and without its shortcut after a tab.
QString Words(QString text)
{
    text = text.section(u'\t', 0, 0);
    text.remove(QRegularExpression(u"\\(&.\\)"_s));
    text.remove(u'&');
    return text;
}

} // namespace

void LanguageAndThemeTest::initTestCase()
{
    m_startPalette = QApplication::palette();
}

void LanguageAndThemeTest::cleanup()
{
    FinishBoxReading();
    QApplication::setPalette(m_startPalette);
}

void LanguageAndThemeTest::boxButtonsReadOk_data()
{
    QTest::addColumn<QString>("pastedHeight");

    QTest::newRow("About box") << QString();
    QTest::newRow("error box") << u"abc"_s;
}

void LanguageAndThemeTest::boxButtonsReadOk()
{
    QFETCH(QString, pastedHeight);

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QString okText;
    SeenBox seen;
    ReadNextBox(seen, [&okText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->button(QMessageBox::Ok) != nullptr)
            okText = box->button(QMessageBox::Ok)->text();
    });
    if (pastedHeight.isEmpty()) {
        FindControl<QAction>(form, u"N4"_s)->trigger();
    } else {
        PasteInto(FindControl<QLineEdit>(form, u"Edit1"_s), pastedHeight);
        FindControl<QPushButton>(form, u"Button1"_s)->click();
    }
    QTRY_VERIFY(seen.seen);
    QCOMPARE(okText, u"确定"_s);
}

void LanguageAndThemeTest::contextMenusAreChinese_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");

    QTest::newRow("number field") << u"Edit1"_s << u"复制"_s;
    QTest::newRow("questionnaire's scroll bar") << u"ScrollBox1"_s << u"底部"_s;
}

void LanguageAndThemeTest::contextMenusAreChinese()
{
    QFETCH(QString, control);
    QFETCH(QString, expected);

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* target = form.findChild<QWidget*>(control);
    QVERIFY(target != nullptr);
    if (auto* area = qobject_cast<QScrollArea*>(target))
        target = area->verticalScrollBar();

    QStringList texts;
    ReadNextMenu(texts);
    const QPoint where = target->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, where, target->mapToGlobal(where));
    QApplication::sendEvent(target, &click);

    // A field's menu pops up and returns; a scroll bar's runs its own loop.
    QTRY_VERIFY2(!texts.isEmpty(), "no context menu opened");
    QVERIFY2(std::any_of(texts.cbegin(), texts.cend(),
                         [&expected](const QString& text) { return text.contains(expected); }),
             qPrintable(texts.join(u" | "_s)));
    const QRegularExpression latin(u"[A-Za-z]"_s);
    for (const QString& text : texts)
        QVERIFY2(!Words(text).contains(latin), qPrintable(u"English left: "_s + text));
}

void LanguageAndThemeTest::windowIsReadable_data()
{
    QTest::addColumn<QPalette>("theme");
    QTest::addColumn<bool>("whileOpen");
    QTest::addColumn<bool>("lightSheet");

    QTest::newRow("light theme: the flat white sheet") << LightPalette() << false << true;
    QTest::newRow("dark theme") << DarkPalette() << false << false;
    QTest::newRow("dark theme chosen while the window is open") << DarkPalette() << true << false;
    QTest::newRow("back to light while open") << LightPalette() << true << true;
    QTest::newRow("high contrast, white on black") << HighContrastBlackPalette() << false << false;
    QTest::newRow("high contrast, black on white") << HighContrastWhitePalette() << false << true;
}

// Every text of the window, measured where it is drawn: the menu bar, each question's caption,
// the options, the fields' numbers and the Calculate button.
void LanguageAndThemeTest::windowIsReadable()
{
    QFETCH(QPalette, theme);
    QFETCH(bool, whileOpen);
    QFETCH(bool, lightSheet);

    if (!whileOpen)
        QApplication::setPalette(theme);
    else
        QApplication::setPalette(theme == DarkPalette() ? LightPalette() : DarkPalette());
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (whileOpen) {
        // As when the desktop switches its theme: Qt hands the new palette on in posted events.
        QApplication::setPalette(theme);
        QTRY_COMPARE(form.palette().color(QPalette::Base), theme.color(QPalette::Base));
        QCoreApplication::processEvents();
    }

    auto* scrollBox = FindControl<QScrollArea>(form, u"ScrollBox1"_s);
    QWidget* viewport = scrollBox->viewport();
    QScrollBar* bar = scrollBox->verticalScrollBar();
    // Each text of the questionnaire, with the area it is drawn in.
    QList<QPair<QWidget*, QRect>> texts;
    for (QLabel* label : scrollBox->widget()->findChildren<QLabel*>())
        if (!label->text().trimmed().isEmpty() && label->text() != u"."_s)
            texts.append({label, label->rect()});
    for (QRadioButton* option : scrollBox->widget()->findChildren<QRadioButton*>())
        texts.append({option, TextArea(option)});
    const QList<QLineEdit*> fields = scrollBox->widget()->findChildren<QLineEdit*>();
    for (QLineEdit* field : fields)
        if (!field->text().isEmpty())
            texts.append({field, field->rect().adjusted(2, 2, -2, -2)});
    auto* calculate = FindControl<QPushButton>(form, u"Button1"_s);
    texts.append({calculate, calculate->rect().adjusted(3, 3, -3, -3)});
    const auto describe = [](QWidget* control, const DrawnColours& colours) {
        return u"%1 (%2): %3"_s.arg(control->objectName(), control->property("text").toString(),
                                    colours.describe());
    };

    // The menu bar's titles.
    const QImage whole = form.grab().toImage();
    QMenuBar* menus = form.menuBar();
    for (QAction* menu : menus->actions()) {
        const QRect area = menus->actionGeometry(menu).translated(menus->mapTo(&form, QPoint()));
        const DrawnColours colours = ColoursIn(whole, area);
        QVERIFY2(colours.contrast() >= TextContrast,
                 qPrintable(u"menu %1: %2"_s.arg(menu->text(), colours.describe())));
    }

    // The questionnaire's texts are checked where they show: the top, then the bottom.
    QSet<QWidget*> checked;
    for (const int position : {bar->minimum(), bar->maximum()}) {
        bar->setValue(position);
        const QImage drawn = form.grab().toImage();
        const QRect visible(viewport->mapTo(&form, QPoint(0, 0)), viewport->size());
        const QRgb sheet = drawn.pixel(visible.topLeft() + QPoint(2, 2));
        QVERIFY2(lightSheet ? Luminance(sheet) > 0.9 : Luminance(sheet) < 0.1,
                 qPrintable(u"the sheet is "_s + Hex(sheet)));

        for (const auto& [control, inControl] : std::as_const(texts)) {
            const QRect area = inControl.translated(control->mapTo(&form, QPoint(0, 0)));
            if (!visible.contains(area))
                continue;
            checked.insert(control);
            const DrawnColours colours = ColoursIn(drawn, area);
            QVERIFY2(colours.contrast() >= TextContrast, qPrintable(describe(control, colours)));
            // Captions lie on the sheet itself.
            if (qobject_cast<QLabel*>(control) != nullptr ||
                qobject_cast<QRadioButton*>(control) != nullptr)
                QVERIFY2(colours.background == sheet, qPrintable(describe(control, colours)));
        }
        // An unchecked option's ring must show on the sheet, at least as on a light theme.
        for (QRadioButton* option : scrollBox->widget()->findChildren<QRadioButton*>()) {
            const QRect ring = IndicatorArea(option).translated(option->mapTo(&form, QPoint(0, 0)));
            if (!visible.contains(ring) || option->isChecked())
                continue;
            const DrawnColours colours = ColoursIn(drawn, ring);
            const QRgb around = drawn.pixel(ring.topLeft() - QPoint(1, 1));
            QVERIFY2(Contrast(colours.text, around) >= 2.0,
                     qPrintable(u"%1: ring %2 on %3"_s.arg(option->objectName(), Hex(colours.text),
                                                           Hex(around))));
        }
        // A field's frame must stand out from the sheet, or the field cannot be found.
        for (QLineEdit* field : fields) {
            const QRect frame = field->rect().translated(field->mapTo(&form, QPoint(0, 0)));
            if (!visible.contains(frame))
                continue;
            const QPoint top(frame.center().x(), frame.top());
            const QRgb around = drawn.pixel(top - QPoint(0, 2));
            const QRgb border = drawn.pixel(top);
            QVERIFY2(Contrast(border, around) >= FrameContrast,
                     qPrintable(u"%1: frame %2 on %3"_s.arg(field->objectName(), Hex(border),
                                                            Hex(around))));
        }
    }
    QCOMPARE(checked.size(), texts.size());
}
