// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Start-up benchmark. Runs the program exactly as it is built for users, the same form with no
// companion pane (bare/), and the floor: a bare Qt window of the same size, as it is and showing
// the questionnaire's captions (floor_window.cpp). It watches each from outside, as an X client
// of the same display:
//   - first paint: the first DAMAGE report on the window after which its questionnaire holds
//     more than one colour;
//   - start page painted: the first moment from which the pane region (the client area right of
//     the 465-pixel questionnaire, below the menu bar) holds what it holds once the program rests;
//   - pauses: _NET_WM_PING round trips, sent one after another through the first second after
//     the first paint (the toolkit answers them on its GUI thread);
//   - memory: PSS of the whole process tree at rest, from /proc/PID/smaps_rollup;
//   - page switches: XTest clicks alternately on question 10's two options, timed from the
//     button's release, which checks the option, to the pane region's pixels changing.
// The cases take turns round by round so that they share the machine's mood, and every ratio is
// the median of the ratios taken within each round.
//   tools/in-session x11 build/bench/bench/quenzal_startup_bench [--runs N]
// With --first-paint it starts one command line, of any program, and prints its first paint
// alone: tools/windows/startup-bench times quenzal.exe under Wine so.

#include "startup/pinger.h"
#include "startup/report.h"
#include "startup/runner.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

using startup::Case;
using startup::Figures;
using startup::ignoreXError;
using startup::Pinger;
using startup::printRatio;
using startup::printRow;
using startup::Runner;
using startup::RunResult;

namespace {

constexpr useconds_t PauseBetweenRuns = 300'000;

struct Options
{
    fs::path program;
    fs::path bare;
    fs::path floor;
    int runs = 7;
    int clicks = 6;
    bool verbose = false;
    fs::path pictureFolder;
    // With --first-paint: the one command run, and nothing else.
    std::vector<std::string> command;
};

void usage(const char* self)
{
    std::fprintf(stderr,
                 "usage: %s [--runs N] [--program PATH] [--bare PATH] [--floor PATH]\n"
                 "          [--clicks N] [--verbose] [--pictures DIR]\n"
                 "       %s --first-paint COMMAND [ARGUMENT...]\n"
                 "  --runs N              rounds measured, each running every case (default 7)\n"
                 "  --program PATH        the program (default: the build tree's src/quenzal)\n"
                 "  --bare PATH           the same form with no pane (default: "
                 "bench/quenzal_bare)\n"
                 "  --floor PATH          the bare Qt window, run as it is and with --captions\n"
                 "                        (default: bench/quenzal_floor_window)\n"
                 "  --clicks N            page switches timed per program run (default 6)\n"
                 "  --verbose             print each run's figures\n"
                 "  --pictures DIR        save the warm-up round's window as PPM pictures: at\n"
                 "                        its first paint, at rest, after each click\n"
                 "  --first-paint         start COMMAND once (wine PROGRAM.exe, say), print the\n"
                 "                        milliseconds until its window's first paint, end it\n",
                 self, self);
}

std::optional<Options> parse(int argc, char** argv)
{
    Options options;
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    options.program = here.parent_path() / "src" / "quenzal";
    options.bare = here / "quenzal_bare";
    options.floor = here / "quenzal_floor_window";
    for (int index = 1; index < argc; ++index) {
        const std::string flag = argv[index];
        const bool hasValue = index + 1 < argc;
        if (flag == "--runs" && hasValue)
            options.runs = std::max(1, std::atoi(argv[++index]));
        else if (flag == "--clicks" && hasValue)
            options.clicks = std::max(0, std::atoi(argv[++index]));
        else if (flag == "--program" && hasValue)
            options.program = argv[++index];
        else if (flag == "--bare" && hasValue)
            options.bare = argv[++index];
        else if (flag == "--floor" && hasValue)
            options.floor = argv[++index];
        else if (flag == "--verbose")
            options.verbose = true;
        else if (flag == "--pictures" && hasValue)
            options.pictureFolder = argv[++index];
        else if (flag == "--first-paint" && hasValue) {
            options.command.assign(argv + index + 1, argv + argc);
            break;
        } else
            return std::nullopt;
    }
    return options;
}

// The machine's load: absolute times grow with it, so every figure goes out with it.
std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one;
    std::string five;
    std::string fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Whether a D-Bus session bus answers at the address the programs inherit. With one, Qt starts
// its accessibility bridge in every case, which costs time and memory of its own.
bool sessionBusPresent()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == nullptr)
        return false;
    const std::string text = address;
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    std::string path;
    bool abstract = false;
    for (const char* key : {"unix:path=", "unix:abstract="}) {
        const auto at = text.find(key);
        if (at == std::string::npos)
            continue;
        abstract = std::strcmp(key, "unix:abstract=") == 0;
        path = text.substr(at + std::strlen(key));
        path = path.substr(0, path.find_first_of(",;"));
        break;
    }
    if (path.empty() || path.size() + 1 >= sizeof socketAddress.sun_path)
        return false;
    std::memcpy(socketAddress.sun_path + (abstract ? 1 : 0), path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
    const bool connected =
        connect(fd, reinterpret_cast<const sockaddr*>(&socketAddress), length) == 0;
    close(fd);
    return connected;
}

