// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_CONSOLE_H
#define QUENZAL_CONSOLE_H

#include <QString>

// Where the program's own texts go: the usage, the version and the refusal of an argument. On Unix
// they go to the standard streams, in UTF-8, whatever those lead to. On Windows the program is a
// GUI program, which no console waits for and which gets no console of its own: started from
// one, it attaches to that console and writes there in UTF-16 (so that Chinese reads right
// whatever its code page); given standard streams of its own (redirected to a file or a pipe), it
// writes there in the console's code page, or the system's when there is no console.
namespace Console {

enum class Stream
{
    Output,
    Error
};

// Whether anybody can read what the program writes: on Unix always; on Windows when it was started
// from a console or given standard streams. Started from Explorer, a shortcut or "Open with",
// nobody can.
bool HasReader();

void Write(Stream stream, const QString& text);

// Called once the program has written its last text and ends. A console that did not wait for the
// program has shown its prompt before the text came out; it is given the prompt back after it.
void Finish();

} // namespace Console

#endif // QUENZAL_CONSOLE_H
