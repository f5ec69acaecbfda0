// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The native core's answers for the web tests, which compare the page with them.
//
//   quenzal_web_oracle            reads questionnaires, one a line: the texts of Edit1, Edit4,
//                                 Edit5, Edit61, Edit62, Edit7 and Edit8 in hexadecimal UTF-8,
//                                 then the names of the checked option buttons, all parted by
//                                 tabs; writes for each "info" or "error", the box's text in
//                                 hexadecimal and the page the pane goes to ("-" for none)
//   quenzal_web_oracle pages      reads option buttons' names, one a line, and writes each name
//                                 and its page ("-" for none)
//
// The answers are mapped from the names here, not by the page's binding, so that a slip in the
// binding's table shows as a difference.

#include "app/texts.h"
#include "companion/companion_page.h"
#include "conversion/conversion.h"
#include "valuation/report.h"
#include "valuation/worth.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string FromHex(const std::string& hex)
{
    std::string text;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return text;
}

std::string ToHex(const std::string& text)
{
    std::string hex;
    char digits[3];
    for (const char c : text) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
        hex += digits;
    }
    return hex;
}

std::string PageName(std::optional<companion::ActionCode> page)
{
    return page ? std::string(companion::PageFile(page)) : "-";
}

void Check(valuation::Answers& answers, const std::string& name)
{
    bool* const flags[][2] = {
        // Question 2 to 26: the first option, the second; null where no rule reads it.
        {&answers.Rb2Y, nullptr},  {&answers.Rb3Y, nullptr},  {nullptr, nullptr},
        {nullptr, nullptr},        {nullptr, nullptr},        {nullptr, nullptr},
        {nullptr, nullptr},        {nullptr, &answers.Rb9N},  {&answers.Rb10Y, &answers.Rb10N},
        {&answers.Rb11Y, nullptr}, {&answers.Rb12Y, nullptr}, {&answers.Rb13Y, nullptr},
        {&answers.Rb14Y, nullptr}, {&answers.Rb15Y, nullptr}, {&answers.Rb16Y, nullptr},
        {&answers.Rb17Y, nullptr}, {&answers.Rb18Y, nullptr}, {&answers.Rb19Y, nullptr},
        {nullptr, &answers.Rb20N}, {&answers.Rb21Y, nullptr}, {&answers.Rb22Y, nullptr},
        {&answers.Rb23Y, nullptr}, {&answers.Rb24Y, nullptr}, {&answers.Rb25Y, nullptr},
        {&answers.Rb26Y, nullptr},
    };
    const int question = std::stoi(name.substr(2));
    bool* const flag = flags[question - 2][name.back() == 'Y' ? 0 : 1];
    if (flag != nullptr)
        *flag = true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "pages") {
        std::string name;
        while (std::getline(std::cin, name))
            std::cout << name << '\t' << PageName(companion::PageForOption(name)) << '\n';
        return 0;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream items(line);
        std::vector<std::string> texts(7);
        for (std::string& text : texts) {
            std::getline(items, text, '\t');
            text = FromHex(text);
        }
        valuation::Answers answers;
        answers.Edit1 = texts[0];
        answers.Edit4 = texts[1];
        answers.Edit5 = texts[2];
        answers.Edit61 = texts[3];
        answers.Edit62 = texts[4];
        answers.Edit7 = texts[5];
        answers.Edit8 = texts[6];
        std::string name;
        while (std::getline(items, name, '\t')) {
            if (!name.empty())
                Check(answers, name);
        }
        try {
            const valuation::ResultReport report =
                valuation::ComposeResultText(valuation::CalculateWorth(answers));
            std::cout << "info\t" << ToHex(report.Text) << '\t'
                      << PageName(report.NegativePageDue ? std::optional(companion::ActionCode::L)
                                                         : std::nullopt)
                      << '\n';
        } catch (const conversion::EConvertError& error) {
            std::cout << "error\t" << ToHex(app::ErrorBoxText(error.Message())) << "\t-\n";
        }
    }
    return 0;
}
