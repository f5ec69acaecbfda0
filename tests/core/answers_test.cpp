// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "valuation/answers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using valuation::Answers;

// The names of the form's controls of one class, in the form's order, one a line (QUENZAL_FORM is
// the form description, Unit1.ui). Lines, so that a failure shows the difference line by line.
std::string FormControls(const std::string& className)
{
    std::ifstream file(QUENZAL_FORM);
    EXPECT_TRUE(file.is_open()) << QUENZAL_FORM;
    std::ostringstream text;
    text << file.rdbuf();
    const std::string form = text.str();
    const std::regex widget("<widget class=\"" + className + "\" name=\"([^\"]+)\"");
    std::string names;
    for (auto match = std::sregex_iterator(form.begin(), form.end(), widget);
         match != std::sregex_iterator(); ++match)
        names += (*match)[1].str() + '\n';
    return names;
}

template <typename Entry, std::size_t Size>
std::string TableNames(const std::array<Entry, Size>& table)
{
    std::string names;
    for (const Entry& entry : table)
        names += std::string(entry.Name) + '\n';
    return names;
}

// Every number field and option button of the form is in the table once, and nothing else is,
// in the form's order.
TEST(AnswerTable, NamesTheFormsControls)
{
    EXPECT_EQ(TableNames(valuation::kNumberFields), FormControls("QLineEdit"));
    EXPECT_EQ(TableNames(valuation::kOptionButtons), FormControls("QRadioButton"));
}

#define FIELD(name) #name, &Answers::name

// Each field's text goes to the answer of its own name.
TEST(AnswerTable, FieldGivesTheAnswerOfItsName)
{
    const struct
    {
        const char* Name;
        std::string Answers::*Text;
    } fields[] = {{FIELD(Edit1)},  {FIELD(Edit4)}, {FIELD(Edit5)}, {FIELD(Edit61)},
                  {FIELD(Edit62)}, {FIELD(Edit7)}, {FIELD(Edit8)}};
    for (const auto& field : fields) {
        SCOPED_TRACE(field.Name);
        Answers answers;
        ASSERT_TRUE(valuation::SetFieldText(answers, field.Name, "12"));
        EXPECT_EQ(answers.*field.Text, "12");
    }
}

// Whether every answer is as the window starts.
bool AtStart(const Answers& answers)
{
    const Answers start;
    for (const valuation::NumberField& field : valuation::kNumberFields) {
        if (answers.*field.Text != start.*field.Text)
            return false;
    }
    for (const valuation::OptionButton& option : valuation::kOptionButtons) {
        if (option.Checked != nullptr && answers.*option.Checked)
            return false;
    }
    return true;
}

// What the page's binding may be given: a name of no such control is refused and changes
// nothing.
TEST(AnswerTable, UnknownNamesChangeNothing)
{
    for (const std::string_view name : {"", "Edit2", "edit1", "Edit1 ", "Rb2Y", "Button1"}) {
        SCOPED_TRACE(std::string(name));
        Answers answers;
        EXPECT_FALSE(valuation::SetFieldText(answers, name, "12"));
        EXPECT_TRUE(AtStart(answers));
    }
    for (const std::string_view name : {"", "Rb1Y", "Rb2", "rb2y", "Rb2Y ", "Edit1"}) {
        SCOPED_TRACE(std::string(name));
        Answers answers;
        EXPECT_FALSE(valuation::CheckOption(answers, name));
        EXPECT_TRUE(AtStart(answers));
    }
}

} // namespace
