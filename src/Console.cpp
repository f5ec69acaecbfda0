// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "Console.h"

#include <QByteArray>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace Console {

#ifndef Q_OS_WIN

void Write(Stream stream, const QString& text)
{
    std::FILE* file = stream == Stream::Output ? stdout : stderr;
    std::fputs(text.toUtf8().constData(), file);
    std::fflush(file);
}

#else

void Write(Stream stream, const QString& text)
{
    const HANDLE handle =
        GetStdHandle(stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    // A console's cursor goes back to the margin on CR; files and pipes get Windows' line ends.
    QString lines = text;
    lines.replace(u"\r\n"_s, u"\n"_s).replace(u'\n', u"\r\n"_s);
    const auto* wide = reinterpret_cast<const wchar_t*>(lines.utf16());
    const auto length = static_cast<DWORD>(lines.size());

    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        for (DWORD written = 0; written < length;) {
            DWORD done = 0;
            if (!WriteConsoleW(handle, wide + written, length - written, &done, nullptr) ||
                done == 0)
                return;
            written += done;
        }
        return;
    }
    // No console at all (started detached, its output redirected): the system's code page.
    UINT codePage = GetConsoleOutputCP();
    if (codePage == 0)
        codePage = GetACP();
    const int size = WideCharToMultiByte(codePage, 0, wide, static_cast<int>(length), nullptr, 0,
                                         nullptr, nullptr);
    if (size <= 0)
        return;
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(codePage, 0, wide, static_cast<int>(length), bytes.data(), size, nullptr,
                        nullptr);
    DWORD done = 0;
    WriteFile(handle, bytes.constData(), static_cast<DWORD>(bytes.size()), &done, nullptr);
}

#endif

} // namespace Console
