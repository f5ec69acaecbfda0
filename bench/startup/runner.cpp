// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "startup/runner.h"

#include "startup/clock.h"
#include "startup/processes.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace startup {

namespace {

// The window's layout, in pixels of its client area: the questionnaire's scroll area (with its
// 1-pixel border) is 465 wide, the pane takes the rest, the menu bar sits above both and the
// area below it is 582 high at the design size. After start-up the questionnaire's view shows
// its content from row 14; question 10's panel is at (61, 308) of the content, its first option
// at x 8 and its second at x 58, 6 rows down.
constexpr int QuestionnaireWidth = 465;
constexpr int DesignAreaHeight = 582;
constexpr int ContentTopRow = 14;
constexpr int PanelX = 61;
constexpr int PanelY = 308;
constexpr int PanelWidth = 173;
constexpr int PanelHeight = 27;
constexpr int FirstOptionX = 8;
constexpr int SecondOptionX = 58;
constexpr int OptionY = 6;
// The option's round indicator: a click there checks it.
constexpr int IndicatorOffset = 7;
constexpr int IndicatorMiddle = 8;

constexpr std::int64_t StartTimeout = 30'000 * Millisecond;
constexpr std::int64_t PauseWindow = 1'000 * Millisecond;
constexpr std::int64_t PaneRest = 400 * Millisecond;
constexpr std::int64_t IdleTimeout = 5'000 * Millisecond;
constexpr std::int64_t ClickTimeout = 2'000 * Millisecond;

} // namespace

int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

bool Runner::nextEvent(XEvent& event, std::int64_t deadline)
{
    while (XPending(m_display) == 0) {
        const std::int64_t left = deadline - now();
        if (left <= 0)
            return false;
        pollfd readable{ConnectionNumber(m_display), POLLIN, 0};
        poll(&readable, 1, static_cast<int>(std::min<std::int64_t>(left / Millisecond + 1, 50)));
    }
    XNextEvent(m_display, &event);
    return true;
}

std::optional<std::int64_t> Runner::handle(const XEvent& event)
{
    if (event.type == CreateNotify && event.xcreatewindow.parent == m_root) {
        const Window created = event.xcreatewindow.window;
        m_tracked[created] = XDamageCreate(m_display, created, XDamageReportNonEmpty);
        return std::nullopt;
    }
    if (event.type != m_damageEvent + XDamageNotify)
        return std::nullopt;
    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
    const std::int64_t seen = now();
    // Drawing after this moment reports again.
    XDamageSubtract(m_display, damage.damage, None, None);
    if (m_window == 0 && isMainWindow(damage.drawable))
        m_window = damage.drawable;
    if (m_window != 0 && damage.drawable == m_window)
        return seen;
    return std::nullopt;
}

// The main window is the large one that the started process owns.
bool Runner::isMainWindow(Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) != Success ||
        data == nullptr)
        return false;
    const long pid = format == 32 && count == 1 ? *reinterpret_cast<long*>(data) : 0;
    XFree(data);
    // The started process itself, or one it started (a launcher's).
    if (pid != m_child) {
        const std::vector<pid_t> tree = processTree(m_child);
        if (std::find(tree.begin(), tree.end(), static_cast<pid_t>(pid)) == tree.end())
            return false;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(m_display, window, &attributes) == 0 ||
        attributes.map_state != IsViewable || attributes.width <= QuestionnaireWidth)
        return false;
    m_width = attributes.width;
    m_height = attributes.height;
    return true;
}

int menuBarHeight(int windowHeight)
{
    return std::max(0, windowHeight - DesignAreaHeight);
}

Area Runner::paneArea() const
{
    const int top = menuBarHeight(m_height);
    return {QuestionnaireWidth, top, m_width - QuestionnaireWidth, m_height - top};
}

Area Runner::panelArea() const
{
    const int top = menuBarHeight(m_height) + 1 - ContentTopRow;
    return {1 + PanelX, top + PanelY, PanelWidth, PanelHeight};
}

void Runner::pointAt(int optionX)
{
    const int top = menuBarHeight(m_height) + 1 - ContentTopRow;
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, m_window, m_root, 1 + PanelX + optionX + IndicatorOffset,
                          top + PanelY + OptionY + IndicatorMiddle, &x, &y, &child);
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
    XSync(m_display, False);
}

void Runner::picture(const Case& measured, const std::string& moment)
{
    if (!m_pictureFolder.empty())
        savePicture(m_display, m_window, {0, 0, m_width, m_height},
                    m_pictureFolder / (std::string(measured.tag) + "-" + moment + ".ppm"));
}

