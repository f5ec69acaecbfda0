// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "valuation/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The texts as UTF-8 bytes, so that the check does not depend on how the compiler reads its
// source: "经计算，你的男朋友价值：", "元。" and "如果他真是这样的人，那快分手吧！".
const std::string kLeadIn = "\xe7\xbb\x8f\xe8\xae\xa1\xe7\xae\x97\xef\xbc\x8c\xe4\xbd\xa0\xe7\x9a"
                            "\x84\xe7\x94\xb7\xe6\x9c\x8b\xe5\x8f\x8b\xe4\xbb\xb7\xe5\x80\xbc\xef"
                            "\xbc\x9a";
const std::string kClosing = "\xe5\x85\x83\xe3\x80\x82";
const std::string kAdvice = "\xe5\xa6\x82\xe6\x9e\x9c\xe4\xbb\x96\xe7\x9c\x9f\xe6\x98\xaf\xe8\xbf"
                            "\x99\xe6\xa0\xb7\xe7\x9a\x84\xe4\xba\xba\xef\xbc\x8c\xe9\x82\xa3\xe5"
                            "\xbf\xab\xe5\x88\x86\xe6\x89\x8b\xe5\x90\xa7\xef\xbc\x81";

struct ReportCase
{
    std::int32_t Worth;
    std::string Amount;
    bool Negative;
};

void PrintTo(const ReportCase& row, std::ostream* out)
{
    *out << row.Worth;
}

class Report : public testing::TestWithParam<ReportCase>
{};

TEST_P(Report, ComposesTextAndNegativePage)
{
    const ReportCase& row = GetParam();
    const valuation::ResultReport report = valuation::ComposeResultText(row.Worth);

    std::string expected = kLeadIn + row.Amount + kClosing;
    if (row.Negative)
        expected += "\r" + kAdvice;
    EXPECT_EQ(report.Text, expected);
    EXPECT_EQ(report.NegativePageDue, row.Negative);
    // The message box breaks the line on the carriage return alone.
    EXPECT_EQ(std::count(report.Text.begin(), report.Text.end(), '\n'), 0);
}

INSTANTIATE_TEST_SUITE_P(Worths, Report,
                         testing::ValuesIn(std::vector<ReportCase>{
                             {0, "0", false},
                             {-100, "-100", true},
                             {100, "100", false},
                             {2300, "2300", false},
                             {12000, "12000", false},
                             {std::numeric_limits<std::int32_t>::max(), "2147483647", false},
                             {std::numeric_limits<std::int32_t>::min(), "-2147483648", true},
                         }));

TEST(Report, SourceTextsMatchTheirBytes)
{
    // Guards the byte constants above against a typo: the same texts written as characters.
    EXPECT_EQ(valuation::ComposeResultText(-1).Text,
              std::string("经计算，你的男朋友价值：-1元。\r如果他真是这样的人，那快分手吧！"));
}

} // namespace
