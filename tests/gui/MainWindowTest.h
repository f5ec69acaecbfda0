// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_TESTS_GUI_MAINWINDOWTEST_H
#define QUENZAL_TESTS_GUI_MAINWINDOWTEST_H

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLineEdit;
class QRadioButton;
class QSignalSpy;
class TForm1;
struct SeenBox;

// The main window driven as a user drives it. Every test gets a fresh window, shown.
class MainWindowTest final : public QObject
{
    Q_OBJECT

public:
    MainWindowTest();
    ~MainWindowTest() override;

private slots:
    void init();
    void cleanup();

    void startState();
    void numberFieldsStartWithTheirTextAndLimit_data();
    void numberFieldsStartWithTheirTextAndLimit();
    void typingPutsOnlyDigitsIn_data();
    void typingPutsOnlyDigitsIn();
    void editingKeysAndShortcutsStillWork();
    void inputMethodCommitsOnlyDigits();
    void enterInAFieldDoesNotCalculate();
    void keysOnCalculateCalculate_data();
    void keysOnCalculateCalculate();
    void pasteIsCutToTheLimit_data();
    void pasteIsCutToTheLimit();
    void conversionErrorKeepsEveryAnswer_data();
    void conversionErrorKeepsEveryAnswer();

    void checkingOneOptionUnchecksOnlyItsPartner_data();
    void checkingOneOptionUnchecksOnlyItsPartner();
    void optionSendsThePaneToItsPage_data();
    void optionSendsThePaneToItsPage();
    void switchingAnswersFiresTheNewlyCheckedOption();
    void keyboardAnswersAQuestion();

    void worthFromTheAnswers_data();
    void worthFromTheAnswers();
    void negativeWorthShowsItsPageBeforeTheBox();
    void zeroWorthLeavesThePaneAlone();
    void calculateTwiceGivesTheSameReport();
    void about();
    void menuLettersOpenTheirMenus();

    void windowGeometry();
    void firstFrameAlreadyShowsTheFirstQuestion();
    void tabReachesEveryQuestion();
    void everyControlShowsItsWholeTextAndFocusFrame();
    void fieldsAndQuestionsHaveAccessibleNames();
    void questionsAreAnnouncedAsGroups();

    // Last: it ends the application's event loop.
    void exitEndsTheProgram();

private:
    template <typename Control>
    Control* Find(const QString& name) const;
    QLineEdit* Field(const QString& name) const;
    QRadioButton* Option(const QString& name) const;

    void ActivateWindow();
    void Clear(QLineEdit* field);
    void Paste(QLineEdit* field, const QString& text);
    void Choose(const QString& optionName);
    void Calculate(SeenBox& seen);
    QStringList PagesRequested() const;

    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<QSignalSpy> m_pages;
};

#endif // QUENZAL_TESTS_GUI_MAINWINDOWTEST_H
