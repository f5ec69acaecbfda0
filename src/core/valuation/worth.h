// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_VALUATION_WORTH_H
#define QUENZAL_VALUATION_WORTH_H

// The worth rules: from the questionnaire's answers to his worth in whole yuan.

#include "valuation/answers.h"

#include <cstdint>

namespace valuation {

// Applies the 28 rules in order, starting from 1000. Throws conversion::EConvertError from the
// first rule whose field must be converted and holds no valid integer. Arithmetic is 32-bit and
// wraps on overflow, which only texts longer than the window's fields allow can cause.
std::int32_t CalculateWorth(const Answers& answers);

} // namespace valuation

#endif // QUENZAL_VALUATION_WORTH_H
