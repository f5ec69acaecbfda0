// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_BENCH_STARTUP_CLOCK_H
#define QUENZAL_BENCH_STARTUP_CLOCK_H

// The start-up benchmark's clock: monotonic nanoseconds.

#include <cstdint>
#include <ctime>

namespace startup {

constexpr std::int64_t Millisecond = 1'000'000;

inline std::int64_t now()
{
    timespec clock{};
    clock_gettime(CLOCK_MONOTONIC, &clock);
    return static_cast<std::int64_t>(clock.tv_sec) * 1'000'000'000 + clock.tv_nsec;
}

inline double toMs(std::int64_t nanoseconds)
{
    return static_cast<double>(nanoseconds) / 1e6;
}

} // namespace startup

#endif // QUENZAL_BENCH_STARTUP_CLOCK_H
