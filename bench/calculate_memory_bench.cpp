// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Memory over many presses of "计算": the window is shown, Calculate is pressed again and again
// with the same answers, each report box is closed with its OK button, and every so often a line
// gives the press count, the resident memory and what the C heap has handed out and kept.
//
//   tools/in-session x11 build/dev/bench/quenzal_calculate_memory_bench [PRESSES] [EVERY] [clear]
//
// With "clear", Qt's pixmap cache is emptied before every line, to show what grows beside it.
//
// Columns: presses, resident KiB, heap in use KiB (live allocations), heap held KiB (what the
// allocator has taken from the system). A last line shows the same once Qt's pixmap cache
// (QPixmapCache, 10 MiB unless an application sets otherwise) has been emptied.

#include "QuenzalApplication.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace {

long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long totalPages = 0;
    long residentPages = 0;
    statm >> totalPages >> residentPages;
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

void Report(int presses)
{
    const struct mallinfo2 heap = mallinfo2();
    std::printf("%8d %10ld %10zu %10zu\n", presses, ResidentKiB(), heap.uordblks / 1024,
                (heap.arena + heap.hblkhd) / 1024);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    const int presses = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int every = argc > 2 ? std::atoi(argv[2]) : 250;
    const bool clearEachTime = argc > 3 && std::strcmp(argv[3], "clear") == 0;

    QuenzalApplication application(argc, argv);
    TForm1 Form1;
    Form1.show();
    Form1.activateWindow();
    Form1.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("180"));
    auto* calculate = Form1.findChild<QPushButton*>(QStringLiteral("Button1"));

    // Closes the box once it is up and has the keyboard, as a user would; it runs inside the
    // box's own event loop.
    QTimer closer;
    closer.setInterval(1);
    QObject::connect(&closer, &QTimer::timeout, &closer, [&closer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || !box->isActiveWindow())
            return;
        closer.stop();
        box->button(QMessageBox::Ok)->click();
    });

    std::printf("%8s %10s %10s %10s\n", "presses", "rss KiB", "heap KiB", "held KiB");
    int done = 0;
    QTimer::singleShot(500, &application, [&] {
        Report(0);
        while (done < presses) {
            closer.start();
            calculate->click();
            ++done;
            if (done % every != 0)
                continue;
            if (clearEachTime)
                QPixmapCache::clear();
            Report(done);
        }
        // What Qt's pixmap cache held of it: every box's icons are drawn from icons made anew,
        // so each box leaves pixmaps of its own in the cache until they are pushed out.
        QPixmapCache::clear();
        std::printf("pixmap cache cleared:\n");
        Report(done);
        QuenzalApplication::quit();
    });
    return QuenzalApplication::exec();
}
