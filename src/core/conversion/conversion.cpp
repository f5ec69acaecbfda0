// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "conversion/conversion.h"

#include <charconv>
#include <cstddef>

namespace conversion {

namespace {

// Compared as unsigned so that UTF-8 lead and continuation bytes never count as blanks.
bool IsBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

[[noreturn]] void Fail(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 30);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    throw EConvertError(message);
}

} // namespace

std::string Trim(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlankOrControl(text[first]))
        ++first;
    while (last > first && IsBlankOrControl(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

std::int32_t StrToInt(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    const std::string_view rest = text.substr(pos);
    std::size_t prefix = 0;
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        prefix = 1;
    else if (rest.starts_with("0x") || rest.starts_with("0X"))
        prefix = 2;

    // Magnitudes are gathered in 64 bits and checked after every digit, so no text of any length
    // can overflow them.
    if (prefix > 0) {
        const std::string_view digits = rest.substr(prefix);
        if (digits.empty())
            Fail(text);
        std::uint64_t value = 0;
        for (const char c : digits) {
            const int digit = HexDigitValue(c);
            if (digit < 0)
                Fail(text);
            value = value * 16 + static_cast<std::uint64_t>(digit);
            // More than eight significant digits.
            if (value > 0xFFFF'FFFFu)
                Fail(text);
        }
        // Eight digits are a 32-bit pattern taken as two's complement; "-" negates it modulo 2^32,
        // so "-$80000000" stays the lowest value instead of overflowing.
        auto bits = static_cast<std::uint32_t>(value);
        if (negative)
            bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }

    if (rest.empty())
        Fail(text);
    const std::uint64_t limit = negative ? 0x8000'0000u : 0x7FFF'FFFFu;
    std::uint64_t magnitude = 0;
    for (const char c : rest) {
        if (!IsDecimalDigit(c))
            Fail(text);
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > limit)
            Fail(text);
    }
    const auto bits = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

std::string IntToStr(std::int32_t value)
{
    char buffer[12];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, result.ptr};
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace conversion
