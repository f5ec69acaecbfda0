// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_BENCH_STARTUP_PINGER_H
#define QUENZAL_BENCH_STARTUP_PINGER_H

// _NET_WM_PING round trips, on a connection and a thread of their own so that their timing does
// not wait for the pixels the main thread reads.

#include "startup/clock.h"

#include <X11/Xlib.h>
#include <cstdint>
#include <optional>
#include <thread>

namespace startup {

class Pinger
{
public:
    explicit Pinger(Display* display) : m_display(display)
    {
        m_protocols = XInternAtom(display, "WM_PROTOCOLS", False);
        m_ping = XInternAtom(display, "_NET_WM_PING", False);
        // The toolkit answers by sending the message back to the root window, for the window
        // manager; a client that watches the root's structure sees it too.
        XSelectInput(display, DefaultRootWindow(display),
                     StructureNotifyMask | SubstructureNotifyMask);
        XSync(display, False);
    }

    // Pings the window one round trip after another until the given moment; the round trip
    // still open at that moment is waited for too.
    void start(Window window, std::int64_t until)
    {
        m_longest = 0;
        m_count = 0;
        m_failed = false;
        m_thread = std::thread([this, window, until] { run(window, until); });
    }

    // The longest round trip in milliseconds, or nothing when a ping went unanswered.
    std::optional<double> finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_failed || m_count == 0)
            return std::nullopt;
        return toMs(m_longest);
    }

    int count() const { return m_count; }

private:
    void run(Window window, std::int64_t until);

    Display* m_display;
    Atom m_protocols;
    Atom m_ping;
    std::thread m_thread;
    std::int64_t m_longest = 0;
    int m_count = 0;
    bool m_failed = false;
};

} // namespace startup

#endif // QUENZAL_BENCH_STARTUP_PINGER_H
