// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_CONSOLE_H
#define QUENZAL_CONSOLE_H

#include <QString>

// Where the command line's texts go: the usage, the version and the refusal of an argument. On
// Unix to the standard streams in UTF-8, whatever they lead to. On Windows (the console
// companion, a console program) to its console in UTF-16, so that Chinese reads right whatever
// the console's code page; redirected into a file or a pipe, as bytes in the console's code page
// with CR LF, as console programs write there, so that type and more show them right.
namespace Console {

enum class Stream
{
    Output,
    Error
};

void Write(Stream stream, const QString& text);

} // namespace Console

#endif // QUENZAL_CONSOLE_H
