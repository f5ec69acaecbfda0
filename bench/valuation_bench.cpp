// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The cost of one press of "计算": the worth rules and the report text.

#include "valuation/report.h"
#include "valuation/worth.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// The questionnaire as the window starts.
valuation::Answers startAnswers()
{
    return {};
}

// Every field filled and every question answered, so that every rule converts or applies.
valuation::Answers fullAnswers()
{
    valuation::Answers answers;
    answers.Edit1 = "180";
    answers.Edit4 = "85";
    answers.Edit5 = "600";
    answers.Edit61 = "3";
    answers.Edit62 = "5";
    answers.Edit7 = "31";
    answers.Edit8 = "2";
    answers.Rb2Y = answers.Rb3Y = answers.Rb9N = answers.Rb10N = answers.Rb12Y = true;
    answers.Rb13Y = answers.Rb14Y = answers.Rb15Y = answers.Rb16Y = answers.Rb17Y = true;
    answers.Rb18Y = answers.Rb19Y = answers.Rb22Y = answers.Rb23Y = answers.Rb24Y = true;
    answers.Rb26Y = true;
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
