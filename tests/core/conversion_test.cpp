// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "conversion/conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct Accepted
{
    std::string Text;
    std::int32_t Value;
};

void PrintTo(const Accepted& row, std::ostream* out)
{
    *out << '"' << row.Text << "\" -> " << row.Value;
}

class StrToIntAccepts : public testing::TestWithParam<Accepted>
{};

TEST_P(StrToIntAccepts, Converts)
{
    EXPECT_EQ(conversion::StrToInt(GetParam().Text), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(Decimal, StrToIntAccepts,
                         testing::ValuesIn(std::vector<Accepted>{
                             {"0", 0},
                             {"5", 5},
                             {"180", 180},
                             {" 5", 5},
                             {"    42", 42},
                             {"+7", 7},
                             {"-7", -7},
                             {"-0", 0},
                             {"+0", 0},
                             {"007", 7},
                             {" -12", -12},
                             {"2147483647", kMax},
                             {"+2147483647", kMax},
                             {"-2147483647", -kMax},
                             {"-2147483648", kMin},
                             {"0000000000002147483647", kMax},
                             {"-0000000000002147483648", kMin},
                         }));

INSTANTIATE_TEST_SUITE_P(Hexadecimal, StrToIntAccepts,
                         testing::ValuesIn(std::vector<Accepted>{
                             {"$0", 0},
                             {"$ff", 255},
                             {"$FF", 255},
                             {"$aBc", 0xABC},
                             {"xA", 10},
                             {"Xa", 10},
                             {"0x1f", 31},
                             {"0X1F", 31},
                             {"0x0", 0},
                             {"+$10", 16},
                             {" -0x10", -16},
                             {"$7FFFFFFF", kMax},
                             {"$80000000", kMin},
                             {"$FFFFFFFF", -1},
                             {"$ffffffff", -1},
                             {"-$1", -1},
                             {"-$FFFFFFFF", 1},
                             {"-$7FFFFFFF", -kMax},
                             {"-$80000000", kMin},
                             {"$000000000001", 1},
                             {"0x00000000FFFFFFFF", -1},
                         }));

class StrToIntRejects : public testing::TestWithParam<std::string>
{};

TEST_P(StrToIntRejects, ThrowsWithRawTextInMessage)
{
    const std::string& text = GetParam();
    try {
        conversion::StrToInt(text);
        ADD_FAILURE() << "accepted \"" << text << '"';
    } catch (const conversion::EConvertError& error) {
        // what() is a C string and ends at a NUL in the text; Message() holds the text whole.
        const std::string expected = "'" + text + "' is not a valid integer value";
        EXPECT_STREQ(error.what(), expected.c_str());
        EXPECT_EQ(error.Message(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, StrToIntRejects,
                         testing::Values(""s, " "s, "   "s, "5 "s, "\t5"s, "\n5"s, "\r5"s, "5\t"s,
                                         "\a5"s, "5\0"s, "\0-5"s, "+"s, "-"s, "+-5"s, "--5"s,
                                         "++5"s, "- 5"s, "+ 5"s, "5-"s, "1 2"s, "abc"s, "5a"s,
                                         "1e3"s, "1.0"s, "1,000"s, "0b101"s));

INSTANTIATE_TEST_SUITE_P(HexadecimalShapes, StrToIntRejects,
                         testing::Values("$"s, "x"s, "X"s, "0x"s, "0X"s, "-$"s, "+x"s, "$ 5"s,
                                         "0x 5"s, "$-5"s, "$+5"s, "x-5"s, "$$5"s, "0x$5"s, "$0x5"s,
                                         "0xx5"s, "00x5"s, "$g"s, "$FG"s, "$ff "s, "#ff"s, "h10"s,
                                         "10h"s));

INSTANTIATE_TEST_SUITE_P(OutOfRange, StrToIntRejects,
                         testing::Values("2147483648"s, "+2147483648"s, "-2147483649"s,
                                         "4294967296"s, "99999999999999999999"s,
                                         "-99999999999999999999999999999"s, "$100000000"s,
                                         "$123456789"s, "-$100000000"s, "0x000FFFFFFFFF"s,
                                         "$FFFFFFFFFFFFFFFFFFFFFFFF"s));

// Text pasted into a field: other scripts' digits and blanks are not the conversion's.
INSTANTIATE_TEST_SUITE_P(NonAscii, StrToIntRejects,
                         testing::Values("\xef\xbc\x91\xef\xbc\x92"s /* full-width 12 */,
                                         "\xe4\xb8\x80"s /* ideograph one */,
                                         "\u00a05"s /* no-break space */,
                                         "\u30005"s /* ideographic space */, "5\xc2\xa0"s, "\xff"s,
                                         "\x80"s));

struct Trimmed
{
    std::string Text;
    std::string Expected;
};

void PrintTo(const Trimmed& row, std::ostream* out)
{
    *out << testing::PrintToString(row.Text) << " -> " << testing::PrintToString(row.Expected);
}

class TrimStrips : public testing::TestWithParam<Trimmed>
{};

TEST_P(TrimStrips, BlanksAndControlCharactersAtBothEnds)
{
    EXPECT_EQ(conversion::Trim(GetParam().Text), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TrimStrips,
    testing::ValuesIn(std::vector<Trimmed>{
        {"", ""},
        {" ", ""},
        {"\t\n\v\f\r ", ""},
        {"\0\x01\x1f"s, ""},
        {"5", "5"},
        {" 5 ", "5"},
        {"\t5\r\n", "5"},
        {" a b ", "a b"},
        {"\x01x\x1f", "x"},
        {"\0x\0"s, "x"},
        {"\x21\x20", "\x21"},
        {"\x7f", "\x7f"},
        // Bytes of 0x80 and above are UTF-8, never blanks, even where char is signed.
        {"\x80", "\x80"},
        {"\xff", "\xff"},
        {" \xa0 ", "\xa0"},
        {"\xc2\xa0", "\xc2\xa0"},
        {"\xe3\x80\x80", "\xe3\x80\x80"},
        {"  \xe4\xbc\x9a\t", "\xe4\xbc\x9a"},
    }));

TEST(IntToStr, PlainDecimalWithoutGroupingOrPlusSign)
{
    EXPECT_EQ(conversion::IntToStr(0), "0");
    EXPECT_EQ(conversion::IntToStr(7), "7");
    EXPECT_EQ(conversion::IntToStr(-100), "-100");
    EXPECT_EQ(conversion::IntToStr(12000), "12000");
    EXPECT_EQ(conversion::IntToStr(kMax), "2147483647");
    EXPECT_EQ(conversion::IntToStr(kMin), "-2147483648");
}

} // namespace
