// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "startup/pinger.h"

#include <algorithm>
#include <poll.h>

namespace startup {

namespace {

constexpr std::int64_t PingTimeout = 10'000 * Millisecond;

} // namespace

void Pinger::run(Window window, std::int64_t until)
{
    Display* display = m_display;
    const Window root = DefaultRootWindow(display);
    for (long serial = 1; now() < until; ++serial) {
        XEvent ping{};
        ping.xclient.type = ClientMessage;
        ping.xclient.window = window;
        ping.xclient.message_type = m_protocols;
        ping.xclient.format = 32;
        ping.xclient.data.l[0] = static_cast<long>(m_ping);
        ping.xclient.data.l[1] = serial;
        ping.xclient.data.l[2] = static_cast<long>(window);
        const std::int64_t sent = now();
        XSendEvent(display, window, False, NoEventMask, &ping);
        XFlush(display);
        bool answered = false;
        while (!answered) {
            while (!answered && XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                answered = event.type == ClientMessage && event.xclient.window == root &&
                           event.xclient.message_type == m_protocols &&
                           static_cast<Atom>(event.xclient.data.l[0]) == m_ping &&
                           event.xclient.data.l[1] == serial;
            }
            if (answered)
                break;
            const std::int64_t left = sent + PingTimeout - now();
            if (left <= 0) {
                m_failed = true;
                return;
            }
            pollfd readable{ConnectionNumber(display), POLLIN, 0};
            poll(&readable, 1, static_cast<int>(left / Millisecond) + 1);
        }
        m_longest = std::max(m_longest, now() - sent);
        ++m_count;
    }
}

} // namespace startup
