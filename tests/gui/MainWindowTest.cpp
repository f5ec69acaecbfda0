// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "MainWindowTest.h"

#include "CompanionPane.h"
#include "FrameRecorder.h"
#include "MessageBoxReader.h"
#include "Questionnaire.h"
#include "QuestionnaireDriver.h"
#include "Unit1.h"
#include "companion/companion_page.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString StartPageTail = u"/soft/Velharo.aspx?T=B"_s;

QString PageAddressTail(QChar actionCode)
{
    return StartPageTail + u"&A="_s + actionCode;
}

QString Report(int worth)
{
    return u"经计算，你的男朋友价值：%1元。"_s.arg(worth);
}

const QString Advice = u"如果他真是这样的人，那快分手吧！"_s;

void AddNumberFieldRows()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("initialText");
    QTest::addColumn<int>("limit");
    for (const NumberField& field : NumberFields)
        QTest::newRow(field.meaning) << field.Name() << field.InitialText() << field.limit;
}

// The part of a control the questionnaire must show when the control has the focus: a field's
// text area inside its border, any other control whole.
QRect InnerArea(const QWidget* control, const QWidget* view)
{
    QRect area(control->mapTo(view, QPoint(0, 0)), control->size());
    if (qobject_cast<const QLineEdit*>(control) != nullptr)
        area.adjust(1, 1, -1, -1);
    return area;
}

} // namespace

MainWindowTest::MainWindowTest() = default;

MainWindowTest::~MainWindowTest() = default;

void MainWindowTest::init()
{
    m_form = std::make_unique<TForm1>();
    m_pages = std::make_unique<QSignalSpy>(Find<CompanionPane>(u"WebBrowser1"_s),
                                           &CompanionPane::navigationRequested);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void MainWindowTest::cleanup()
{
    FinishBoxReading();
    m_pages.reset();
    m_form.reset();
}

template <typename Control>
Control* MainWindowTest::Find(const QString& name) const
{
    return FindControl<Control>(*m_form, name);
}

QLineEdit* MainWindowTest::Field(const QString& name) const
{
    return Find<QLineEdit>(name);
}

QRadioButton* MainWindowTest::Option(const QString& name) const
{
    return Find<QRadioButton>(name);
}

void MainWindowTest::ActivateWindow()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void MainWindowTest::Clear(QLineEdit* field)
{
    ClearField(field);
}

void MainWindowTest::Paste(QLineEdit* field, const QString& text)
{
    PasteInto(field, text);
}

void MainWindowTest::Choose(const QString& optionName)
{
    ChooseOption(*m_form, optionName);
}

void MainWindowTest::Calculate(SeenBox& seen)
{
    PressCalculate(*m_form, seen);
}

QStringList MainWindowTest::PagesRequested() const
{
    QStringList pages;
    for (const QList<QVariant>& request : *m_pages)
        pages << request.at(0).toString();
    return pages;
}

void MainWindowTest::startState()
{
    QCOMPARE(m_form->windowTitle(), u"Quenzal"_s);
    for (const QRadioButton* option : m_form->findChildren<QRadioButton*>())
        QVERIFY2(!option->isChecked(), qPrintable(option->objectName()));
    QCOMPARE(m_form->findChildren<QRadioButton*>().size(), qsizetype(2 * OptionQuestions.size()));
    QVERIFY(
        Find<CompanionPane>(u"WebBrowser1"_s)->pageAddress().toString().endsWith(StartPageTail));

    SeenBox seen;
    Calculate(seen);
    VerifyInformationBox(seen, Report(1000), m_form.get());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Worth, 1000);
    QCOMPARE(PagesRequested(), QStringList());
}

void MainWindowTest::numberFieldsStartWithTheirTextAndLimit_data()
{
    AddNumberFieldRows();
}

void MainWindowTest::numberFieldsStartWithTheirTextAndLimit()
{
    QFETCH(QString, field);
    QFETCH(QString, initialText);
    QFETCH(int, limit);

    QCOMPARE(Field(field)->text(), initialText);
    QCOMPARE(Field(field)->maxLength(), limit);
}

