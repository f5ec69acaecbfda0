// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The native core's answers for the web tests, which compare the page with them.
//
//   quenzal_web_oracle            reads questionnaires, one a line: for each number field its
//                                 name, "=" and its text in hexadecimal UTF-8, then the names of
//                                 the checked option buttons, all parted by tabs; writes for each
//                                 "info" or "error", the box's text in hexadecimal and the page
//                                 the pane goes to ("-" for none)
//   quenzal_web_oracle pages      reads option buttons' names, one a line, and writes each name
//                                 and its page ("-" for none)
//
// The answers are given by name through the core's answer table, as the page's binding gives
// them; that the table matches the form and the rules is for the core's tests to show. What a
// difference shows here is the page's and the binding's own: an answer the page gathered wrongly
// or under another name, or what the binding makes of the names. The binding ignores a name it
// does not know, as the window would; this refuses it, and a questionnaire that does not give
// every number field once.

#include "app/texts.h"
#include "companion/companion_page.h"
#include "conversion/conversion.h"
#include "valuation/answers.h"
#include "valuation/report.h"
#include "valuation/worth.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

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

[[noreturn]] void Refuse(const std::string& what)
{
    std::cerr << "quenzal_web_oracle: " << what << '\n';
    std::exit(2);
}

// One questionnaire's line, every name checked against the answer table.
valuation::Answers Read(const std::string& line)
{
    const auto& fields = valuation::kNumberFields;
    valuation::Answers answers;
    std::array<bool, fields.size()> given{};
    std::istringstream items(line);
    std::string item;
    while (std::getline(items, item, '\t')) {
        const std::size_t equals = item.find('=');
        const std::string name = item.substr(0, equals);
        if (equals == std::string::npos) {
            if (!name.empty() && !valuation::CheckOption(answers, name))
                Refuse("no option button is named '" + name + "'");
            continue;
        }
        const auto* const field = std::find_if(fields.begin(), fields.end(),
                                               [&](const auto& f) { return f.Name == name; });
        if (field == fields.end())
            Refuse("no number field is named '" + name + "'");
        const auto index = static_cast<std::size_t>(field - fields.begin());
        if (given.at(index))
            Refuse("the number field " + name + " is given twice");
        given.at(index) = true;
        answers.*field->Text = FromHex(item.substr(equals + 1));
    }
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (!given.at(index))
            Refuse("no text for the number field " + std::string(fields.at(index).Name));
    }
    return answers;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "pages") {
        std::string name;
        while (std::getline(std::cin, name)) {
            if (valuation::Answers unused; !valuation::CheckOption(unused, name))
                Refuse("no option button is named '" + name + "'");
            std::cout << name << '\t' << PageName(companion::PageForOption(name)) << '\n';
        }
        return 0;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        const valuation::Answers answers = Read(line);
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
