// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "conversion/conversion.h"
#include "valuation/answers.h"
#include "valuation/worth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using valuation::Answers;
using valuation::CalculateWorth;
using Field = std::string Answers::*;
using Button = bool Answers::*;

std::string ErrorMessage(const Answers& answers)
{
    try {
        CalculateWorth(answers);
    } catch (const conversion::EConvertError& error) {
        return error.what();
    }
    return "(no error)";
}

std::string InvalidMessage(const std::string& text)
{
    return "'" + text + "' is not a valid integer value";
}

TEST(Worth, WindowAtStartIsTheBase)
{
    EXPECT_EQ(CalculateWorth(Answers{}), 1000);
}

TEST(Worth, TypicalQuestionnaire)
{
    Answers answers;
    answers.Edit1 = "180";
    answers.Edit4 = "65";
    answers.Rb12Y = true;
    EXPECT_EQ(CalculateWorth(answers), 2300);
}

// One number field changed from the window's initial state.
struct NumberCase
{
    const char* FieldName;
    Field Edit;
    std::string Text;
    std::int32_t Worth;
};

void PrintTo(const NumberCase& row, std::ostream* out)
{
    *out << row.FieldName << '=' << testing::PrintToString(row.Text) << " -> " << row.Worth;
}

class NumberRule : public testing::TestWithParam<NumberCase>
{};

TEST_P(NumberRule, ChangesWorth)
{
    Answers answers;
    answers.*GetParam().Edit = GetParam().Text;
    EXPECT_EQ(CalculateWorth(answers), GetParam().Worth);
}

#define FIELD(name) #name, &Answers::name

INSTANTIATE_TEST_SUITE_P(Height, NumberRule,
                         testing::ValuesIn(std::vector<NumberCase>{
                             {FIELD(Edit1), "170", 1000},
                             {FIELD(Edit1), "180", 2000},
                             {FIELD(Edit1), "150", -1000},
                             {FIELD(Edit1), "0", -16000},
                             {FIELD(Edit1), "", 1000},
                             {FIELD(Edit1), " ", 1000},
                             {FIELD(Edit1), "\t", 1000},
                             {FIELD(Edit1), " 171", 1100},
                         }));

INSTANTIATE_TEST_SUITE_P(Weight, NumberRule,
                         testing::ValuesIn(std::vector<NumberCase>{
                             {FIELD(Edit4), "60", 1000},
                             {FIELD(Edit4), "65", 1000},
                             {FIELD(Edit4), "70", 1000},
                             {FIELD(Edit4), "71", 1000},
                             {FIELD(Edit4), "74", 1000},
                             {FIELD(Edit4), "75", 900},
                             {FIELD(Edit4), "79", 900},
                             {FIELD(Edit4), "80", 800},
                             {FIELD(Edit4), "100", 400},
                             {FIELD(Edit4), "59", -3900},
                             {FIELD(Edit4), "55", -3900},
                             {FIELD(Edit4), "54", -4000},
                             {FIELD(Edit4), "50", -4000},
                             {FIELD(Edit4), "0", -5000},
                             // Truncation toward zero: -4 div 5 is 0, -7 div 5 is -1.
                             {FIELD(Edit4), "-4", -5000},
                             {FIELD(Edit4), "-7", -5100},
                             {FIELD(Edit4), "", 1000},
                             {FIELD(Edit4), "  ", 1000},
                         }));

INSTANTIATE_TEST_SUITE_P(Eyesight, NumberRule,
                         testing::ValuesIn(std::vector<NumberCase>{
                             {FIELD(Edit5), "0", 1000},
                             {FIELD(Edit5), "300", 1000},
                             {FIELD(Edit5), "399", 1000},
                             {FIELD(Edit5), "400", 900},
                             {FIELD(Edit5), "1000", 300},
                             {FIELD(Edit5), "-500", 1000},
                         }));

INSTANTIATE_TEST_SUITE_P(Partners, NumberRule,
                         testing::ValuesIn(std::vector<NumberCase>{
                             {FIELD(Edit61), "3", 700},
                             {FIELD(Edit61), " 5", 500},
                             {FIELD(Edit61), "", 1000},
                             {FIELD(Edit61), " \t", 1000},
                             {FIELD(Edit62), "5", 1500},
                             {FIELD(Edit62), "+1", 1100},
                             {FIELD(Edit62), "$A", 2000},
                             {FIELD(Edit62), "", 1000},
                         }));

