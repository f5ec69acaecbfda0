// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"
#include "QuenzalApplication.h"
#include "Unit1.h"

#include <QIcon>

#include <cstdlib>

#ifdef Q_OS_WIN
#include <QMessageBox>
#else
#include "DisplayGuard.h"
#endif

using namespace Qt::Literals::StringLiterals;

int main(int argc, char* argv[])
{
#ifdef Q_OS_WIN
    // A GUI program, which no console waits for: at a prompt quenzal.com answers for it. Started
    // with --help or --version from Explorer, a shortcut or the Run box, it shows the text in a
    // box. Anything else opens the window: a file dropped on the program, or opened with it,
    // arrives as an argument, and the program has no documents to open.
    const CommandLine::Request request =
        CommandLine::RequestOf(CommandLine::ArgumentsOf(argc, argv));
    QuenzalApplication application(argc, argv);
#else
    // --help, --version and mistakes on the command line are answered without any display.
    if (const auto reply = CommandLine::OwnReply(CommandLine::ArgumentsOf(argc, argv)))
        return CommandLine::Tell(*reply);

    DisplayGuard noDisplay;
    QuenzalApplication application(argc, argv);
    noDisplay.Release();
    // Qt has taken its own options out of argv; what its window system did not take (an X11 option
    // on Wayland) is a mistake too, and no window opens.
    if (const auto reply = CommandLine::LeftoverReply(argc, argv))
        return CommandLine::Tell(*reply);
#endif

    QuenzalApplication::setDesktopFileName(u"org.quenzal.Quenzal"_s);
    // The icon the program carries, not the icon theme's: a theme search would stat some 660 files
    // before the first paint. Desktops that go by the desktop file name find the installed theme
    // icon themselves.
    QuenzalApplication::setWindowIcon(QIcon(u":/icons/org.quenzal.Quenzal.png"_s));

#ifdef Q_OS_WIN
    if (request != CommandLine::Request::Run) {
        QMessageBox box(QMessageBox::Information, QuenzalApplication::applicationDisplayName(),
                        CommandLine::TextOf(request).trimmed(), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        QuenzalApplication::ShowModal(box);
        return EXIT_SUCCESS;
    }
#endif

    TForm1 Form1;
    Form1.show();
    // The main window starts in front with the keyboard focus, as a freshly started program's
    // window should; without a window manager nobody else would activate it.
    Form1.activateWindow();
    return QuenzalApplication::exec();
}