void MainWindowTest::typingPutsOnlyDigitsIn_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    QTest::newRow("letters between digits") << u"Edit1"_s << u"1a8b0"_s << u"180"_s;
    QTest::newRow("capital letter") << u"Edit4"_s << u"6X5"_s << u"65"_s;
    QTest::newRow("blanks and signs") << u"Edit7"_s << u" -2+5"_s << u"25"_s;
    QTest::newRow("full-width digit") << u"Edit8"_s << u"１2"_s << u"2"_s;
    QTest::newRow("Chinese character") << u"Edit5"_s << u"3米"_s << u"3"_s;
    QTest::newRow("fourth digit of the height") << u"Edit1"_s << u"1805"_s << u"180"_s;
    QTest::newRow("fifth digit of the short-sightedness") << u"Edit5"_s << u"12345"_s << u"1234"_s;
    QTest::newRow("third digit of times left") << u"Edit61"_s << u"123"_s << u"12"_s;
    QTest::newRow("fourth digit of times leaving") << u"Edit62"_s << u"1234"_s << u"123"_s;
}

void MainWindowTest::typingPutsOnlyDigitsIn()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, text);

    QLineEdit* edit = Field(field);
    Clear(edit);
    for (const QChar c : typed) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCOMPARE(edit->text(), text);
}

void MainWindowTest::editingKeysAndShortcutsStillWork()
{
    QLineEdit* field = Field(u"Edit5"_s);
    QTest::keyClicks(field, u"12"_s);
    QCOMPARE(field->text(), u"012"_s);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), u"02"_s);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);
    QCOMPARE(field->text(), u"2"_s);

    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), u"22"_s);
    QTest::keyClick(field, Qt::Key_7, Qt::KeypadModifier);
    QCOMPARE(field->text(), u"227"_s);
}

void MainWindowTest::inputMethodCommitsOnlyDigits()
{
    QLineEdit* field = Field(u"Edit1"_s);
    QInputMethodEvent composing(u"shen"_s, {});
    QCoreApplication::sendEvent(field, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(u"1身2a３"_s);
    QCoreApplication::sendEvent(field, &commit);
    QCOMPARE(field->text(), u"12"_s);

    QInputMethodEvent digits;
    digits.setCommitString(u"5"_s);
    QCoreApplication::sendEvent(field, &digits);
    QCOMPARE(field->text(), u"125"_s);
}

void MainWindowTest::enterInAFieldDoesNotCalculate()
{
    // Calculate is no default button: a box it opened would be up before the key returns.
    SeenBox seen;
    ReadNextBox(seen);
    QTest::keyClicks(Field(u"Edit1"_s), u"180"_s);
    QTest::keyClick(Field(u"Edit1"_s), Qt::Key_Return);
    QTest::keyClick(Field(u"Edit1"_s), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!seen.seen);
    QCOMPARE(Field(u"Edit1"_s)->text(), u"180"_s);
}

void MainWindowTest::keysOnCalculateCalculate_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

void MainWindowTest::keysOnCalculateCalculate()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    // Reached with Tab, as the user reaches it: the sixth stop.
    ActivateWindow();
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(QApplication::focusWidget(), Field(u"Edit1"_s));
    QTest::keyClicks(Field(u"Edit1"_s), u"180"_s);
    for (int stop = 0; stop < 5; ++stop)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* calculate = Find<QPushButton>(u"Button1"_s);
    QCOMPARE(QApplication::focusWidget(), calculate);

    SeenBox seen;
    ReadNextBox(seen);
    QTest::keyClick(calculate, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(seen.seen);
    QCOMPARE(seen.text, Report(2000));

    // The button answers Enter only while it has the focus: in the next field Enter does
    // nothing.
    QTRY_COMPARE(QApplication::focusWidget(), calculate);
    QTest::keyClick(calculate, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Field(u"Edit61"_s));
    SeenBox none;
    ReadNextBox(none);
    QTest::keyClick(Field(u"Edit61"_s), Qt::Key_Return);
    QVERIFY(!none.seen);
}

void MainWindowTest::pasteIsCutToTheLimit_data()
{
    AddNumberFieldRows();
}

void MainWindowTest::pasteIsCutToTheLimit()
{
    QFETCH(QString, field);
    QFETCH(int, limit);

    const QString pasted = u"123456789"_s;
    Paste(Field(field), pasted);
    QCOMPARE(Field(field)->text(), pasted.left(limit));
}

void MainWindowTest::conversionErrorKeepsEveryAnswer_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted"); // a null string: the field is emptied instead
    QTest::addColumn<QString>("message");

    QTest::newRow("letters in the height")
        << u"Edit1"_s << u"abc"_s << u"'abc' is not a valid integer value."_s;
    QTest::newRow("short-sightedness emptied")
        << u"Edit5"_s << QString() << u"'' is not a valid integer value."_s;
    QTest::newRow("a blank for the age")
        << u"Edit7"_s << u" "_s << u"' ' is not a valid integer value."_s;
    QTest::newRow("markup shown as it was pasted")
        << u"Edit1"_s << u"<b>"_s << u"'<b>' is not a valid integer value."_s;
}

