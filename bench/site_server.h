// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_BENCH_SITE_SERVER_H
#define QUENZAL_BENCH_SITE_SERVER_H

// Serves the companion site over HTTP on the loopback, from the same table as the program, for a
// build whose site base is a web address. Kept apart from the X client code: Qt's headers and
// Xlib's macros do not mix.

#include <atomic>
#include <string>
#include <thread>

class SiteServer
{
public:
    explicit SiteServer(int port);
    SiteServer(const SiteServer&) = delete;
    SiteServer& operator=(const SiteServer&) = delete;
    SiteServer(SiteServer&&) = delete;
    SiteServer& operator=(SiteServer&&) = delete;
    ~SiteServer();

    // Listens on 127.0.0.1 and serves on a thread of its own; false, with the reason, when the
    // port cannot be had.
    bool start(std::string& error);

    int requests() const { return m_requests; }

private:
    void serve();
    void reply(int socket, const std::string& request);

    int m_port;
    int m_listener = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

#endif // QUENZAL_BENCH_SITE_SERVER_H
