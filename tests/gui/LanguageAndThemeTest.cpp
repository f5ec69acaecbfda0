// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "LanguageAndThemeTest.h"

#include "MessageBoxReader.h"
#include "QuestionnaireDriver.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A dark theme as GTK's Adwaita dark gives it: dark grey window and fields, light text.
QPalette DarkPalette()
{
    const QColor window(53, 53, 53);
    const QColor windowText(238, 238, 236);
    QPalette dark(windowText, window, window.lighter(150), window.darker(150), window.darker(120),
                  Qt::white, Qt::white, QColor(45, 45, 45), window);
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(145, 145, 144));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(145, 145, 144));
    dark.setColor(QPalette::Highlight, QColor(21, 83, 158));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

QPalette LightPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
    return fusion->standardPalette();
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double Luminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double Contrast(QRgb first, QRgb second)
{
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The colours of a caption as drawn: its background is the commonest colour in its area, its
// text the colour that stands out most from that.
struct DrawnColours
{
    QRgb background = 0;
    QRgb text = 0;
};

DrawnColours ColoursIn(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000U];
    DrawnColours colours;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            colours.background = it.key();
        }
    double best = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (Contrast(it.key(), colours.background) > best) {
            best = Contrast(it.key(), colours.background);
            colours.text = it.key();
        }
    return colours;
}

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

void LanguageAndThemeTest::questionnaireIsReadable_data()
{
    QTest::addColumn<QPalette>("theme");
    QTest::addColumn<bool>("whileOpen");
    QTest::addColumn<bool>("whiteSheet");

    QTest::newRow("light theme: the flat white sheet") << LightPalette() << false << true;
    QTest::newRow("dark theme") << DarkPalette() << false << false;
    QTest::newRow("dark theme chosen while the window is open") << DarkPalette() << true << false;
    QTest::newRow("back to light while open") << LightPalette() << true << true;
}

void LanguageAndThemeTest::questionnaireIsReadable()
{
    QFETCH(QPalette, theme);
    QFETCH(bool, whileOpen);
    QFETCH(bool, whiteSheet);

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
    QList<QWidget*> captions;
    for (QLabel* label : scrollBox->widget()->findChildren<QLabel*>())
        if (!label->text().trimmed().isEmpty() && label->text() != u"."_s)
            captions.append(label);
    for (QRadioButton* option : scrollBox->widget()->findChildren<QRadioButton*>())
        captions.append(option);
    const QList<QLineEdit*> fields = scrollBox->widget()->findChildren<QLineEdit*>();

    // Every caption is checked where it shows: the top of the questionnaire, then its bottom.
    QSet<QWidget*> checked;
    for (const int position : {bar->minimum(), bar->maximum()}) {
        bar->setValue(position);
        const QImage drawn = form.grab().toImage();
        const QRect visible(viewport->mapTo(&form, QPoint(0, 0)), viewport->size());

        for (QWidget* caption : captions) {
            const QRect area = TextArea(caption).translated(caption->mapTo(&form, QPoint(0, 0)));
            if (!visible.contains(area))
                continue;
            checked.insert(caption);
            const DrawnColours colours = ColoursIn(drawn, area);
            const QString what = u"%1 (%2): text #%3 on #%4"_s.arg(
                caption->objectName(), caption->property("text").toString(),
                QString::number(colours.text & 0xffffffU, 16),
                QString::number(colours.background & 0xffffffU, 16));
            QVERIFY2(Contrast(colours.text, colours.background) >= 4.5, qPrintable(what));
            if (whiteSheet)
                QVERIFY2(colours.background == qRgb(255, 255, 255), qPrintable(what));
            else
                QVERIFY2(Luminance(colours.background) < 0.1, qPrintable(what));
        }
        // An unchecked option's ring must show on the sheet, at least as on a light theme.
        for (QWidget* caption : captions) {
            auto* option = qobject_cast<QRadioButton*>(caption);
            if (option == nullptr)
                continue;
            const QRect ring = IndicatorArea(option).translated(option->mapTo(&form, QPoint(0, 0)));
            if (!visible.contains(ring) || option->isChecked())
                continue;
            const DrawnColours colours = ColoursIn(drawn, ring);
            const QRgb sheet = drawn.pixel(ring.topLeft() - QPoint(1, 1));
            QVERIFY2(Contrast(colours.text, sheet) >= 2.0,
                     qPrintable(u"%1: ring #%2 on #%3"_s.arg(
                         option->objectName(), QString::number(colours.text & 0xffffffU, 16),
                         QString::number(sheet & 0xffffffU, 16))));
        }
        // A field's frame must stand out from the sheet, or the field cannot be found.
        for (QLineEdit* field : fields) {
            const QRect frame = field->rect().translated(field->mapTo(&form, QPoint(0, 0)));
            if (!visible.contains(frame))
                continue;
            const QPoint top(frame.center().x(), frame.top());
            const QRgb sheet = drawn.pixel(top - QPoint(0, 2));
            const QRgb border = drawn.pixel(top);
            QVERIFY2(Contrast(border, sheet) >= 3.0,
                     qPrintable(u"%1: frame #%2 on #%3"_s.arg(
                         field->objectName(), QString::number(border & 0xffffffU, 16),
                         QString::number(sheet & 0xffffffU, 16))));
        }
    }
    QCOMPARE(checked.size(), captions.size());
}