void MainWindowTest::conversionErrorKeepsEveryAnswer()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, message);

    QTest::keyClicks(Field(u"Edit4"_s), u"65"_s);
    Choose(u"Rb12Y"_s);
    Choose(u"Rb2N"_s);
    if (pasted.isNull())
        Clear(Field(field));
    else
        Paste(Field(field), pasted);
    QCOMPARE(Field(field)->text(), pasted.isNull() ? QString() : pasted);
    const QStringList answers = Answers(*m_form);
    m_pages->clear();

    SeenBox seen;
    Calculate(seen);
    VerifyErrorBox(seen, message, m_form.get());
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(PagesRequested(), QStringList());
    QCOMPARE(Answers(*m_form), answers);
    QVERIFY(m_form->isVisible());
}

void MainWindowTest::checkingOneOptionUnchecksOnlyItsPartner_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    for (const OptionQuestion& options : OptionQuestions)
        QTest::addRow("question %d", options.number) << options.First() << options.Second();
}

void MainWindowTest::checkingOneOptionUnchecksOnlyItsPartner()
{
    QFETCH(QString, first);
    QFETCH(QString, second);

    // Every other question answered, so that a change to any of them would show.
    for (const OptionQuestion& options : OptionQuestions) {
        if (options.First() != first)
            Choose(options.First());
    }
    QStringList answers = Answers(*m_form);

    Choose(first);
    QVERIFY(Option(first)->isChecked());
    QVERIFY(!Option(second)->isChecked());

    Choose(second);
    QVERIFY(Option(second)->isChecked());
    QVERIFY(!Option(first)->isChecked());

    answers << second;
    answers.sort();
    QCOMPARE(Answers(*m_form), answers);
}

void MainWindowTest::optionSendsThePaneToItsPage_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("address"); // empty: the pane stays where it is

    // The core's table of pages, which its own tests check option by option; here, that the
    // window follows it for every option.
    for (const OptionQuestion& options : OptionQuestions) {
        for (const QString& option : {options.First(), options.Second()}) {
            const auto page = companion::PageForOption(option.toStdString());
            QTest::newRow(qPrintable(option))
                << option
                << (page ? QString::fromStdString(companion::CompanionPageAddress(*page))
                         : QString());
        }
    }
}

void MainWindowTest::optionSendsThePaneToItsPage()
{
    QFETCH(QString, option);
    QFETCH(QString, address);

    Choose(option);
    QVERIFY(Option(option)->isChecked());
    const QStringList pages = PagesRequested();
    QCOMPARE(pages, address.isEmpty() ? QStringList() : QStringList{address});

    // A click on the option already checked changes nothing.
    Choose(option);
    QVERIFY(Option(option)->isChecked());
    QCOMPARE(PagesRequested(), pages);
}

void MainWindowTest::switchingAnswersFiresTheNewlyCheckedOption()
{
    Choose(u"Rb13Y"_s);
    Choose(u"Rb13N"_s);
    Choose(u"Rb13Y"_s);
    QStringList pages = PagesRequested();
    QCOMPARE(pages.size(), 2);
    for (const QString& page : pages)
        QVERIFY2(page.endsWith(PageAddressTail(u'X')), qPrintable(page));

    m_pages->clear();
    Choose(u"Rb10Y"_s);
    Choose(u"Rb10N"_s);
    pages = PagesRequested();
    QCOMPARE(pages.size(), 2);
    QVERIFY2(pages.at(0).endsWith(PageAddressTail(u'Y')), qPrintable(pages.at(0)));
    QVERIFY2(pages.at(1).endsWith(PageAddressTail(u'X')), qPrintable(pages.at(1)));
}

