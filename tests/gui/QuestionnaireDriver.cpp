// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "QuestionnaireDriver.h"

#include "MessageBoxReader.h"
#include "Unit1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

const QStringList NumberFields{u"Edit1"_s,  u"Edit4"_s, u"Edit5"_s, u"Edit61"_s,
                               u"Edit62"_s, u"Edit7"_s, u"Edit8"_s};

void ClearField(QLineEdit* field)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
}

void PasteInto(QLineEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

void ChooseOption(const TForm1& form, const QString& optionName)
{
    auto* option = FindControl<QRadioButton>(form, optionName);
    FindControl<QScrollArea>(form, u"ScrollBox1"_s)->ensureWidgetVisible(option);
    // On the round indicator, which every option has at its left.
    const int middle = option->height() / 2;
    QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(middle, middle));
}

void PressCalculate(const TForm1& form, SeenBox& seen)
{
    auto* button = FindControl<QPushButton>(form, u"Button1"_s);
    FindControl<QScrollArea>(form, u"ScrollBox1"_s)->ensureWidgetVisible(button);
    ReadNextBox(seen);
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList Answers(const TForm1& form)
{
    QStringList answers;
    for (const QString& name : NumberFields)
        answers << name + u'=' + FindControl<QLineEdit>(form, name)->text();
    for (const QRadioButton* option : form.findChildren<QRadioButton*>()) {
        if (option->isChecked())
            answers << option->objectName();
    }
    answers.sort();
    return answers;
}
