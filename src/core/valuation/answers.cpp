// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "valuation/answers.h"

#include <algorithm>
#include <utility>

namespace valuation {

bool SetFieldText(Answers& answers, std::string_view name, std::string text)
{
    const auto* const field = std::find_if(kNumberFields.begin(), kNumberFields.end(),
                                           [&](const NumberField& f) { return f.Name == name; });
    if (field == kNumberFields.end())
        return false;
    answers.*field->Text = std::move(text);
    return true;
}

bool CheckOption(Answers& answers, std::string_view name)
{
    const auto* const option = std::find_if(kOptionButtons.begin(), kOptionButtons.end(),
                                            [&](const OptionButton& o) { return o.Name == name; });
    if (option == kOptionButtons.end())
        return false;
    if (option->Checked != nullptr)
        answers.*option->Checked = true;
    return true;
}

} // namespace valuation
