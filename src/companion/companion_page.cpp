// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "companion/companion_page.h"

#include <algorithm>
#include <array>

#ifndef QUENZAL_SITE_BASE
#define QUENZAL_SITE_BASE "quenzal://site"
#endif

namespace companion {

const std::string_view SiteBase = QUENZAL_SITE_BASE;

namespace {

constexpr std::string_view kPagePath = "/soft/Velharo.aspx?T=B";

struct OptionPage
{
    std::string_view Button;
    ActionCode Page;
};

// The option buttons that move the pane; every other button leaves it alone.
constexpr std::array<OptionPage, 26> kOptionPages{{
    // Set Y.
    {"Rb3Y", ActionCode::Y},
    {"Rb9Y", ActionCode::Y},
    {"Rb9N", ActionCode::Y},
    {"Rb10Y", ActionCode::Y},
    {"Rb12Y", ActionCode::Y},
    {"Rb12N", ActionCode::Y},
    {"Rb15Y", ActionCode::Y},
    {"Rb15N", ActionCode::Y},
    {"Rb17Y", ActionCode::Y},
    {"Rb17N", ActionCode::Y},
    {"Rb20Y", ActionCode::Y},
    {"Rb20N", ActionCode::Y},
    // Set X.
    {"Rb10N", ActionCode::X},
    {"Rb11Y", ActionCode::X},
    {"Rb11N", ActionCode::X},
    {"Rb13Y", ActionCode::X},
    {"Rb14Y", ActionCode::X},
    {"Rb16Y", ActionCode::X},
    {"Rb18Y", ActionCode::X},
    {"Rb19Y", ActionCode::X},
    {"Rb21Y", ActionCode::X},
    {"Rb22Y", ActionCode::X},
    {"Rb23Y", ActionCode::X},
    {"Rb24Y", ActionCode::X},
    {"Rb25Y", ActionCode::X},
    {"Rb26Y", ActionCode::X},
}};

std::string_view CodeLetter(ActionCode code)
{
    switch (code) {
    case ActionCode::L:
        return "L";
    case ActionCode::Y:
        return "Y";
    case ActionCode::X:
        return "X";
    case ActionCode::None:
        break;
    }
    return {};
}

} // namespace

std::string CompanionPageAddress(ActionCode code)
{
    std::string address(SiteBase);
    address += kPagePath;
    const std::string_view letter = CodeLetter(code);
    if (!letter.empty()) {
        address += "&A=";
        address += letter;
    }
    return address;
}

std::optional<ActionCode> PageForOption(std::string_view optionButtonName)
{
    const auto* const found =
        std::find_if(kOptionPages.begin(), kOptionPages.end(),
                     [&](const OptionPage& entry) { return entry.Button == optionButtonName; });
    if (found == kOptionPages.end())
        return std::nullopt;
    return found->Page;
}

} // namespace companion
