// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "companion/companion_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using companion::ActionCode;

TEST(CompanionPage, SiteScheme)
{
    // The base ends without a slash. The round-trip test below cuts exactly this many characters
    // off an address, and what remains must start with the "/" of the path.
    EXPECT_EQ(companion::SiteBase, "quenzal://site");
    EXPECT_EQ(companion::SiteScheme, "quenzal");
}

// The start page is the address with the item T=B alone. The other codes append a second item A
// with their letter, so None must not write an empty "&A=", which the reading side refuses.
TEST(CompanionPage, Addresses)
{
    EXPECT_EQ(companion::CompanionPageAddress(ActionCode::None),
              "quenzal://site/soft/Velharo.aspx?T=B");
    EXPECT_EQ(companion::CompanionPageAddress(ActionCode::L),
              "quenzal://site/soft/Velharo.aspx?T=B&A=L");
    EXPECT_EQ(companion::CompanionPageAddress(ActionCode::Y),
              "quenzal://site/soft/Velharo.aspx?T=B&A=Y");
    EXPECT_EQ(companion::CompanionPageAddress(ActionCode::X),
              "quenzal://site/soft/Velharo.aspx?T=B&A=X");
}

// One row for PageAt, which takes the path and the query already split into decoded items. The
// encoded form has its own rows further down.
struct AddressCase
{
    std::string Name;
    std::string Path;
    // The order of the items is part of the case: the same two items are a page as T, A and no
    // page as A, T.
    std::vector<companion::QueryItem> Query;
    // An empty optional means that the address is no page. That differs from ActionCode::None,
    // which is the start page.
    std::optional<ActionCode> Page;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of the bytes of the struct.
void PrintTo(const AddressCase& row, std::ostream* out)
{
    *out << row.Name;
}

// Despite its name this fixture drives PageAt, with split items. The function PageAtAddress is
// tested through PageAtEncodedAddress.
class PageAtAddress : public testing::TestWithParam<AddressCase>
{};

TEST_P(PageAtAddress, Reads)
{
    EXPECT_EQ(companion::PageAt(GetParam().Path, GetParam().Query), GetParam().Page);
}

const std::string kPath = "/soft/Velharo.aspx";

// The rows fix how strict the match is. Letter case is ignored in the path alone, while keys and
// values must match exactly. The first item must be T=B, and a second one, if there is one, must
// be A with one of the letters L, Y or X. A further item makes the address no page, even when the
// first two are right.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PageAtAddress,
    testing::ValuesIn(std::vector<AddressCase>{
        {"start", kPath, {{"T", "B"}}, ActionCode::None},
        {"L", kPath, {{"T", "B"}, {"A", "L"}}, ActionCode::L},
        {"Y", kPath, {{"T", "B"}, {"A", "Y"}}, ActionCode::Y},
        {"X", kPath, {{"T", "B"}, {"A", "X"}}, ActionCode::X},
        {"path in other case", "/SOFT/velharo.ASPX", {{"T", "B"}}, ActionCode::None},
        {"other path", "/soft/Velharo.asp", {{"T", "B"}}, std::nullopt},
        {"path with more", "/soft/Velharo.aspx/", {{"T", "B"}}, std::nullopt},
        {"site root", "/", {}, std::nullopt},
        {"no query", kPath, {}, std::nullopt},
        {"T in lower case", kPath, {{"t", "B"}}, std::nullopt},
        {"T=b", kPath, {{"T", "b"}}, std::nullopt},
        {"T not first", kPath, {{"A", "L"}, {"T", "B"}}, std::nullopt},
        {"unknown action", kPath, {{"T", "B"}, {"A", "Z"}}, std::nullopt},
        {"action in lower case", kPath, {{"T", "B"}, {"A", "l"}}, std::nullopt},
        {"empty action", kPath, {{"T", "B"}, {"A", ""}}, std::nullopt},
        {"two letters", kPath, {{"T", "B"}, {"A", "LY"}}, std::nullopt},
        {"other second key", kPath, {{"T", "B"}, {"B", "L"}}, std::nullopt},
        {"a third key", kPath, {{"T", "B"}, {"A", "L"}, {"Z", "1"}}, std::nullopt},
    }));

