// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "startup/report.h"

#include <algorithm>
#include <cstdio>

namespace startup {

double Figures::median() const
{
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    if (sorted.empty())
        return 0;
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

void printRow(const char* label, const Figures& figures)
{
    if (figures.values.empty())
        return;
    const auto [low, high] = std::minmax_element(figures.values.begin(), figures.values.end());
    std::printf("%-52s %5zu %9.1f %8.1f %8.1f\n", label, figures.values.size(), figures.median(),
                *low, *high);
}

void printRatio(const char* name, const char* symbol, double value, double target, const char* note)
{
    std::printf("%s: %s = %.2f   (target <= %.2f: %s)%s\n", name, symbol, value, target,
                value <= target ? "met" : "NOT met", note);
}

} // namespace startup
