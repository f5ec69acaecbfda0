// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_FUZZ_MODEL_H
#define QUENZAL_FUZZ_MODEL_H

// A second, deliberately plain reading of the conversion rules, used only to check the core. It
// shares no code with the core and favours obviousness over speed: 64-bit arithmetic, digits
// counted after leading zeros are dropped, and results reduced modulo 2^32 by hand.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace model {

constexpr std::int64_t kTwoTo31 = std::int64_t{1} << 31;
constexpr std::int64_t kTwoTo32 = std::int64_t{1} << 32;

// The signed 32-bit value congruent to x modulo 2^32.
inline std::int64_t Wrap(std::int64_t x)
{
    std::int64_t r = x % kTwoTo32;
    if (r < 0)
        r += kTwoTo32;
    return r >= kTwoTo31 ? r - kTwoTo32 : r;
}

inline std::string Trim(std::string_view text)
{
    std::string s(text);
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32)
        s.erase(s.begin());
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32)
        s.pop_back();
    return s;
}

inline std::string ErrorMessage(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid integer value";
}

inline int DigitValue(char c, int base)
{
    int v = 99;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v < base ? v : -1;
}

// The value of the text, or nullopt when the conversion must fail.
inline std::optional<std::int64_t> StrToInt(std::string_view text)
{
    std::string_view s = text;
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    std::int64_t sign = 1;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        sign = s.front() == '-' ? -1 : 1;
        s.remove_prefix(1);
    }
    int base = 10;
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (s.substr(0, prefix.size()) == prefix) {
            base = 16;
            s.remove_prefix(prefix.size());
            break;
        }
    }
    if (s.empty())
        return std::nullopt;
    for (const char c : s) {
        if (DigitValue(c, base) < 0)
            return std::nullopt;
    }
    while (s.size() > 1 && s.front() == '0')
        s.remove_prefix(1);
    // Ten decimal or eight hexadecimal significant digits fit 64 bits with room to spare.
    if (s.size() > (base == 10 ? 10u : 8u))
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : s)
        magnitude = magnitude * base + DigitValue(c, base);

    if (base == 10) {
        const std::int64_t value = sign * magnitude;
        if (value < -kTwoTo31 || value >= kTwoTo31)
            return std::nullopt;
        return value;
    }
    // Hexadecimal digits are a 32-bit pattern; the sign then negates modulo 2^32.
    return Wrap(sign * Wrap(magnitude));
}

inline std::string IntToStr(std::int64_t value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    return buffer;
}

[[noreturn]] inline void Mismatch(const char* what, const std::string& input,
                                  const std::string& core, const std::string& model)
{
    std::fprintf(stderr, "MISMATCH in %s\n  input: ", what);
    for (const char c : input)
        std::fprintf(stderr, "\\x%02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n  core:  %s\n  model: %s\n", core.c_str(), model.c_str());
    std::abort();
}

} // namespace model

#endif // QUENZAL_FUZZ_MODEL_H
