// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_COMPANION_COMPANION_PAGE_H
#define QUENZAL_COMPANION_COMPANION_PAGE_H

// Which companion page the browser pane shows: the page addresses, how an address is read back
// into its page, and which option buttons send the pane to which page.

#include <optional>
#include <span>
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

// The scheme and host of the companion site. The site ships inside the program, which serves it
// itself.
inline constexpr std::string_view SiteBase = "quenzal://site";
// Its scheme: an address under any other is not the site's.
inline constexpr std::string_view SiteScheme = SiteBase.substr(0, SiteBase.find(':'));

// The page's address on the site.
std::string CompanionPageAddress(ActionCode code);

// One item of an address's query, percent-decoded.
struct QueryItem
{
    std::string_view Key;
    std::string_view Value;
};

// The page that an address with this (decoded) path and query shows, whatever its scheme and
// host, or nullopt when it is no page of the site. The path is compared without regard to ASCII
// case, as the publisher's server compared it; the query must be exactly the one that
// CompanionPageAddress writes.
std::optional<ActionCode> PageAt(std::string_view path, std::span<const QueryItem> query);

// The page at an address of the site given from its path on ("/soft/Velharo.aspx?T=B&A=%58"),
// whatever its scheme and host, read as the publisher's server read it: the path and each key
// and value of the query percent-decoded, a "%" without two hexadecimal digits kept as it is and
// "+" not taken for a blank; a fragment is ignored. Nullopt when it is no page of the site.
std::optional<ActionCode> PageAtAddress(std::string_view pathAndQuery);

// The page that checking the named option button sends the pane to, or nullopt when checking it
// leaves the pane alone (also for any name that is not an option button).
std::optional<ActionCode> PageForOption(std::string_view optionButtonName);

// The file of the companion site that holds a page, or the "not found" page for nullopt: the one
// table for everything that serves the site (the pane's renderer, the web site).
std::string_view PageFile(std::optional<ActionCode> page);

} // namespace companion

#endif // QUENZAL_COMPANION_COMPANION_PAGE_H