void MainWindowTest::keyboardAnswersAQuestion()
{
    ActivateWindow();
    if (QTest::currentTestFailed())
        return;
    QRadioButton* sings = Option(u"Rb3Y"_s);
    QRadioButton* singsNot = Option(u"Rb3N"_s);
    QTRY_COMPARE(QApplication::focusWidget(), Field(u"Edit1"_s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), sings);
    QVERIFY(!sings->isChecked());

    QTest::keyClick(sings, Qt::Key_Space);
    QVERIFY(sings->isChecked());
    QCOMPARE(PagesRequested().size(), 1);

    QTest::keyClick(sings, Qt::Key_Right);
    QVERIFY(singsNot->isChecked());
    QVERIFY(!sings->isChecked());
    QCOMPARE(QApplication::focusWidget(), singsNot);
    QCOMPARE(PagesRequested().size(), 1); // "不会" leaves the page alone

    QTest::keyClick(singsNot, Qt::Key_Up);
    QVERIFY(sings->isChecked());
    QCOMPARE(QApplication::focusWidget(), sings);
    QCOMPARE(PagesRequested().size(), 2);

    // Space on the answer already given, and an arrow towards it, change nothing.
    QTest::keyClick(sings, Qt::Key_Space);
    QTest::keyClick(sings, Qt::Key_Left);
    QVERIFY(sings->isChecked());
    QCOMPARE(PagesRequested().size(), 2);
    for (const QString& page : PagesRequested())
        QVERIFY2(page.endsWith(PageAddressTail(u'Y')), qPrintable(page));
}

void MainWindowTest::worthFromTheAnswers_data()
{
    QTest::addColumn<QStringList>("answers"); // "Field=text" or the name of an option
    QTest::addColumn<int>("worth");

    QTest::newRow("nothing answered") << QStringList() << 1000;
    QTest::newRow("height 180") << QStringList{u"Edit1=180"_s} << 2000;
    QTest::newRow("height 150") << QStringList{u"Edit1=150"_s} << -1000;
    QTest::newRow("weight 59") << QStringList{u"Edit4=59"_s} << -3900;
    QTest::newRow("weight 75") << QStringList{u"Edit4=75"_s} << 900;
    QTest::newRow("short-sightedness 400") << QStringList{u"Edit5=400"_s} << 900;
    QTest::newRow("left 3 times, left others 5 times")
        << QStringList{u"Edit61=3"_s, u"Edit62=5"_s} << 1200;
    QTest::newRow("age 40") << QStringList{u"Edit7=40"_s} << -500;
    QTest::newRow("two illnesses") << QStringList{u"Edit8=2"_s} << 800;
    QTest::newRow("every option that adds, the others answered the other way")
        << QStringList{u"Rb2Y"_s,  u"Rb3Y"_s,  u"Rb9N"_s,  u"Rb10N"_s, u"Rb11N"_s,
                       u"Rb12Y"_s, u"Rb13Y"_s, u"Rb14Y"_s, u"Rb15Y"_s, u"Rb16Y"_s,
                       u"Rb17Y"_s, u"Rb18Y"_s, u"Rb19Y"_s, u"Rb20Y"_s, u"Rb21N"_s,
                       u"Rb22Y"_s, u"Rb23Y"_s, u"Rb24Y"_s, u"Rb25N"_s, u"Rb26Y"_s}
        << 2900;
    QTest::newRow("every option that subtracts")
        << QStringList{u"Rb10Y"_s, u"Rb11Y"_s, u"Rb20N"_s, u"Rb21Y"_s, u"Rb25Y"_s} << 0;
    QTest::newRow("options that count nothing")
        << QStringList{u"Rb2N"_s,  u"Rb3N"_s,  u"Rb9Y"_s,  u"Rb12N"_s, u"Rb13N"_s,
                       u"Rb14N"_s, u"Rb15N"_s, u"Rb16N"_s, u"Rb17N"_s, u"Rb18N"_s,
                       u"Rb19N"_s, u"Rb22N"_s, u"Rb23N"_s, u"Rb24N"_s, u"Rb26N"_s}
        << 1000;
}

void MainWindowTest::worthFromTheAnswers()
{
    QFETCH(QStringList, answers);
    QFETCH(int, worth);

    for (const QString& answer : answers) {
        const qsizetype equals = answer.indexOf(u'=');
        if (equals < 0) {
            Choose(answer);
        } else {
            QLineEdit* field = Field(answer.left(equals));
            Clear(field);
            QTest::keyClicks(field, answer.mid(equals + 1));
        }
    }

    SeenBox seen;
    Calculate(seen);
    QVERIFY(seen.seen);
    QCOMPARE(seen.text, worth < 0 ? Report(worth) + u'\n' + Advice : Report(worth));
    QCOMPARE(Worth, worth);
}