// What the window writes, the pane reads back as the same page.
TEST(CompanionPage, EveryAddressReadsBackAsItsPage)
{
    // The codes are listed by hand, so a new ActionCode is covered only once it is added here.
    for (const ActionCode code : {ActionCode::None, ActionCode::L, ActionCode::Y, ActionCode::X}) {
        const std::string address = companion::CompanionPageAddress(code);
        EXPECT_EQ(companion::PageAtAddress(address.substr(companion::SiteBase.size())), code)
            << address;
    }
}

// Addresses as a browser sends them, still encoded: the window's pane and the web site read
// them through the same function.
struct EncodedCase
{
    // Path, query and fragment in one string, without scheme and host, and with the percent
    // escapes still in it.
    std::string Address;
    std::optional<ActionCode> Page;
};

// PrintToString quotes and escapes the text, so the row with the empty address is visible in a
// failure too.
void PrintTo(const EncodedCase& row, std::ostream* out)
{
    *out << testing::PrintToString(row.Address);
}

class PageAtEncodedAddress : public testing::TestWithParam<EncodedCase>
{};

TEST_P(PageAtEncodedAddress, Reads)
{
    EXPECT_EQ(companion::PageAtAddress(GetParam().Address), GetParam().Page);
}

// The rows pin down the order of the steps: the text is split at "#", "?", "&" and "=" first, and
// the pieces are decoded afterwards. So "%41=%4C" becomes A=L and gives page L, but in "T%3DB" the
// encoded "=" separates nothing and no key T is found. Decoding first would turn both that row and
// "X%26Z=1" into different items. In "#?T=B" the "?" belongs to the fragment, which leaves the
// address without a query.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PageAtEncodedAddress,
    testing::ValuesIn(std::vector<EncodedCase>{
        {"/soft/Velharo.aspx?T=B", ActionCode::None},
        {"/soft/velharo.ASPX?T=B&A=%59", ActionCode::Y},
        {"/soft/Velharo.aspx?%54=%42&%41=%6c", std::nullopt}, // "l": letters keep their case
        {"/soft/Velharo.aspx?%54=%42&%41=%4C", ActionCode::L},
        {"/%73oft/Velharo.aspx?T=B&A=X", ActionCode::X},
        {"/soft%2FVelharo.aspx?T=B", ActionCode::None},
        {"/soft/Velharo.aspx?T=B&A=X#top", ActionCode::X},
        {"/soft/Velharo.aspx#?T=B", std::nullopt},
        {"/soft/Velharo.aspx?T=B&&A=X&", ActionCode::X}, // empty items are no items
        {"/soft/Velharo.aspx?T=B&A", std::nullopt},
        {"/soft/Velharo.aspx?T=B&A=X%26Z=1", std::nullopt}, // an encoded "&" stays in the value
        {"/soft/Velharo.aspx?T%3DB", std::nullopt},
        {"/soft/Velharo.aspx?T=B&A=%", std::nullopt}, // a "%" without digits stays as it is
        {"/soft/Velharo.aspx?T=B&A=%5", std::nullopt},
        {"/soft/Velharo.aspx?T=B&A=%zz", std::nullopt},
        {"/soft/Velharo.aspx?T=+B", std::nullopt}, // "+" is no blank, and blanks would not match
        {"/soft/Velharo.aspx", std::nullopt},
        {"", std::nullopt},
        {"?T=B", std::nullopt},
    }));

// One option button and the page its click leads to. An empty Page means that the pane keeps what
// it shows, not that a "not found" page is due.
struct ButtonCase
{
    std::string Button;
    std::optional<ActionCode> Page;
};

void PrintTo(const ButtonCase& row, std::ostream* out)
{
    *out << testing::PrintToString(row.Button);
}

