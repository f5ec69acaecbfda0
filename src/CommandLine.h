// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_COMMANDLINE_H
#define QUENZAL_COMMANDLINE_H

#include <QString>
#include <QStringList>
#include <QVersionNumber>
#include <QtGlobal>

#include <optional>

// The program takes no options of its own beyond --help and --version. Whatever else stands on
// the command line must be one of Qt's options (-platform, -style, -reverse…), which the
// application object takes out of argv; anything else is an error, reported before any display
// is looked for. Except where nobody could read the report (on Windows, a file dropped on the
// program from Explorer): the window opens then.
namespace CommandLine {

// Exit statuses besides 0.
constexpr int NoDisplayStatus = 1;
constexpr int UsageStatus = 2;

enum class Request
{
    Run,
    Help,
    Version
};

// What the arguments (argv without the program's name) ask for before Qt has seen them: the
// first --help or --version wins, wherever it stands.
Request RequestOf(const QStringList& arguments);

// Whether the program knows the options of this Qt (those of Qt 6.4, the Qt its table was written
// for), and so can refuse a stray argument before Qt has started.
bool KnowsOptionsOf(const QVersionNumber& qt);

// The arguments that none of Qt's options accounts for, on any window system, in their order. An
// option that takes a value takes the next argument with it, as Qt does, whatever it is.
QStringList UnknownArguments(const QStringList& arguments);

QString UsageText();
QString VersionText();
// The error for arguments that Qt did not take, for standard error.
QString LeftoverError(const QStringList& leftover);
// Why the program ends when no display can be reached, in Chinese and in English.
QString NoDisplayText();
// Why it ends on a Wayland session that Qt cannot talk to for want of its Wayland plugin.
QString NoWaylandPluginText();

// Answers --help and --version, and refuses arguments that are no option of Qt's, at once, before
// any window system is touched (with a Qt whose options it knows): returns the exit status when
// the program is to end here.
std::optional<int> AnswerOwnOptions(int argc, char** argv);

// Checks what Qt left in argv: returns the exit status when something is left. Catches what only
// the window system in use refuses (an X11 option such as -display on Wayland).
std::optional<int> RejectLeftovers(int argc, char** argv);

// Watches the application object's construction. When it cannot reach any display, Qt gives up
// with a fatal message and aborts; this ends the program instead with exit status 1 and
// NoDisplayText(), or NoWaylandPluginText() when Qt looked for its Wayland plugin and did not
// find it. Qt's messages from the attempt are held back, and passed on once the application
// object exists.
class DisplayGuard final
{
public:
    DisplayGuard();
    ~DisplayGuard();
    Q_DISABLE_COPY_MOVE(DisplayGuard)

    // The application object exists: stop watching.
    void Release();

private:
    bool m_watching = true;
};

} // namespace CommandLine

#endif // QUENZAL_COMMANDLINE_H
