// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "companion/companion_page.h"

#include "conversion/conversion.h"

#include <algorithm>
#include <array>
#include <vector>

namespace companion {

namespace {

// The questionnaire's page: a fixed key T=B, then the optional action code under key A.
constexpr std::string_view kPagePath = "/soft/Velharo.aspx";
constexpr QueryItem kPageKey{"T", "B"};
constexpr std::string_view kActionKey = "A";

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

std::optional<ActionCode> CodeForLetter(std::string_view letter)
{
    for (const ActionCode code : {ActionCode::L, ActionCode::Y, ActionCode::X}) {
        if (CodeLetter(code) == letter)
            return code;
    }
    return std::nullopt;
}

bool EqualIgnoringAsciiCase(std::string_view left, std::string_view right)
{
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

std::string PercentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool escape = text[i] == '%' && i + 2 < text.size();
        const int high = escape ? conversion::HexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? conversion::HexDigitValue(text[i + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

} // namespace

std::string CompanionPageAddress(ActionCode code)
{
    std::string address(SiteBase);
    address += kPagePath;
    address += '?';
    address += kPageKey.Key;
    address += '=';
    address += kPageKey.Value;
    const std::string_view letter = CodeLetter(code);
    if (!letter.empty()) {
        address += '&';
        address += kActionKey;
        address += '=';
        address += letter;
    }
    return address;
}

std::optional<ActionCode> PageAt(std::string_view path, std::span<const QueryItem> query)
{
    if (!EqualIgnoringAsciiCase(path, kPagePath) || query.empty() || query.size() > 2)
        return std::nullopt;
    if (query[0].Key != kPageKey.Key || query[0].Value != kPageKey.Value)
        return std::nullopt;
    if (query.size() == 1)
        return ActionCode::None;
    if (query[1].Key != kActionKey)
        return std::nullopt;
    return CodeForLetter(query[1].Value);
}

std::optional<ActionCode> PageAtAddress(std::string_view pathAndQuery)
{
    const std::string_view address = pathAndQuery.substr(0, pathAndQuery.find('#'));
    const std::size_t mark = address.find('?');
    const std::string path = PercentDecoded(address.substr(0, mark));
    // Keys and values decoded apart, so that an encoded "&" or "=" stays part of its text.
    std::vector<std::string> texts;
    if (mark != std::string_view::npos) {
        std::string_view query = address.substr(mark + 1);
        while (!query.empty()) {
            const std::size_t end = query.find('&');
            const std::string_view item = query.substr(0, end);
            if (!item.empty()) {
                const std::size_t equals = item.find('=');
                texts.push_back(PercentDecoded(item.substr(0, equals)));
                texts.push_back(equals == std::string_view::npos
                                    ? std::string()
                                    : PercentDecoded(item.substr(equals + 1)));
            }
            query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        }
    }
    std::vector<QueryItem> items;
    items.reserve(texts.size() / 2);
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
        items.push_back({texts[i], texts[i + 1]});
    return PageAt(path, items);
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

std::string_view PageFile(std::optional<ActionCode> page)
{
    if (!page)
        return "notfound.html";
    switch (*page) {
    case ActionCode::None:
        break;
    case ActionCode::L:
        return "l.html";
    case ActionCode::Y:
        return "y.html";
    case ActionCode::X:
        return "x.html";
    }
    return "start.html";
}

} // namespace companion
