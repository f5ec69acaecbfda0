// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_UNIT1_H
#define QUENZAL_UNIT1_H

#include "ui_Unit1.h"

#include <QFont>
#include <QMainWindow>

#include <cstdint>
#include <memory>

class DigitsOnlyFilter;
class OptionPairNavigation;
class QWidget;

// His worth in whole yuan, as the last calculation left it.
extern std::int32_t Worth;

// The main window: the questionnaire, the Calculate button, the companion pane and the menu.
// Its controls are reachable under their names in the form description (Edit1, Rb2Y, Button1,
// WebBrowser1, N2...).
class TForm1 final : public QMainWindow, public Ui::TForm1
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate();
    void Button1Click();
    void Rb2NClick();
    void N2Click();
    void N4Click();
    void Rb10NClick();

    // Reads the answers from the controls and leaves his worth in Worth.
    void CalculateWorth();

    // The font of the whole window, the companion pane's pages included.
    static QFont QuestionnaireFont();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void RunHandler(void (TForm1::*handler)());
    void BindHandlers();
    void FitControlsToText();
    void UseThemeTextColours();
    void PlaceOnScreen();
    void OpenAtFirstQuestion();
    void ScrollIntoView(QWidget* control);
    void ShowInformation(const QString& text);

    bool m_shown = false;
    // Event filters of the form's controls; as members they go before the controls do.
    std::unique_ptr<OptionPairNavigation> m_optionKeys;
    std::unique_ptr<DigitsOnlyFilter> m_digitsOnly;
};

#endif // QUENZAL_UNIT1_H
