// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "Console.h"

#include <QByteArray>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Console {

#ifndef Q_OS_WIN

bool HasReader()
{
    return true;
}

void Write(Stream stream, const QString& text)
{
    std::FILE* file = stream == Stream::Output ? stdout : stderr;
    std::fputs(text.toUtf8().constData(), file);
    std::fflush(file);
}

void Finish() {}

#else

namespace {

struct State
{
    bool decided = false;
    // The console of the program that started this one, attached to.
    bool attached = false;
    HANDLE screen = INVALID_HANDLE_VALUE;
    // Whether the console's shell had shown its prompt before the first text came out: then it
    // did not wait for this program, and the cursor stood after the prompt.
    bool promptShown = false;
    bool written = false;
};

State& TheState()
{
    static State state;
    return state;
}

// A standard handle the program was given by whoever started it, not a console's: a file, a pipe
// or a device it was redirected to.
HANDLE GivenHandle(Stream stream)
{
    const HANDLE handle =
        GetStdHandle(stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
        GetFileType(handle) == FILE_TYPE_UNKNOWN)
        return nullptr;
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) ? nullptr : handle;
}

State& Decided()
{
    State& state = TheState();
    if (state.decided)
        return state;
    state.decided = true;
    // Refused when the program has a console already (Wine hands its own to a GUI program
    // started from one): the console is then there all the same.
    AttachConsole(ATTACH_PARENT_PROCESS);
    state.screen =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    state.attached = state.screen != INVALID_HANDLE_VALUE;
    return state;
}

void WriteToScreen(State& state, const QString& text)
{
    if (!state.written) {
        state.written = true;
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (GetConsoleScreenBufferInfo(state.screen, &info) && info.dwCursorPosition.X > 0) {
            state.promptShown = true;
            DWORD done = 0;
            WriteConsoleW(state.screen, L"\r\n", 2, &done, nullptr);
        }
    }
    // The console's lines end in CR LF; its cursor goes back to the margin only on CR.
    QString lines = text;
    lines.replace(u"\r\n"_s, u"\n"_s).replace(u'\n', u"\r\n"_s);
    const auto* characters = reinterpret_cast<const wchar_t*>(lines.utf16());
    DWORD left = static_cast<DWORD>(lines.size());
    while (left > 0) {
        DWORD done = 0;
        if (!WriteConsoleW(state.screen, characters, left, &done, nullptr) || done == 0)
            return;
        characters += done;
        left -= done;
    }
}

void WriteToHandle(HANDLE handle, const State& state, const QString& text)
{
    // What a console program writes there: text in the code page of its console, so that the
    // console, or a program reading the pipe in it, shows it as written.
    const UINT codePage = state.attached ? GetConsoleOutputCP() : GetACP();
    QString lines = text;
    lines.replace(u"\r\n"_s, u"\n"_s).replace(u'\n', u"\r\n"_s);
    const auto* wide = reinterpret_cast<const wchar_t*>(lines.utf16());
    const int size = WideCharToMultiByte(codePage, 0, wide, static_cast<int>(lines.size()), nullptr,
                                         0, nullptr, nullptr);
    if (size <= 0)
        return;
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(codePage, 0, wide, static_cast<int>(lines.size()), bytes.data(), size,
                        nullptr, nullptr);
    DWORD done = 0;
    WriteFile(handle, bytes.constData(), static_cast<DWORD>(bytes.size()), &done, nullptr);
}

} // namespace

bool HasReader()
{
    const State& state = Decided();
    return state.screen != INVALID_HANDLE_VALUE || GivenHandle(Stream::Output) != nullptr ||
           GivenHandle(Stream::Error) != nullptr;
}

void Write(Stream stream, const QString& text)
{
    State& state = Decided();
    if (const HANDLE handle = GivenHandle(stream))
        WriteToHandle(handle, state, text);
    else if (state.screen != INVALID_HANDLE_VALUE)
        WriteToScreen(state, text);
}

void Finish()
{
    State& state = TheState();
    if (!state.promptShown)
        return;
    // The shell shows its prompt again for an empty line: Enter, as if typed. A shell that waited
    // for the program (a batch file, start /wait) had not shown its prompt, and gets nothing.
    const HANDLE input =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE)
        return;
    INPUT_RECORD keys[2]{};
    for (int i = 0; i < 2; ++i) {
        keys[i].EventType = KEY_EVENT;
        KEY_EVENT_RECORD& key = keys[i].Event.KeyEvent;
        key.bKeyDown = i == 0;
        key.wRepeatCount = 1;
        key.wVirtualKeyCode = VK_RETURN;
        key.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC));
        key.uChar.UnicodeChar = L'\r';
    }
    DWORD done = 0;
    WriteConsoleInputW(input, keys, 2, &done);
    CloseHandle(input);
}

#endif

} // namespace Console