INSTANTIATE_TEST_SUITE_P(Age, NumberRule,
                         testing::ValuesIn(std::vector<NumberCase>{
                             {FIELD(Edit7), "0", 1000},
                             {FIELD(Edit7), "25", 1000},
                             {FIELD(Edit7), "26", 900},
                             {FIELD(Edit7), "40", -500},
                             {FIELD(Edit7), "", 1000},
                         }));

INSTANTIATE_TEST_SUITE_P(Illnesses, NumberRule,
                         testing::ValuesIn(std::vector<NumberCase>{
                             {FIELD(Edit8), "2", 800},
                             {FIELD(Edit8), "-1", 1100},
                             {FIELD(Edit8), "", 1000},
                         }));

// Texts longer than the window allows overflow 32 bits; the result wraps as two's complement.
INSTANTIATE_TEST_SUITE_P(WrapAround, NumberRule,
                         testing::ValuesIn(std::vector<NumberCase>{
                             {FIELD(Edit1), "$7FFFFFFF", -16100},
                             {FIELD(Edit1), "-2147483648", -16000},
                             {FIELD(Edit4), "2147483647", 2460},
                             {FIELD(Edit4), "-2147483648", -4940},
                             {FIELD(Edit61), "-2147483648", 1000},
                             {FIELD(Edit62), "21474837", -2147482596},
                             {FIELD(Edit7), "2147483647", 3600},
                             {FIELD(Edit8), "$80000000", 1000},
                         }));

// A field whose text must be converted and is no integer: the message names the raw text.
struct FailureCase
{
    const char* FieldName;
    Field Edit;
    std::string Text;
};

void PrintTo(const FailureCase& row, std::ostream* out)
{
    *out << row.FieldName << '=' << testing::PrintToString(row.Text);
}

class ConversionFailure : public testing::TestWithParam<FailureCase>
{};

TEST_P(ConversionFailure, ThrowsWithRawText)
{
    Answers answers;
    answers.*GetParam().Edit = GetParam().Text;
    EXPECT_EQ(ErrorMessage(answers), InvalidMessage(GetParam().Text));
}

INSTANTIATE_TEST_SUITE_P(Fields, ConversionFailure,
                         testing::ValuesIn(std::vector<FailureCase>{
                             {FIELD(Edit1), "5 "},
                             {FIELD(Edit1), "\t170"},
                             {FIELD(Edit4), "\t60"},
                             {FIELD(Edit4), "60kg"},
                             // Never skipped: the emptied field fails with nothing quoted.
                             {FIELD(Edit5), ""},
                             {FIELD(Edit5), " "},
                             {FIELD(Edit61), "-"},
                             {FIELD(Edit62), "$"},
                             // Skipped only when empty: blanks alone are converted.
                             {FIELD(Edit7), " "},
                             {FIELD(Edit7), "\t"},
                             {FIELD(Edit8), " "},
                             {FIELD(Edit8), "\xef\xbc\x91\xef\xbc\x92"},
                         }));

TEST(Worth, FirstFailingFieldInRuleOrderGivesTheMessage)
{
    Answers answers;
    const std::vector<std::pair<Field, std::string>> inRuleOrder{
        {&Answers::Edit1, "h?"},  {&Answers::Edit4, "w?"},  {&Answers::Edit5, "d?"},
        {&Answers::Edit61, "l?"}, {&Answers::Edit62, "r?"}, {&Answers::Edit7, "a?"},
        {&Answers::Edit8, "i?"},
    };
    for (const auto& [edit, text] : inRuleOrder)
        answers.*edit = text;
    for (const auto& [edit, text] : inRuleOrder) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ErrorMessage(answers), InvalidMessage(text));
        answers.*edit = "1";
    }
    EXPECT_EQ(ErrorMessage(answers), "(no error)");
}

// One option button checked, everything else as at start.
struct OptionCase
{
    const char* ButtonName;
    Button Option;
    std::int32_t Change;
};

void PrintTo(const OptionCase& row, std::ostream* out)
{
    *out << row.ButtonName << ' ' << row.Change;
}

