// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_VALUATION_WORTH_H
#define QUENZAL_VALUATION_WORTH_H

// The worth rules: from the questionnaire's answers to his worth in whole yuan.

#include <cstdint>
#include <string>

namespace valuation {

// The answers the rules read, named after the window's controls. The texts are the fields' raw
// texts (not trimmed); the defaults are the window's initial state.
struct Answers
{
    std::string Edit1;        // height in centimetres
    std::string Edit4;        // weight in kilograms
    std::string Edit5 = "0";  // degree of short-sightedness
    std::string Edit61 = "0"; // times he was left by a partner
    std::string Edit62 = "0"; // times he left a partner
    std::string Edit7;        // age in years
    std::string Edit8 = "0";  // number of illnesses

    bool Rb2Y = false;
    bool Rb3Y = false;
    bool Rb9N = false;
    bool Rb10Y = false;
    bool Rb10N = false;
    bool Rb11Y = false;
    bool Rb12Y = false;
    bool Rb13Y = false;
    bool Rb14Y = false;
    bool Rb15Y = false;
    bool Rb16Y = false;
    bool Rb17Y = false;
    bool Rb18Y = false;
    bool Rb19Y = false;
    bool Rb20N = false;
    bool Rb21Y = false;
    bool Rb22Y = false;
    bool Rb23Y = false;
    bool Rb24Y = false;
    bool Rb25Y = false;
    bool Rb26Y = false;
};

// Applies the 28 rules in order, starting from 1000. Throws conversion::EConvertError from the
// first rule whose field must be converted and holds no valid integer. Arithmetic is 32-bit and
// wraps on overflow, which only texts longer than the window's fields allow can cause.
std::int32_t CalculateWorth(const Answers& answers);

} // namespace valuation

#endif // QUENZAL_VALUATION_WORTH_H
