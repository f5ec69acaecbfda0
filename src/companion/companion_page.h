// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_COMPANION_COMPANION_PAGE_H
#define QUENZAL_COMPANION_COMPANION_PAGE_H

// Which companion page the browser pane shows: the page addresses, and which option buttons
// send the pane to which page.

#include <optional>
#include <string>
#include <string_view>

namespace companion {

enum class ActionCode
{
    None, // the start page
    L,    // a negative worth was computed
    Y,    // an answer of set Y was chosen
    X,    // an answer of set X was chosen
};

// The scheme and host of the companion site, fixed at build time.
extern const std::string_view SiteBase;

std::string CompanionPageAddress(ActionCode code);

// The page that checking the named option button sends the pane to, or nullopt when checking it
// leaves the pane alone (also for any name that is not an option button).
std::optional<ActionCode> PageForOption(std::string_view optionButtonName);

} // namespace companion

#endif // QUENZAL_COMPANION_COMPANION_PAGE_H