#define BUTTON(name) #name, &Answers::name

// Every option button a rule reads, with its rule's change.
const std::vector<OptionCase> kOptionCases{
    {BUTTON(Rb2Y), 100},  {BUTTON(Rb3Y), 100},   {BUTTON(Rb9N), 100},   {BUTTON(Rb10Y), -200},
    {BUTTON(Rb10N), 100}, {BUTTON(Rb11Y), -200}, {BUTTON(Rb12Y), 300},  {BUTTON(Rb13Y), 100},
    {BUTTON(Rb14Y), 100}, {BUTTON(Rb15Y), 100},  {BUTTON(Rb16Y), 100},  {BUTTON(Rb17Y), 100},
    {BUTTON(Rb18Y), 100}, {BUTTON(Rb19Y), 100},  {BUTTON(Rb20N), -200}, {BUTTON(Rb21Y), -200},
    {BUTTON(Rb22Y), 100}, {BUTTON(Rb23Y), 200},  {BUTTON(Rb24Y), 100},  {BUTTON(Rb25Y), -200},
    {BUTTON(Rb26Y), 100},
};

class OptionRule : public testing::TestWithParam<OptionCase>
{};

TEST_P(OptionRule, ChangesWorthWhenChecked)
{
    Answers answers;
    answers.*GetParam().Option = true;
    EXPECT_EQ(CalculateWorth(answers), 1000 + GetParam().Change);
}

// The answer table checks the button under its own name, and so the rule of that name applies.
TEST_P(OptionRule, IsCheckedByItsNameThroughTheAnswerTable)
{
    Answers answers;
    ASSERT_TRUE(valuation::CheckOption(answers, GetParam().ButtonName));
    EXPECT_TRUE(answers.*GetParam().Option);
    EXPECT_EQ(CalculateWorth(answers), 1000 + GetParam().Change);
}

INSTANTIATE_TEST_SUITE_P(Buttons, OptionRule, testing::ValuesIn(kOptionCases));

// The other buttons of the answer table have no answer, and checking them counts nothing.
TEST(Worth, ButtonsNoRuleReadsCountNothing)
{
    for (const valuation::OptionButton& button : valuation::kOptionButtons) {
        const bool read =
            std::any_of(kOptionCases.begin(), kOptionCases.end(),
                        [&](const OptionCase& c) { return c.ButtonName == button.Name; });
        if (read)
            continue;
        SCOPED_TRACE(std::string(button.Name));
        EXPECT_EQ(button.Checked, nullptr);
        Answers answers;
        ASSERT_TRUE(valuation::CheckOption(answers, button.Name));
        EXPECT_EQ(CalculateWorth(answers), 1000);
    }
}

TEST(Worth, AllAddingButtonsChecked)
{
    Answers answers;
    for (const Button option : {&Answers::Rb2Y, &Answers::Rb3Y, &Answers::Rb9N, &Answers::Rb10N,
                                &Answers::Rb12Y, &Answers::Rb13Y, &Answers::Rb14Y, &Answers::Rb15Y,
                                &Answers::Rb16Y, &Answers::Rb17Y, &Answers::Rb18Y, &Answers::Rb19Y,
                                &Answers::Rb22Y, &Answers::Rb23Y, &Answers::Rb24Y, &Answers::Rb26Y})
        answers.*option = true;
    EXPECT_EQ(CalculateWorth(answers), 2900);
}

TEST(Worth, QuestionSixLeftAndLeaving)
{
    Answers answers;
    answers.Edit61 = "3";
    answers.Edit62 = "5";
    EXPECT_EQ(CalculateWorth(answers), 1200);
}

TEST(Worth, RulesCombine)
{
    Answers answers;
    answers.Edit1 = "175"; // +500
    answers.Edit4 = "80";  // -200
    answers.Edit5 = "500"; // -200
    answers.Edit61 = "1";  // -100
    answers.Edit62 = "2";  // +200
    answers.Edit7 = "30";  // -500
    answers.Edit8 = "1";   // -100
    answers.Rb10Y = true;  // -200
    answers.Rb20N = true;  // -200
    answers.Rb23Y = true;  // +200
    EXPECT_EQ(CalculateWorth(answers), 400);
}

} // namespace
