// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "QuenzalApplication.h"
#include "SessionTest.h"

#include <QTest>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Qt 6.4's Wayland client can wait for ever in its display's destructor: its event thread stays
// in wl_display_read_events for a read that no other thread will make (seen once under weston
// on a loaded machine, after every test function had passed). What this test checks is over by
// then, so a teardown that has not ended in half a minute is said and cut short; one that ends,
// as nearly every one does, runs whole, with the sanitizers' checks at exit.
class TeardownWatchdog final
{
public:
    explicit TeardownWatchdog(int status)
        : m_thread([this, status] {
              std::unique_lock lock(m_mutex);
              if (!m_ended.wait_for(lock, std::chrono::seconds(30), [this] { return m_done; })) {
                  std::fputs("session test: Qt's teardown has not ended in 30 s (Qt 6.4's Wayland "
                             "event thread waits for a read that nobody makes); ending here\n",
                             stderr);
                  std::_Exit(status);
              }
          })
    {}
    ~TeardownWatchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_one();
        m_thread.join();
    }
    TeardownWatchdog(const TeardownWatchdog&) = delete;
    TeardownWatchdog& operator=(const TeardownWatchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;
};

} // namespace

// The program's own application object, whose boxes are the ones the focus comes back from.
int main(int argc, char* argv[])
{
    auto application = std::make_unique<QuenzalApplication>(argc, argv);
    int failures = 0;
    {
        SessionTest test;
        failures = QTest::qExec(&test, argc, argv);
    }
    const TeardownWatchdog watchdog(failures);
    application.reset();
    return failures;
}
