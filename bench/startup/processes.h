// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_BENCH_STARTUP_PROCESSES_H
#define QUENZAL_BENCH_STARTUP_PROCESSES_H

// The process tree of a run, from /proc: its processes, the Qt plugins they mapped, their memory
// and their processor time.

#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

namespace startup {

// The process and all its descendants, the process first.
std::vector<pid_t> processTree(pid_t root);

// The Qt plugins a process has mapped, by their path below the plugin folder.
std::set<std::string> pluginsOf(pid_t pid);

struct Memory
{
    long pssKiB = 0;
    long rssKiB = 0;
};

// The proportional and the resident set size of a process, zero when it is gone.
Memory memoryOf(pid_t pid);

// The processor time the processes used, user and system, in clock ticks.
long cpuTicks(const std::vector<pid_t>& tree);

} // namespace startup

#endif // QUENZAL_BENCH_STARTUP_PROCESSES_H
