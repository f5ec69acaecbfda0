// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Arbitrary questionnaires to CalculateWorth, and the worth to ComposeResultText, each checked
// against a model of the rules.
//
// Input layout: three bytes whose low 21 bits are the option buttons in rule order (Rb2Y first),
// then the texts of Edit1, Edit4, Edit5, Edit61, Edit62, Edit7 and Edit8 separated by 0xFF bytes.
// Missing bytes leave the window's initial answers; text after a seventh separator is ignored.

#include "conversion/conversion.h"
#include "model.h"
#include "valuation/answers.h"
#include "valuation/report.h"
#include "valuation/worth.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>

namespace {

// What each option button adds, in rule order: Rb2Y, Rb3Y, Rb9N, Rb10Y, Rb10N, Rb11Y, Rb12Y,
// Rb13Y to Rb19Y, Rb20N, Rb21Y to Rb26Y.
constexpr std::array<std::int64_t, 21> kOptionChanges{
    100, 100, 100, -200, 100,  -200, 300, 100, 100,  100, 100,
    100, 100, 100, -200, -200, 100,  200, 100, -200, 100,
};

struct Questionnaire
{
    std::array<std::string, 7> Texts{"", "", "0", "0", "0", "", "0"};
    std::array<bool, 21> Options{};
};

Questionnaire Decode(const std::uint8_t* data, std::size_t size)
{
    Questionnaire q;
    for (std::size_t bit = 0; bit < 21; ++bit) {
        const std::size_t byte = bit / 8;
        q.Options[bit] = byte < size && ((data[byte] >> (bit % 8)) & 1) != 0;
    }
    std::size_t field = 0;
    std::string current;
    bool any = false;
    for (std::size_t i = 3; i < size && field < 7; ++i) {
        any = true;
        if (data[i] == 0xFF) {
            q.Texts[field++] = current;
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (any && field < 7)
        q.Texts[field] = current;
    return q;
}

// The questionnaire as the core reads it, through its answer table: the texts in the table's
// order of the fields, the bits in its order of the buttons that a rule reads. A table with more
// of either than the model knows ends the run.
valuation::Answers ToAnswers(const Questionnaire& q)
{
    valuation::Answers a;
    for (std::size_t i = 0; i < valuation::kNumberFields.size(); ++i)
        a.*valuation::kNumberFields.at(i).Text = q.Texts.at(i);
    std::size_t bit = 0;
    for (const valuation::OptionButton& option : valuation::kOptionButtons) {
        if (option.Checked != nullptr)
            a.*option.Checked = q.Options.at(bit++);
    }
    return a;
}

struct ConversionFailed
{
    std::string Message;
};

std::int64_t Convert(const std::string& text)
{
    const std::optional<std::int64_t> value = model::StrToInt(text);
    if (!value)
        throw ConversionFailed{model::ErrorMessage(text)};
    return *value;
}

// The worth by the rules, computed in 64 bits. Every input is a 32-bit value, so the differences
// and quotients below are exact; only the products and the running sum can leave 32 bits, and
// reducing the sum modulo 2^32 after each rule gives what 32-bit two's-complement arithmetic gives.
std::variant<std::int64_t, std::string> ModelWorth(const Questionnaire& q)
{
    const auto& [height, weight, eyesight, leftBy, left, age, illnesses] = q.Texts;
    std::int64_t worth = 1000;
    const auto change = [&worth](std::int64_t amount) {
        worth = model::Wrap(worth + amount);
    };
    const auto blank = [](const std::string& text) {
        return model::Trim(text).empty();
    };
    try {
        if (!blank(height))
            change((Convert(height) - 170) * 100);
        for (std::size_t i = 0; i < 2; ++i) {
            if (q.Options[i])
                change(kOptionChanges[i]);
        }
        if (!blank(weight)) {
            const std::int64_t w = Convert(weight);
            if (w > 70)
                change(-((w - 70) / 5) * 100);
            else if (w < 60)
                change(-(60 - w / 5) * 100);
        }
        if (const std::int64_t d = Convert(eyesight); d > 300)
            change(-((d - 300) / 100) * 100);
        if (!blank(leftBy))
            change(-Convert(leftBy) * 100);
        if (!blank(left))
            change(Convert(left) * 100);
        if (!age.empty()) {
            if (const std::int64_t a = Convert(age); a > 25)
                change(-(a - 25) * 100);
        }
        if (!illnesses.empty())
            change(-Convert(illnesses) * 100);
        for (std::size_t i = 2; i < 21; ++i) {
            if (q.Options[i])
                change(kOptionChanges[i]);
        }
    } catch (const ConversionFailed& failure) {
        return failure.Message;
    }
    return worth;
}

std::string Describe(const std::variant<std::int64_t, std::string>& outcome)
{
    if (const auto* value = std::get_if<std::int64_t>(&outcome))
        return model::IntToStr(*value);
    return std::get<std::string>(outcome);
}

void CheckReport(std::int32_t worth, const std::string& input)
{
    const valuation::ResultReport report = valuation::ComposeResultText(worth);
    std::string expected = "经计算，你的男朋友价值：" + model::IntToStr(worth) + "元。";
    if (worth < 0)
        expected += "\r如果他真是这样的人，那快分手吧！";
    if (report.Text != expected || report.NegativePageDue != (worth < 0))
        model::Mismatch("ComposeResultText", input, report.Text, expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const Questionnaire q = Decode(data, size);
    const std::variant<std::int64_t, std::string> expected = ModelWorth(q);
    std::variant<std::int64_t, std::string> core;
    try {
        core = std::int64_t{valuation::CalculateWorth(ToAnswers(q))};
    } catch (const conversion::EConvertError& error) {
        core = error.Message();
    }
    if (core != expected)
        model::Mismatch("CalculateWorth", input, Describe(core), Describe(expected));

    if (const auto* worth = std::get_if<std::int64_t>(&core))
        CheckReport(static_cast<std::int32_t>(*worth), input);
    // The report for any 32-bit worth, not only those a questionnaire reaches.
    if (size >= 4) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data, 4);
        CheckReport(static_cast<std::int32_t>(bits), input);
    }
    return 0;
}
