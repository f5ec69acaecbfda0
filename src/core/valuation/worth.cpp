// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "valuation/worth.h"

#include "conversion/conversion.h"

#include <array>
#include <string>

namespace valuation {

namespace {

// Two's-complement arithmetic done on unsigned values: a text longer than the window allows may
// overflow 32 bits, and that must wrap rather than be undefined.
std::int32_t Add(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t Sub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t Mul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Truncates toward zero like the built-in operator; the divisors here are positive constants, so
// the one overflowing case (lowest value divided by -1) cannot occur.
std::int32_t Div(std::int32_t a, std::int32_t b)
{
    return a / b;
}

bool IsBlank(const std::string& text)
{
    return conversion::Trim(text).empty();
}

// The option rules, in their order after the number rules: which button, and what it adds.
struct OptionRule
{
    bool Answers::*Button;
    std::int32_t Change;
};

constexpr std::array<OptionRule, 19> kOptionRules{{
    {&Answers::Rb9N, 100},   {&Answers::Rb10Y, -200}, {&Answers::Rb10N, 100},
    {&Answers::Rb11Y, -200}, {&Answers::Rb12Y, 300},  {&Answers::Rb13Y, 100},
    {&Answers::Rb14Y, 100},  {&Answers::Rb15Y, 100},  {&Answers::Rb16Y, 100},
    {&Answers::Rb17Y, 100},  {&Answers::Rb18Y, 100},  {&Answers::Rb19Y, 100},
    {&Answers::Rb20N, -200}, {&Answers::Rb21Y, -200}, {&Answers::Rb22Y, 100},
    {&Answers::Rb23Y, 200},  {&Answers::Rb24Y, 100},  {&Answers::Rb25Y, -200},
    {&Answers::Rb26Y, 100},
}};

} // namespace

std::int32_t CalculateWorth(const Answers& answers)
{
    std::int32_t worth = 1000;

    // Rule 1: height, blank-skipped.
    if (!IsBlank(answers.Edit1))
        worth = Add(worth, Mul(Sub(conversion::StrToInt(answers.Edit1), 170), 100));

    // Rules 2 and 3: dances, sings.
    if (answers.Rb2Y)
        worth = Add(worth, 100);
    if (answers.Rb3Y)
        worth = Add(worth, 100);

    // Rule 4: weight, blank-skipped. Above 70 only whole steps of 5 kg count; below 60 the weight
    // is divided by 5 before it is taken from 60.
    if (!IsBlank(answers.Edit4)) {
        const std::int32_t weight = conversion::StrToInt(answers.Edit4);
        if (weight > 70)
            worth = Sub(worth, Mul(Div(Sub(weight, 70), 5), 100));
        else if (weight < 60)
            worth = Sub(worth, Mul(Sub(60, Div(weight, 5)), 100));
    }

    // Rule 5: short-sightedness, always converted, so an emptied field is an error.
    {
        const std::int32_t degree = conversion::StrToInt(answers.Edit5);
        if (degree > 300)
            worth = Sub(worth, Mul(Div(Sub(degree, 300), 100), 100));
    }

    // Rules 6 and 7: being left costs, leaving pays; both blank-skipped.
    if (!IsBlank(answers.Edit61))
        worth = Sub(worth, Mul(conversion::StrToInt(answers.Edit61), 100));
    if (!IsBlank(answers.Edit62))
        worth = Add(worth, Mul(conversion::StrToInt(answers.Edit62), 100));

    // Rules 8 and 9: age and illnesses skip only an empty text; blanks alone are converted and
    // fail.
    if (!answers.Edit7.empty()) {
        const std::int32_t age = conversion::StrToInt(answers.Edit7);
        if (age > 25)
            worth = Sub(worth, Mul(Sub(age, 25), 100));
    }
    if (!answers.Edit8.empty())
        worth = Sub(worth, Mul(conversion::StrToInt(answers.Edit8), 100));

    // Rules 10 to 28.
    for (const OptionRule& rule : kOptionRules) {
        if (answers.*rule.Button)
            worth = Add(worth, rule.Change);
    }
    return worth;
}

} // namespace valuation
