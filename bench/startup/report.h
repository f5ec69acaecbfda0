// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_BENCH_STARTUP_REPORT_H
#define QUENZAL_BENCH_STARTUP_REPORT_H

// The start-up benchmark's figures and how they are printed.

#include <vector>

namespace startup {

struct Figures
{
    std::vector<double> values;

    void add(double value) { values.push_back(value); }
    void add(const std::vector<double>& more)
    {
        values.insert(values.end(), more.begin(), more.end());
    }

    double median() const;
};

// One line: the label, how many values, their median, lowest and highest.
void printRow(const char* label, const Figures& figures);

// A ratio against its target, and whether it was met.
void printRatio(const char* name, const char* symbol, double value, double target,
                const char* note = "");

} // namespace startup

#endif // QUENZAL_BENCH_STARTUP_REPORT_H