class OptionPage : public testing::TestWithParam<ButtonCase>
{};

TEST_P(OptionPage, Maps)
{
    EXPECT_EQ(companion::PageForOption(GetParam().Button), GetParam().Page);
}

// Gives the empty optional a readable name in the tables below, where it stands for "leave the
// pane as it is".
constexpr std::nullopt_t kNoChange = std::nullopt;

// The page does not follow from the Y or N at the end of the name: Rb9Y and Rb9N both lead to Y,
// Rb10Y leads to Y but Rb10N to X, and Rb2 changes nothing either way. Each button therefore has
// its own row, and no rule should be put in place of the table. No button leads to the start page
// or to L.
INSTANTIATE_TEST_SUITE_P(
    Buttons, OptionPage,
    testing::ValuesIn(std::vector<ButtonCase>{
        {"Rb2Y", kNoChange},      {"Rb2N", kNoChange},      {"Rb3Y", ActionCode::Y},
        {"Rb3N", kNoChange},      {"Rb9Y", ActionCode::Y},  {"Rb9N", ActionCode::Y},
        {"Rb10Y", ActionCode::Y}, {"Rb10N", ActionCode::X}, {"Rb11Y", ActionCode::X},
        {"Rb11N", ActionCode::X}, {"Rb12Y", ActionCode::Y}, {"Rb12N", ActionCode::Y},
        {"Rb13Y", ActionCode::X}, {"Rb13N", kNoChange},     {"Rb14Y", ActionCode::X},
        {"Rb14N", kNoChange},     {"Rb15Y", ActionCode::Y}, {"Rb15N", ActionCode::Y},
        {"Rb16Y", ActionCode::X}, {"Rb16N", kNoChange},     {"Rb17Y", ActionCode::Y},
        {"Rb17N", ActionCode::Y}, {"Rb18Y", ActionCode::X}, {"Rb18N", kNoChange},
        {"Rb19Y", ActionCode::X}, {"Rb19N", kNoChange},     {"Rb20Y", ActionCode::Y},
        {"Rb20N", ActionCode::Y}, {"Rb21Y", ActionCode::X}, {"Rb21N", kNoChange},
        {"Rb22Y", ActionCode::X}, {"Rb22N", kNoChange},     {"Rb23Y", ActionCode::X},
        {"Rb23N", kNoChange},     {"Rb24Y", ActionCode::X}, {"Rb24N", kNoChange},
        {"Rb25Y", ActionCode::X}, {"Rb25N", kNoChange},     {"Rb26Y", ActionCode::X},
        {"Rb26N", kNoChange},
    }));

// Names are matched exactly; anything else leaves the pane alone.
INSTANTIATE_TEST_SUITE_P(NotButtons, OptionPage,
                         testing::ValuesIn(std::vector<ButtonCase>{
                             {"", kNoChange},
                             {"Rb3", kNoChange},
                             {"rb3y", kNoChange},
                             {"RB3Y", kNoChange},
                             {"Rb3Y ", kNoChange},
                             {" Rb3Y", kNoChange},
                             {"Rb3YY", kNoChange},
                             {"Rb1Y", kNoChange},
                             {"Rb27Y", kNoChange},
                             {"Rb03Y", kNoChange},
                             {"Edit1", kNoChange},
                             {"Button1", kNoChange},
                         }));

} // namespace

namespace {

// Every page has a file of its own, and an address that is no page shows the "not found" one.
TEST(CompanionPage, PageFiles)
{
    EXPECT_EQ(companion::PageFile(ActionCode::None), "start.html");
    EXPECT_EQ(companion::PageFile(ActionCode::L), "l.html");
    EXPECT_EQ(companion::PageFile(ActionCode::Y), "y.html");
    EXPECT_EQ(companion::PageFile(ActionCode::X), "x.html");
    // The empty optional is accepted as an argument, so the result of PageAt or PageAtAddress can
    // be passed on without a check.
    EXPECT_EQ(companion::PageFile(std::nullopt), "notfound.html");
}

} // namespace