void MainWindowTest::negativeWorthShowsItsPageBeforeTheBox()
{
    QTest::keyClicks(Field(u"Edit1"_s), u"150"_s);
    QStringList pagesWhileOpen;
    SeenBox seen;
    ReadNextBox(seen, [&] { pagesWhileOpen = PagesRequested(); });
    QTest::mouseClick(Find<QPushButton>(u"Button1"_s), Qt::LeftButton);

    QVERIFY(seen.seen);
    QCOMPARE(seen.text, Report(-1000) + u'\n' + Advice);
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(pagesWhileOpen.size(), 1);
    QVERIFY2(pagesWhileOpen.front().endsWith(PageAddressTail(u'L')),
             qPrintable(pagesWhileOpen.front()));

    // Closing the box sends the pane nowhere else.
    QCoreApplication::processEvents();
    QCOMPARE(PagesRequested(), pagesWhileOpen);
}

void MainWindowTest::zeroWorthLeavesThePaneAlone()
{
    QTest::keyClicks(Field(u"Edit1"_s), u"160"_s);
    SeenBox seen;
    Calculate(seen);
    QCOMPARE(seen.text, Report(0));
    QCOMPARE(Worth, 0);
    QCOMPARE(PagesRequested(), QStringList());
}

void MainWindowTest::calculateTwiceGivesTheSameReport()
{
    QTest::keyClicks(Field(u"Edit1"_s), u"180"_s);
    QTest::keyClicks(Field(u"Edit4"_s), u"65"_s);
    Choose(u"Rb12Y"_s);

    for (int time = 1; time <= 2; ++time) {
        SeenBox seen;
        Calculate(seen);
        QVERIFY(seen.seen);
        QCOMPARE(seen.text, Report(2300));
        QCOMPARE(Worth, 2300);
    }
}

void MainWindowTest::about()
{
    SeenBox seen;
    ReadNextBox(seen);
    Find<QAction>(u"N4"_s)->trigger();
    VerifyInformationBox(seen, u"Quenzal 版本：" QUENZAL_DISPLAY_VERSION ""_s, m_form.get());
}

void MainWindowTest::menuLettersOpenTheirMenus()
{
    ActivateWindow();
    if (QTest::currentTestFailed())
        return;
    auto* help = Find<QMenu>(u"N3"_s);
    QTest::keyClick(m_form.get(), Qt::Key_Z, Qt::AltModifier);
    QTRY_VERIFY(help->isVisible());

    SeenBox seen;
    ReadNextBox(seen);
    QTest::keyClick(help, Qt::Key_Z);
    QVERIFY(seen.seen);
    QCOMPARE(seen.text, u"Quenzal 版本：" QUENZAL_DISPLAY_VERSION ""_s);

    // The window has the keyboard back once the box has gone, also with no window manager here.
    QTRY_VERIFY(m_form->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), Field(u"Edit1"_s));

    auto* file = Find<QMenu>(u"N1"_s);
    QTest::keyClick(m_form.get(), Qt::Key_Y, Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    QTest::keyClick(file, Qt::Key_Escape);
    QTRY_VERIFY(!file->isVisible());
}

void MainWindowTest::windowGeometry()
{
    {
        // Placed before it is first shown: centred on the virtual screen, never off its origin.
        TForm1 unshown;
        const QSize screen = QGuiApplication::primaryScreen()->virtualSize();
        QCOMPARE(unshown.pos(), QPoint(std::max(0, (screen.width() - 804) / 2),
                                       std::max(0, (screen.height() - 628) / 2)));
    }

    auto* questionnaire = Find<QScrollArea>(u"ScrollBox1"_s);
    auto* pane = Find<CompanionPane>(u"WebBrowser1"_s);
    QCOMPARE(m_form->centralWidget()->size(), QSize(796, 582));
    QCOMPARE(questionnaire->geometry(), QRect(0, 0, 465, 582));
    QCOMPARE(pane->geometry(), QRect(465, 0, 331, 582));
    QCOMPARE(questionnaire->viewport()->height(), 580);
    QVERIFY(questionnaire->verticalScrollBar()->isVisible());
    QVERIFY(!questionnaire->horizontalScrollBar()->isVisible());
    QCOMPARE(questionnaire->verticalScrollBar()->maximum(), 856 - 580);

    // The pane takes whatever the window gains or loses in width.
    m_form->resize(m_form->width() + 200, m_form->height() + 50);
    QTRY_COMPARE(pane->width(), 531);
    QCOMPARE(questionnaire->width(), 465);
    QCOMPARE(questionnaire->height(), 632);
}

