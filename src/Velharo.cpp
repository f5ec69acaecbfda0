// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"
#include "QuenzalApplication.h"
#include "Unit1.h"

#include <QIcon>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char* argv[])
{
    // --help, --version and mistakes on the command line are answered without any display.
    if (const auto status = CommandLine::AnswerOwnOptions(argc, argv))
        return *status;

    CommandLine::DisplayGuard noDisplay;
    QuenzalApplication application(argc, argv);
    noDisplay.Release();
    // Qt has taken its own options out of argv; what its window system did not take (an X11 option
    // on Wayland) is a mistake too, and no window opens.
    if (const auto status = CommandLine::RejectLeftovers(argc, argv))
        return *status;

    QuenzalApplication::setDesktopFileName(u"org.quenzal.Quenzal"_s);
    // The icon the program carries, not the icon theme's: a theme search would stat some 660 files
    // before the first paint. Desktops that go by the desktop file name find the installed theme
    // icon themselves.
    QuenzalApplication::setWindowIcon(QIcon(u":/icons/org.quenzal.Quenzal.png"_s));

    TForm1 Form1;
    Form1.show();
    // The main window starts in front with the keyboard focus, as a freshly started program's
    // window should; without a window manager nobody else would activate it.
    Form1.activateWindow();
    return QuenzalApplication::exec();
}
