// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// A start-up probe: the program's main, plus a report of one moment on standard output (the
// CLOCK_MONOTONIC time in nanoseconds, then a line break) for the start-up benchmark.
//   paint: the window's first paint has been flushed; the probe ends at once.
//   page:  the companion pane has finished loading its first page (needs the real pane).

#include "QuenzalApplication.h"
#include "Unit1.h"

#ifdef QUENZAL_PROBE_WITH_PANE
#include "CompanionPane.h"
#endif

#include <QEvent>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

void reportNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto nanoseconds = static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
    std::printf("%lld\n", nanoseconds);
    std::fflush(stdout);
}

// Sees the first paint event of the window; the report is queued behind it, so it runs once
// the whole window has been painted and flushed.
class FirstPaintWatch final : public QObject
{
public:
    explicit FirstPaintWatch(QWidget* window) : m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            m_seen = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    reportNow();
                    _exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_seen = false;
};

} // namespace

int main(int argc, char* argv[])
{
    const bool untilPage = argc > 1 && std::strcmp(argv[1], "page") == 0;

    QuenzalApplication application(argc, argv);
    TForm1 Form1;

    FirstPaintWatch paintWatch(&Form1);
    if (!untilPage)
        QuenzalApplication::instance()->installEventFilter(&paintWatch);
#ifdef QUENZAL_PROBE_WITH_PANE
    auto* pane = Form1.findChild<CompanionPane*>();
    if (untilPage && pane != nullptr) {
        QObject::connect(pane, &CompanionPane::pageLoadFinished, &application, [](bool ok) {
            if (ok)
                reportNow();
            else
                std::puts("failed");
            QuenzalApplication::quit();
        });
        QObject::connect(pane, &CompanionPane::engineStateChanged, &application,
                         [](CompanionPane::EngineState state) {
                             if (state == CompanionPane::EngineState::Unavailable) {
                                 std::puts("unavailable");
                                 QuenzalApplication::quit();
                             }
                         });
    }
#endif

    Form1.show();
    return QuenzalApplication::exec();
}
