// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_BENCH_STARTUP_RUNNER_H
#define QUENZAL_BENCH_STARTUP_RUNNER_H

// One run of one case: starts the program, watches its windows appear and paint, reads its
// memory, pings it, clicks its options, and ends it.

#include "startup/pinger.h"
#include "startup/pixels.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

namespace startup {

namespace fs = std::filesystem;

struct Case
{
    const char* name;
    const char* tag; // names its pictures
    fs::path binary;
    std::vector<std::string> arguments;
    bool hasPane;
    bool hasQuestionnaire; // question 10's options are there to click
};

struct RunResult
{
    double firstPaintMs = 0;
    std::optional<double> pageMs;
    double pssMiB = 0;
    double rssMiB = 0;
    int processes = 0;
    std::set<std::string> plugins;
    bool rested = true;
    std::optional<double> pauseMs;
    std::vector<double> optionMs;
    std::vector<double> switchMs;
};

class Runner
{
public:
    Runner(Display* display, Pinger& pinger, int clicks)
        : m_display(display), m_pinger(pinger), m_clicks(clicks)
    {
        int error = 0;
        XDamageQueryExtension(display, &m_damageEvent, &error);
        m_pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        m_root = DefaultRootWindow(display);
        // Windows are seen as they are created, so that their first drawing is not missed.
        XSelectInput(display, m_root, SubstructureNotifyMask);
        XSync(display, False);
    }

    std::optional<RunResult> run(const Case& measured, std::string& failure);
    // Only the milliseconds from the start to the first paint: the command is ended then.
    std::optional<double> firstPaint(const Case& measured, std::string& failure);

    // Pictures of the next runs go into this folder (none when empty).
    void setPictureFolder(const fs::path& folder) { m_pictureFolder = folder; }

private:
    bool nextEvent(XEvent& event, std::int64_t deadline);
    // Reads one event and records what it tells; returns the moment when the main window was
    // damaged by it, if it was.
    std::optional<std::int64_t> handle(const XEvent& event);
    bool isMainWindow(Window window);
    Area paneArea() const;
    Area panelArea() const;
    void pointAt(int optionX);
    std::optional<RunResult> measure(const Case& measured, std::string& failure);
    void stop();
    std::string childOutput() const;
    void picture(const Case& measured, const std::string& moment);

    Display* m_display;
    Pinger& m_pinger;
    int m_clicks;
    bool m_firstPaintOnly = false;
    fs::path m_pictureFolder;
    int m_damageEvent = 0;
    Atom m_pidAtom;
    Window m_root;

    pid_t m_child = -1;
    int m_output = -1;
    std::map<Window, Damage> m_tracked;
    Window m_window = 0;
    int m_width = 0;
    int m_height = 0;
};

// Windows vanish while we look at them: their errors are expected and carry no news.
int ignoreXError(Display* display, XErrorEvent* error);

} // namespace startup

#endif // QUENZAL_BENCH_STARTUP_RUNNER_H
