// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_COMMANDLINE_H
#define QUENZAL_COMMANDLINE_H

#include "Console.h"

#include <QString>
#include <QStringList>
#include <QVersionNumber>
#include <QtGlobal>

#include <optional>

// The program takes no options of its own beyond --help and --version. Whatever else stands on
// the command line must be one of Qt's options (-platform, -style, -reverse…), which the
// application object takes out of argv; anything else is an error, reported before any display
// is looked for. The program on Unix and the console companion on Windows (quenzal.com) answer
// alike, from the texts here.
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

// The arguments without the program's name. On Windows they are read from the UTF-16 command
// line, as long as it still matches argv: there argv holds them in the system's code page, where
// a file name in other letters has lost them.
QStringList ArgumentsOf(int argc, char** argv);

QString UsageText();
QString VersionText();
// The text that answers --help or --version.
QString TextOf(Request request);
// The error for arguments that Qt did not take, for standard error.
QString LeftoverError(const QStringList& leftover);
// Why the program ends when no display can be reached, in Chinese and in English.
QString NoDisplayText();
// Why it ends on a Wayland session that Qt cannot talk to for want of its Wayland plugin.
QString NoWaylandPluginText();
// Why the console companion ends when the window program did not start, with Windows' error code.
QString NotStartedText(const QString& program, unsigned long error);

// What the program says before it ends, and how it ends.
struct Reply
{
    Console::Stream stream;
    QString text;
    int status;
};

// Writes the reply and returns its exit status.
int Tell(const Reply& reply);

// Answers --help and --version, and refuses arguments that are no option of Qt's, at once, before
// any window system is touched (with a Qt whose options it knows). Nothing when the window is to
// open.
std::optional<Reply> OwnReply(const QStringList& arguments);

// Refuses what Qt left in argv once it has taken its own options: catches what only the window
// system in use refuses (an X11 option such as -display on Wayland).
std::optional<Reply> LeftoverReply(int argc, char** argv);

} // namespace CommandLine

#endif // QUENZAL_COMMANDLINE_H
