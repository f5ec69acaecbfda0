// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Start-up benchmark: times whole processes from exec, in one run and interleaved so that they
// share the machine's mood:
//   (a) the program, until its window is first painted;
//   (b) the same form with no companion pane at all, until it is first painted;
//   (c) the program, until the pane has finished loading the start page.
// Each probe reports the moment (CLOCK_MONOTONIC) on its standard output; stderr is discarded.
// Run it on a display, as root through tools/with-display (the engine needs its sandbox off).

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Case
{
    const char* label;
    const char* probe;
    const char* mode;
    std::vector<double> milliseconds;
};

constexpr int ProbeTimeoutMs = 60'000;

std::int64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Starts the probe and returns the milliseconds from just before fork to the moment the probe
// reports, or nothing when it fails.
std::optional<double> timeProbe(const std::filesystem::path& probe, const char* mode)
{
    int channel[2];
    if (pipe(channel) != 0)
        return std::nullopt;

    const std::int64_t start = monotonicNs();
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        dup2(channel[1], STDOUT_FILENO);
        close(channel[0]);
        close(channel[1]);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0)
            dup2(quiet, STDERR_FILENO);
        execl(probe.c_str(), probe.c_str(), mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(channel[1]);

    std::string report;
    pollfd readable{channel[0], POLLIN, 0};
    while (report.find('\n') == std::string::npos) {
        const int ready = poll(&readable, 1, ProbeTimeoutMs);
        if (ready <= 0)
            break;
        char buffer[64];
        const ssize_t got = read(channel[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        report.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);

    int status = 0;
    if (report.find('\n') == std::string::npos) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return std::nullopt;
    }
    // Let it end before the next one starts, so that runs do not overlap.
    waitpid(child, &status, 0);
    const std::int64_t reported = std::strtoll(report.c_str(), nullptr, 10);
    return static_cast<double>(reported - start) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 9;
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0)
        runs = std::max(1, std::atoi(argv[2]));
    else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--runs N]\n", argv[0]);
        return 2;
    }
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fprintf(stderr, "startup bench: no display; run it as tools/with-display %s\n",
                     argv[0]);
        return 2;
    }
    if (geteuid() == 0 && std::getenv("QTWEBENGINE_DISABLE_SANDBOX") == nullptr)
        std::fprintf(stderr, "startup bench: as root the engine refuses to start with its sandbox "
                             "on; run it through tools/with-display\n");

    const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::array cases{
        Case{"(a) program, exec to first paint", "quenzal_probe_program", "paint", {}},
        Case{"(b) form without pane, exec to first paint", "quenzal_probe_bare", "paint", {}},
        Case{"(c) program, exec to start page loaded", "quenzal_probe_program", "page", {}},
    };

    // One warm-up round fills the file cache; it is not counted. The order turns each round and
    // each run starts after a short pause, so that no case always follows the same one.
    for (int round = 0; round <= runs; ++round) {
        for (std::size_t turn = 0; turn < cases.size(); ++turn) {
            Case& measured = cases[(static_cast<std::size_t>(round) + turn) % cases.size()];
            usleep(150'000);
            const auto elapsed = timeProbe(here / measured.probe, measured.mode);
            if (!elapsed) {
                std::fprintf(stderr, "startup bench: %s did not report (%s %s)\n", measured.label,
                             measured.probe, measured.mode);
                return 1;
            }
            if (round > 0)
                measured.milliseconds.push_back(*elapsed);
        }
    }

    std::printf("%-44s %5s %10s %8s %8s\n", "case", "runs", "median ms", "min ms", "max ms");
    for (const Case& measured : cases) {
        const auto [low, high] =
            std::minmax_element(measured.milliseconds.begin(), measured.milliseconds.end());
        std::printf("%-44s %5zu %10.1f %8.1f %8.1f\n", measured.label, measured.milliseconds.size(),
                    median(measured.milliseconds), *low, *high);
    }
    const double program = median(cases[0].milliseconds);
    const double bare = median(cases[1].milliseconds);
    const double page = median(cases[2].milliseconds);
    std::printf("start page loaded / bare first paint: %.2f\n", page / bare);
    std::printf("first-paint ratio: %.3f\n", program / bare);
    return 0;
}
