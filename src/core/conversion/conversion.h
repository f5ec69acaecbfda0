// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_CONVERSION_CONVERSION_H
#define QUENZAL_CONVERSION_CONVERSION_H

// The run-time routines the questionnaire relies on: trimming, and the integer conversion whose
// accepted forms (leading spaces, one sign, decimal or $/x/0x hexadecimal) and exact error text
// the user sees in the error box.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace conversion {

// Raised when a text is not a valid integer; its message is "'<text>' is not a valid integer
// value".
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const std::string& message)
        : std::runtime_error(message), m_message(std::make_shared<const std::string>(message))
    {}

    // The whole message. what() is a C string and ends at the first NUL the text may hold.
    const std::string& Message() const noexcept { return *m_message; }

private:
    // Shared, so that copying the exception cannot throw.
    std::shared_ptr<const std::string> m_message;
};

// Strips leading and trailing characters of code 32 or below. Bytes of 0x80 and above belong to
// UTF-8 sequences and are never blanks.
std::string Trim(std::string_view text);

// Converts decimal or hexadecimal text to a signed 32-bit integer, or throws EConvertError.
std::int32_t StrToInt(std::string_view text);

std::string IntToStr(std::int32_t value);

// A hexadecimal digit's value, or -1 for a character that is none.
int HexDigitValue(char c);

} // namespace conversion

#endif // QUENZAL_CONVERSION_CONVERSION_H