void MainWindowTest::firstFrameAlreadyShowsTheFirstQuestion()
{
    m_form->hide();
    TForm1 form;
    auto* questionnaire = form.findChild<QScrollArea*>(u"ScrollBox1"_s);
    QScrollBar* bar = questionnaire->verticalScrollBar();
    const FrameRecorder recorder(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* height = form.findChild<QLineEdit*>(u"Edit1"_s);
    QTRY_COMPARE(QApplication::focusWidget(), height);

    // Every frame, from the first one drawn before the window had the keyboard, shows the
    // height field's text area at the top of the view, with the focus in it.
    QVERIFY(!recorder.Frames().isEmpty());
    QVERIFY(!recorder.Frames().front().active);
    for (const FrameRecorder::Frame& frame : recorder.Frames()) {
        QCOMPARE(frame.scrollPosition, 14);
        QCOMPARE(frame.focus, u"Edit1"_s);
    }
    // Questions 1 to 18 show, the Calculate button does not.
    QCOMPARE(bar->maximum(), 276);
    QCOMPARE(bar->value(), 14);
    const QRect view(QPoint(0, bar->value()), questionnaire->viewport()->size());
    QVERIFY(view.contains(form.findChild<QWidget*>(u"Panel2"_s)->geometry()));
    QVERIFY(!view.intersects(form.findChild<QWidget*>(u"Button1"_s)->geometry()));
}

void MainWindowTest::tabReachesEveryQuestion()
{
    ActivateWindow();
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(QApplication::focusWidget(), Field(u"Edit1"_s));
    auto* questionnaire = Find<QScrollArea>(u"ScrollBox1"_s);
    QScrollBar* bar = questionnaire->verticalScrollBar();

    QStringList expected{u"Rb2Y"_s,   u"Rb3Y"_s,   u"Edit4"_s, u"Edit5"_s, u"Button1"_s,
                         u"Edit61"_s, u"Edit62"_s, u"Edit7"_s, u"Edit8"_s};
    for (const OptionQuestion& options : OptionQuestions) {
        if (options.number >= 9)
            expected << options.First();
    }

    QStringList reached;
    for (qsizetype stop = 0; stop < expected.size(); ++stop) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        reached << focus->objectName();
        QVERIFY2(
            questionnaire->viewport()->rect().contains(InnerArea(focus, questionnaire->viewport())),
            qPrintable(focus->objectName()));
        // Scrolled no further than needed: the button's bottom edge at the view's bottom.
        if (focus->objectName() == u"Button1"_s)
            QCOMPARE(bar->value(), 776 + 25 - 580);
    }
    QCOMPARE(reached, expected);

    // An answered question is reached at its answer, an unanswered one at its first option,
    // backwards too.
    Choose(u"Rb3N"_s);
    Field(u"Edit4"_s)->setFocus(Qt::OtherFocusReason);
    QStringList backwards;
    for (int stop = 0; stop < 3; ++stop) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backwards << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(backwards, (QStringList{u"Rb3N"_s, u"Rb2Y"_s, u"Edit1"_s}));
    QCOMPARE(bar->value(), 14);
}