// The figures of every case, and ratios taken within each round: both sides of a ratio ran
// seconds apart, under the same load.
struct Collected
{
    Figures paint;
    Figures page;
    Figures pss;
    Figures rss;
    Figures pause;
    Figures option;
    Figures pageSwitch;
};

// One run of any command, its first paint alone, for tools/windows/startup-bench: Wine's windows
// are windows of this X server too.
int firstPaintOf(Runner& runner, const std::vector<std::string>& command)
{
    const Case measured{"command", "command", command.front(), {command.begin() + 1, command.end()},
                        false,     false};
    std::string failure;
    const auto result = runner.firstPaint(measured, failure);
    if (!result) {
        std::fprintf(stderr, "startup bench: %s: %s\n", command.front().c_str(), failure.c_str());
        return 1;
    }
    std::printf("%.1f\n", *result);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const auto options = parse(argc, argv);
    if (!options) {
        usage(argv[0]);
        return 2;
    }
    for (const fs::path& binary : {options->program, options->bare, options->floor}) {
        if (options->command.empty() && access(binary.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "startup bench: %s is not an executable\n", binary.c_str());
            return 2;
        }
    }

    XInitThreads();
    XSetErrorHandler(ignoreXError);
    Display* display = XOpenDisplay(nullptr);
    Display* pingDisplay = XOpenDisplay(nullptr);
    if (display == nullptr || pingDisplay == nullptr) {
        std::fprintf(stderr,
                     "startup bench: cannot open the X display; run it as\n"
                     "  tools/in-session x11 %s\n",
                     argv[0]);
        return 2;
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (XDamageQueryExtension(display, &eventBase, &errorBase) == False ||
        XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) == False) {
        std::fprintf(stderr, "startup bench: the X server lacks DAMAGE or XTEST\n");
        return 2;
    }

    Pinger pinger(pingDisplay);
    Runner runner(display, pinger, options->clicks);
    if (!options->command.empty())
        return firstPaintOf(runner, options->command);
    const Case program{"program", "program", options->program, {}, true, true};
    const Case bare{"no-pane form", "no-pane", options->bare, {}, false, true};
    const Case floor{"bare window", "floor", options->floor, {}, false, false};
    const Case captions{
        "captions window", "floor-captions", options->floor, {"--captions"}, false, false};
    const std::vector<const Case*> cases{&program, &bare, &floor, &captions};

    const bool bus = sessionBusPresent();
    std::printf("program:         %s\n", options->program.c_str());
    std::printf("no-pane form:    %s\n", options->bare.c_str());
    std::printf("bare window:     %s\n", options->floor.c_str());
    std::printf("captions window: %s --captions\n", options->floor.c_str());
    std::printf("%d rounds of every case, interleaved, after one warm-up round that is not "
                "counted; %d clicks per run with a questionnaire\n",
                options->runs, options->clicks);
    std::printf("D-Bus session bus: %s\n",
                bus ? "present (Qt's accessibility bridge starts in every case)" : "absent");
    std::printf("load average at the start: %s\n", loadAverage().c_str());
    std::fflush(stdout);

    std::map<const Case*, Collected> collected;
    std::map<const Case*, std::set<std::string>> plugins;
    Figures paintRatio, pageRatio, memoryRatio, rssRatio, floorPaintRatio, floorMemoryRatio,
        floorRssRatio, captionsPaintRatio, captionsMemoryRatio, barePaintOverFloor,
        captionsOverFloor;
    std::set<int> processCounts;
    int restless = 0;

    for (int round = 0; round <= options->runs; ++round) {
        // The order turns each round, so that no case always follows the same one.
        std::vector<const Case*> order = cases;
        std::rotate(order.begin(), order.begin() + round % static_cast<int>(order.size()),
                    order.end());
        runner.setPictureFolder(round == 0 ? options->pictureFolder : fs::path());
        std::map<const Case*, RunResult> results;
        for (const Case* measured : order) {
            usleep(PauseBetweenRuns);
            std::string failure;
            const auto result = runner.run(*measured, failure);
            if (!result) {
                std::fprintf(stderr, "startup bench: %s (%s): %s\n", measured->name,
                             measured->binary.c_str(), failure.c_str());
                return 1;
            }
            if (options->verbose) {
                std::fprintf(stderr,
                             "round %d %-15s paint %6.1f ms  page %6.1f ms  PSS %6.1f MiB in %d "
                             "process(es)  pause %5.1f ms  release->page %5.1f ms%s\n",
                             round, measured->name, result->firstPaintMs,
                             result->pageMs.value_or(0), result->pssMiB, result->processes,
                             *result->pauseMs, Figures{result->switchMs}.median(),
                             round == 0 ? "  (warm-up)" : "");
            }
            results[measured] = *result;
        }
        if (round == 0)
            continue;
        for (const Case* measured : cases) {
            const RunResult& result = results[measured];
            Collected& figures = collected[measured];
            plugins[measured].insert(result.plugins.begin(), result.plugins.end());
            if (!result.rested)
                ++restless;
            figures.paint.add(result.firstPaintMs);
            if (result.pageMs)
                figures.page.add(*result.pageMs);
            figures.pss.add(result.pssMiB);
            figures.rss.add(result.rssMiB);
            figures.pause.add(*result.pauseMs);
            figures.option.add(result.optionMs);
            figures.pageSwitch.add(result.switchMs);
        }
        processCounts.insert(results[&program].processes);
        const RunResult& p = results[&program];
        const RunResult& b = results[&bare];
        const RunResult& f = results[&floor];
        const RunResult& c = results[&captions];
        paintRatio.add(p.firstPaintMs / b.firstPaintMs);
        pageRatio.add(p.pageMs.value_or(0) / b.firstPaintMs);
        memoryRatio.add(p.pssMiB / b.pssMiB);
        rssRatio.add(p.rssMiB / b.rssMiB);
        floorPaintRatio.add(p.firstPaintMs / f.firstPaintMs);
        floorMemoryRatio.add(p.pssMiB / f.pssMiB);
        floorRssRatio.add(p.rssMiB / f.rssMiB);
        captionsPaintRatio.add(p.firstPaintMs / c.firstPaintMs);
        captionsMemoryRatio.add(p.pssMiB / c.pssMiB);
        barePaintOverFloor.add(b.firstPaintMs / f.firstPaintMs);
        captionsOverFloor.add(c.firstPaintMs / f.firstPaintMs);
    }

    std::printf("\n%-52s %5s %9s %8s %8s\n", "case", "n", "median", "min", "max");
    for (const Case* measured : cases) {
        const Collected& figures = collected[measured];
        const std::string name = measured->name;
        printRow((name + ": exec -> first paint, ms").c_str(), figures.paint);
        if (measured->hasPane)
            printRow((name + ": exec -> start page painted, ms").c_str(), figures.page);
        printRow((name + ": PSS at rest, process tree, MiB").c_str(), figures.pss);
        printRow((name + ": RSS at rest, process tree, MiB").c_str(), figures.rss);
        printRow((name + ": longest pause in 1st second, ms").c_str(), figures.pause);
        if (measured->hasPane)
            printRow((name + ": release -> page painted, ms").c_str(), figures.pageSwitch);
        if (measured->hasQuestionnaire)
            printRow((name + ": release -> option painted, ms").c_str(), figures.option);
    }
    // What each case loads beyond the libraries it links: an image format plugin, say, that the
    // first frame does not need.
    for (const Case* measured : cases) {
        std::printf("%s: Qt plugins mapped at rest:", measured->name);
        for (const std::string& plugin : plugins[measured])
            std::printf(" %s", plugin.c_str());
        std::printf("\n");
    }
    std::printf("program processes at rest:");
    for (const int count : processCounts)
        std::printf(" %d", count);
    std::printf("\n");
    if (restless > 0)
        std::printf("note: %d run(s) did not come to rest within 5 s; measured anyway\n", restless);

    std::printf("\nratios: the median of the ratios taken within each round\n");
    printRatio("first-paint ratio", "R", paintRatio.median(), 1.10);
    printRatio("page-visible ratio", "P", pageRatio.median(), 1.15);
    // PSS shares each library among all the processes that map it, so it moves with whatever else
    // runs on the machine; the ratio of resident sizes is printed beside it as a steadier check.
    char rssNote[64];
    std::snprintf(rssNote, sizeof rssNote, "  (RSS ratio: %.2f)", rssRatio.median());
    printRatio("memory ratio", "M", memoryRatio.median(), 1.30, rssNote);
    const Figures& switches = collected[&program].pageSwitch;
    if (!switches.values.empty())
        printRatio(
            "page-switch ms", "S", switches.median(), 16,
            "  (from the XTest button release that checks the option, its delivery included)");
    char pauseNote[128];
    std::snprintf(pauseNote, sizeof pauseNote,
                  "  (median over runs of the longest _NET_WM_PING round trip; no-pane form: "
                  "%.1f)",
                  collected[&bare].pause.median());
    printRatio("longest pause ms", "Q", collected[&program].pause.median(), 16, pauseNote);
    char floorNote[128];
    std::snprintf(floorNote, sizeof floorNote, "  (program / captions window: %.2f)",
                  captionsPaintRatio.median());
    printRatio("floor first-paint ratio", "F", floorPaintRatio.median(), 1.20, floorNote);
    std::snprintf(floorNote, sizeof floorNote,
                  "  (RSS ratio: %.2f; PSS, program / captions window: %.2f)",
                  floorRssRatio.median(), captionsMemoryRatio.median());
    printRatio("floor memory ratio", "G", floorMemoryRatio.median(), 1.20, floorNote);
    std::printf("no-pane form / bare window, first paint: %.2f; captions window / bare window: "
                "%.2f\n",
                barePaintOverFloor.median(), captionsOverFloor.median());
    std::printf("load average at the end: %s; D-Bus session bus %s\n", loadAverage().c_str(),
                bus ? "present" : "absent");

    XCloseDisplay(pingDisplay);
    XCloseDisplay(display);
    return 0;
}
