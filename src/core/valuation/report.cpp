// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "valuation/report.h"

#include "conversion/conversion.h"

#include <string_view>

namespace valuation {

namespace {

constexpr std::string_view kLeadIn = "经计算，你的男朋友价值：";
constexpr std::string_view kClosing = "元。";
// A lone carriage return, as the message box expects, with no line feed.
constexpr std::string_view kLineBreak = "\r";
constexpr std::string_view kAdvice = "如果他真是这样的人，那快分手吧！";

} // namespace

ResultReport ComposeResultText(std::int32_t worth)
{
    ResultReport report{std::string(kLeadIn), false};
    report.Text += conversion::IntToStr(worth);
    report.Text += kClosing;
    if (worth < 0) {
        report.Text += kLineBreak;
        report.Text += kAdvice;
        report.NegativePageDue = true;
    }
    return report;
}

} // namespace valuation