std::string Runner::childOutput() const
{
    std::string text;
    if (m_output < 0)
        return text;
    lseek(m_output, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t got; (got = read(m_output, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > 1500)
        text = "..." + text.substr(text.size() - 1500);
    return text;
}

std::optional<RunResult> Runner::run(const Case& measured, std::string& failure)
{
    // The pointer waits in the corner, away from where the window opens.
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), 0, 0, CurrentTime);
    XSync(m_display, False);
    for (XEvent event; XPending(m_display) > 0;) {
        XNextEvent(m_display, &event);
        handle(event);
    }

    char outputName[] = "/tmp/quenzal-startup-bench-XXXXXX";
    m_output = mkstemp(outputName);
    if (m_output >= 0)
        unlink(outputName);

    const std::int64_t started = now();
    m_child = fork();
    if (m_child == 0) {
        if (m_output >= 0) {
            dup2(m_output, STDOUT_FILENO);
            dup2(m_output, STDERR_FILENO);
        }
        const std::string path = measured.binary.string();
        std::vector<char*> arguments{const_cast<char*>(path.c_str())};
        for (const std::string& argument : measured.arguments)
            arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        execvp(path.c_str(), arguments.data());
        _exit(127);
    }
    m_window = 0;
    std::optional<RunResult> result;
    if (m_child < 0)
        failure = std::string("fork failed: ") + std::strerror(errno);
    else {
        result = measure(measured, failure);
        if (result)
            result->firstPaintMs -= toMs(started);
        if (result && result->pageMs)
            *result->pageMs -= toMs(started);
    }
    if (!result && m_output >= 0) {
        const std::string output = childOutput();
        if (!output.empty())
            failure += "\n  its output:\n" + output;
    }
    stop();
    if (m_output >= 0)
        close(m_output);
    m_output = -1;
    return result;
}

std::optional<double> Runner::firstPaint(const Case& measured, std::string& failure)
{
    m_firstPaintOnly = true;
    const auto result = run(measured, failure);
    m_firstPaintOnly = false;
    if (!result)
        return std::nullopt;
    return result->firstPaintMs;
}

