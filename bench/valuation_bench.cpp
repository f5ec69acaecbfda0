// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The cost of one press of "计算": the worth rules and the report text.

#include "valuation/answers.h"
#include "valuation/report.h"
#include "valuation/worth.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>

namespace {

// The questionnaire as the window starts.
valuation::Answers startAnswers()
{
    return {};
}

// Every field filled and every option that a rule reads checked, both of a question's options
// where both count, so that every rule converts or applies.
valuation::Answers fullAnswers()
{
    valuation::Answers answers;
    for (const auto& [field, text] : {std::pair{"Edit1", "180"},
                                      {"Edit4", "85"},
                                      {"Edit5", "600"},
                                      {"Edit61", "3"},
                                      {"Edit62", "5"},
                                      {"Edit7", "31"},
                                      {"Edit8", "2"}})
        valuation::SetFieldText(answers, field, text);
    for (const valuation::OptionButton& option : valuation::kOptionButtons) {
        if (option.Checked != nullptr)
            answers.*option.Checked = true;
    }
    return answers;
}

void CalculateWorthAtStart(benchmark::State& state)
{
    const valuation::Answers answers = startAnswers();
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(valuation::CalculateWorth(answers));
}
BENCHMARK(CalculateWorthAtStart);

void CalculateWorthAllAnswered(benchmark::State& state)
{
    const valuation::Answers answers = fullAnswers();
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(valuation::CalculateWorth(answers));
}
BENCHMARK(CalculateWorthAllAnswered);

void ComposeResultText(benchmark::State& state)
{
    const auto worth = static_cast<std::int32_t>(state.range(0));
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(valuation::ComposeResultText(worth));
}
// A positive worth, and a negative one that adds the advice.
BENCHMARK(ComposeResultText)->Arg(2300)->Arg(-4100);

} // namespace

BENCHMARK_MAIN();