void MainWindowTest::everyControlShowsItsWholeTextAndFocusFrame()
{
    // Measured without the control's own width, so that a text or focus frame cut off by it
    // shows as one reaching past it.
    const auto unclipped = [](const QAbstractButton* button, QStyle::SubElement element) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.rect.setWidth(1000);
        return button->style()->subElementRect(element, &option, button);
    };

    for (const OptionQuestion& options : OptionQuestions) {
        const QRadioButton* first = Option(options.First());
        const QRadioButton* second = Option(options.Second());
        const QWidget* panel = first->parentWidget();
        const QString panelName = panel->objectName();
        // In place as the form was drawn; only the widths may have grown.
        const bool wide = panelName == u"Panel5"_s || panelName == u"Panel6"_s;
        const int firstX = panelName == u"Panel1"_s ? 0 : panelName == u"Panel4"_s ? 1 : 8;
        const int secondX = panelName == u"Panel1"_s   ? 46
                            : panelName == u"Panel4"_s ? 47
                            : wide                     ? 58
                                                       : 54;
        QCOMPARE(first->pos(), QPoint(firstX, 6));
        QCOMPARE(second->pos(), QPoint(secondX, 6));
        QVERIFY(first->width() >= 43);
        QVERIFY(second->width() >= (wide ? 103 : 52));

        for (const QRadioButton* option : {first, second}) {
            const QString name = option->objectName();
            QCOMPARE(option->height(), 17);
            const QRect focusFrame = unclipped(option, QStyle::SE_RadioButtonFocusRect);
            QVERIFY2(option->rect().contains(focusFrame),
                     qPrintable(u"%1: focus frame %2 px wide from %3, the option %4 px"_s.arg(name)
                                    .arg(focusFrame.width())
                                    .arg(focusFrame.x())
                                    .arg(option->width())));
            QVERIFY2(panel->rect().contains(option->geometry()), qPrintable(name));
        }
        QVERIFY2(!first->geometry().intersects(second->geometry()), qPrintable(panelName));
    }

    const auto* calculate = Find<QPushButton>(u"Button1"_s);
    QCOMPARE(calculate->geometry(), QRect(360, 776, 75, 25));
    const QRect contents = unclipped(calculate, QStyle::SE_PushButtonContents);
    QVERIFY(calculate->fontMetrics().horizontalAdvance(calculate->text()) <=
            calculate->width() - 2 * contents.x());

    for (const QLabel* label : m_form->findChildren<QLabel*>())
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));

    // Each field shows as many digits as it takes, inside its border.
    for (const NumberField& numberField : NumberFields) {
        const QLineEdit* field = Field(numberField.Name());
        const QString widest(field->maxLength(), u'8');
        QVERIFY2(field->fontMetrics().horizontalAdvance(widest) <= field->width() - 2,
                 qPrintable(numberField.Name()));
    }
}

void MainWindowTest::fieldsAndQuestionsHaveAccessibleNames()
{
    const QList<std::pair<QString, QString>> fieldLabels{
        {u"Edit1"_s, u"Label1"_s},  {u"Edit4"_s, u"Label5"_s}, {u"Edit5"_s, u"Label6"_s},
        {u"Edit61"_s, u"Label7"_s}, {u"Edit7"_s, u"Label9"_s}, {u"Edit8"_s, u"Label10"_s}};
    for (const auto& [field, label] : fieldLabels) {
        QCOMPARE(Field(field)->accessibleName(), Find<QLabel>(label)->text());
        QCOMPARE(Find<QLabel>(label)->buddy(), Field(field));
    }
    QCOMPARE(Field(u"Edit62"_s)->accessibleName(), u"(6) 甩了别人多少次？："_s);

    for (const OptionQuestion& options : OptionQuestions) {
        const QWidget* panel = Option(options.First())->parentWidget();
        const QString prefix = u"(%1) "_s.arg(options.number);
        QVERIFY2(panel->accessibleName().startsWith(prefix), qPrintable(panel->accessibleName()));
        QCOMPARE(Option(options.First())->accessibleDescription(), panel->accessibleName());
        QCOMPARE(Option(options.Second())->accessibleDescription(), panel->accessibleName());
    }
}

void MainWindowTest::questionsAreAnnouncedAsGroups()
{
    // A screen reader entering an option names the group it enters: the panel, as a group
    // named by the question, is the option's parent.
    for (const OptionQuestion& options : OptionQuestions) {
        QWidget* panel = Option(options.First())->parentWidget();
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(panel);
        QVERIFY(group != nullptr);
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), panel->accessibleName());
        for (const QString& name : {options.First(), options.Second()}) {
            QAccessibleInterface* option = QAccessible::queryAccessibleInterface(Option(name));
            QCOMPARE(option->role(), QAccessible::RadioButton);
            QCOMPARE(option->parent(), group);
        }
    }
}

void MainWindowTest::exitEndsTheProgram()
{
    // Exit straight after the window opened, while the companion page may still be loading.
    QTimer exit;
    exit.setSingleShot(true);
    connect(&exit, &QTimer::timeout, Find<QAction>(u"N2"_s), &QAction::trigger);
    exit.start(0);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    watchdog.start(60'000);

    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!m_form->isVisible());
}
