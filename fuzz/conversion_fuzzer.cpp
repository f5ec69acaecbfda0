// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Arbitrary bytes to Trim and StrToInt, each result or error message checked against the model.

#include "conversion/conversion.h"
#include "model.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void CheckTrim(const std::string& text)
{
    const std::string core = conversion::Trim(text);
    const std::string expected = model::Trim(text);
    if (core != expected)
        model::Mismatch("Trim", text, core, expected);
}

void CheckStrToInt(const std::string& text)
{
    const std::optional<std::int64_t> expected = model::StrToInt(text);
    try {
        const std::int32_t value = conversion::StrToInt(text);
        if (!expected || *expected != value)
            model::Mismatch("StrToInt", text, conversion::IntToStr(value),
                            expected ? model::IntToStr(*expected) : model::ErrorMessage(text));
        // Every value converts back from its own text.
        const std::string back = conversion::IntToStr(value);
        if (back != model::IntToStr(value) || conversion::StrToInt(back) != value)
            model::Mismatch("IntToStr", text, back, model::IntToStr(value));
    } catch (const conversion::EConvertError& error) {
        // The whole message, NUL bytes of the text included.
        const std::string message = model::ErrorMessage(text);
        if (expected || error.Message() != message)
            model::Mismatch("StrToInt", text, error.Message(),
                            expected ? model::IntToStr(*expected) : message);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckTrim(text);
    CheckStrToInt(text);
    return 0;
}