std::optional<RunResult> Runner::measure(const Case& measured, std::string& failure)
{
    RunResult result;
    const std::int64_t deadline = now() + StartTimeout;
    auto exited = [this, &failure] {
        int status = 0;
        if (waitpid(m_child, &status, WNOHANG) != m_child)
            return false;
        failure = WIFEXITED(status) ? "it exited with status " + std::to_string(WEXITSTATUS(status))
                                    : "it was killed by signal " + std::to_string(WTERMSIG(status));
        m_child = -1;
        return true;
    };

    // The first paint: the first drawing after which the questionnaire is more than one colour.
    XEvent event;
    std::int64_t firstPaint = 0;
    while (firstPaint == 0) {
        if (exited())
            return std::nullopt;
        // Looks up every 50 ms whether the process is still there.
        if (!nextEvent(event, std::min(deadline, now() + 50 * Millisecond))) {
            if (now() < deadline)
                continue;
            failure = "no window was painted within 30 s";
            return std::nullopt;
        }
        const auto damaged = handle(event);
        if (damaged && !grab(m_display, m_window, {0, 0, QuestionnaireWidth, m_height}).flat)
            firstPaint = *damaged;
    }
    result.firstPaintMs = toMs(firstPaint);
    if (m_firstPaintOnly)
        return result;
    m_pinger.start(m_window, firstPaint + PauseWindow);
    picture(measured, "1-first-paint");

    // Then the pane, until it has held still for a while and the process tree has gone quiet.
    struct PaneState
    {
        std::int64_t at;
        Snapshot pixels;
    };
    std::vector<PaneState> pane{{firstPaint, grab(m_display, m_window, paneArea())}};
    std::vector<pid_t> tree = processTree(m_child);
    long ticks = cpuTicks(tree);
    std::int64_t ticksAt = now();
    bool quiet = false;
    const std::int64_t restDeadline = firstPaint + PauseWindow + IdleTimeout;
    for (;;) {
        if (exited())
            return std::nullopt;
        const std::int64_t moment = now();
        const bool paneStill = moment - pane.back().at >= PaneRest;
        const bool pageShown = !measured.hasPane || !pane.back().pixels.flat;
        if (moment >= firstPaint + PauseWindow && paneStill && pageShown && quiet)
            break;
        if (moment >= restDeadline) {
            if (measured.hasPane && !pageShown) {
                failure = "the pane still shows one flat colour 6 s after the first paint";
                return std::nullopt;
            }
            result.rested = false;
            break;
        }
        // Quiet: the whole tree used at most one clock tick in the last quarter second.
        if (moment - ticksAt >= 250 * Millisecond) {
            tree = processTree(m_child);
            const long current = cpuTicks(tree);
            quiet = current - ticks <= 1;
            ticks = current;
            ticksAt = moment;
        }
        if (!nextEvent(event, std::min(restDeadline, moment + 50 * Millisecond)))
            continue;
        const auto damaged = handle(event);
        if (!damaged)
            continue;
        const Snapshot pixels = grab(m_display, m_window, paneArea());
        if (pixels.valid && pixels.hash != pane.back().pixels.hash)
            pane.push_back({*damaged, pixels});
    }
    result.pauseMs = m_pinger.finish();
    if (!result.pauseMs) {
        failure = "the window did not answer a _NET_WM_PING within 10 s";
        return std::nullopt;
    }
    // The page counts as shown from the moment the pane took on the look it keeps at rest.
    if (measured.hasPane)
        result.pageMs = toMs(pane.back().at);
    picture(measured, "2-at-rest");

    tree = processTree(m_child);
    Memory total;
    for (const pid_t pid : tree) {
        const auto plugins = pluginsOf(pid);
        result.plugins.insert(plugins.begin(), plugins.end());
        const Memory memory = memoryOf(pid);
        total.pssKiB += memory.pssKiB;
        total.rssKiB += memory.rssKiB;
    }
    result.pssMiB = static_cast<double>(total.pssKiB) / 1024.0;
    result.rssMiB = static_cast<double>(total.rssKiB) / 1024.0;
    result.processes = static_cast<int>(tree.size());

    // Page switches: alternately the first and the second option of question 10. The pointer is
    // moved there and the button pressed first, each left to settle, so that the time runs from
    // the release, which checks the option.
    auto drain = [this, &event](std::int64_t duration) {
        const std::int64_t until = now() + duration;
        while (nextEvent(event, until))
            handle(event);
    };
    for (int index = 0; measured.hasQuestionnaire && index < m_clicks; ++index) {
        pointAt(index % 2 == 0 ? FirstOptionX : SecondOptionX);
        drain(60 * Millisecond);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XFlush(m_display);
        drain(60 * Millisecond);
        const Snapshot panelBefore = grab(m_display, m_window, panelArea());
        const Snapshot paneBefore = grab(m_display, m_window, paneArea());
        const std::int64_t released = now();
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        std::optional<std::int64_t> optionPainted;
        std::optional<std::int64_t> pagePainted;
        const std::int64_t clickDeadline = released + ClickTimeout;
        while ((!optionPainted || (measured.hasPane && !pagePainted)) &&
               nextEvent(event, clickDeadline)) {
            const auto damaged = handle(event);
            if (!damaged)
                continue;
            if (!optionPainted && grab(m_display, m_window, panelArea()).hash != panelBefore.hash)
                optionPainted = *damaged;
            if (measured.hasPane && !pagePainted &&
                grab(m_display, m_window, paneArea()).hash != paneBefore.hash)
                pagePainted = *damaged;
        }
        if (!optionPainted || (measured.hasPane && !pagePainted)) {
            failure = "a click on question 10 changed nothing within 2 s (is the window laid "
                      "out as expected?)";
            return std::nullopt;
        }
        result.optionMs.push_back(toMs(*optionPainted - released));
        if (pagePainted)
            result.switchMs.push_back(toMs(*pagePainted - released));
        picture(measured, "3-click-" + std::to_string(index + 1));
        drain(100 * Millisecond);
    }
    return result;
}

// Ends the run's processes, each by its id, and forgets its windows.
void Runner::stop()
{
    if (m_child > 0) {
        const std::vector<pid_t> tree = processTree(m_child);
        for (const pid_t pid : tree)
            kill(pid, SIGTERM);
        int status = 0;
        const std::int64_t deadline = now() + 3'000 * Millisecond;
        while (waitpid(m_child, &status, WNOHANG) == 0 && now() < deadline)
            usleep(10'000);
        for (const pid_t pid : tree)
            kill(pid, SIGKILL);
        waitpid(m_child, &status, WNOHANG);
    }
    m_child = -1;
    m_pinger.finish();
    for (const auto& [window, damage] : m_tracked)
        XDamageDestroy(m_display, damage);
    m_tracked.clear();
    XSync(m_display, True);
    m_window = 0;
}

} // namespace startup
