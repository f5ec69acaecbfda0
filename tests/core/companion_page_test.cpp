// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "companion/companion_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using companion::ActionCode;

TEST(CompanionPage, SiteBaseIsTheConfiguredOne)
{
    EXPECT_EQ(companion::SiteBase, QUENZAL_EXPECTED_SITE_BASE);
}

TEST(CompanionPage, Addresses)
{
    const std::string base(companion::SiteBase);
    EXPECT_EQ(companion::CompanionPageAddress(ActionCode::None), base + "/soft/Velharo.aspx?T=B");
    EXPECT_EQ(companion::CompanionPageAddress(ActionCode::L), base + "/soft/Velharo.aspx?T=B&A=L");
    EXPECT_EQ(companion::CompanionPageAddress(ActionCode::Y), base + "/soft/Velharo.aspx?T=B&A=Y");
    EXPECT_EQ(companion::CompanionPageAddress(ActionCode::X), base + "/soft/Velharo.aspx?T=B&A=X");
}

struct OptionCase
{
    std::string Button;
    std::optional<ActionCode> Page;
};

void PrintTo(const OptionCase& row, std::ostream* out)
{
    *out << testing::PrintToString(row.Button);
}

class OptionPage : public testing::TestWithParam<OptionCase>
{};

TEST_P(OptionPage, Maps)
{
    EXPECT_EQ(companion::PageForOption(GetParam().Button), GetParam().Page);
}

constexpr std::nullopt_t kNoChange = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Buttons, OptionPage,
    testing::ValuesIn(std::vector<OptionCase>{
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
                         testing::ValuesIn(std::vector<OptionCase>{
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
