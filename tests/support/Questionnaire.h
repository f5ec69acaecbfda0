// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_TESTS_GUI_QUESTIONNAIRE_H
#define QUENZAL_TESTS_GUI_QUESTIONNAIRE_H

// The questionnaire as the tests know it, written down once: its seven number fields and the
// questions answered by a pair of options.

#include "valuation/answers.h"

#include <QString>

#include <array>
#include <string_view>

struct NumberField
{
    const char16_t* name;
    const char* meaning; // a row name for data-driven tests
    int limit;           // the most characters the field takes
    const char16_t* initialText;

    QString Name() const { return QString::fromUtf16(name); }
    QString InitialText() const { return QString::fromUtf16(initialText); }
};

// In the order of the questions.
inline constexpr std::array<NumberField, 7> NumberFields{{
    {u"Edit1", "height", 3, u""},
    {u"Edit4", "weight", 3, u""},
    {u"Edit5", "short-sightedness", 4, u"0"},
    {u"Edit61", "times left by a partner", 2, u"0"},
    {u"Edit62", "times he left a partner", 3, u"0"},
    {u"Edit7", "age", 2, u""},
    {u"Edit8", "illnesses", 2, u"0"},
}};

// A question answered by a pair of options, Rb<number>Y and Rb<number>N.
struct OptionQuestion
{
    int number;

    QString First() const { return QStringLiteral("Rb%1Y").arg(number); }
    QString Second() const { return QStringLiteral("Rb%1N").arg(number); }
};

// The option questions in the form's order, read off the core's answer table, which the core's
// tests hold against the form itself.
inline constexpr auto OptionQuestions = [] {
    std::array<OptionQuestion, valuation::kOptionButtons.size() / 2> questions{};
    for (std::size_t index = 0; index < questions.size(); ++index) {
        const std::string_view name = valuation::kOptionButtons.at(2 * index).Name;
        int number = 0;
        for (const char digit : name.substr(2, name.size() - 3))
            number = number * 10 + (digit - '0');
        questions.at(index).number = number;
    }
    return questions;
}();

#endif // QUENZAL_TESTS_GUI_QUESTIONNAIRE_H
