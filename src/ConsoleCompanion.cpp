// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// quenzal.com, the console companion of the window program quenzal.exe on Windows. cmd and
// PowerShell find a .com before an .exe of the same name, so `quenzal` typed at a prompt runs
// this console program, which the shell waits for and whose exit status it sees: it answers
// --help, --version and a mistake on the command line in that console itself. Anything else it
// hands to quenzal.exe beside it, with the same arguments, and returns at once, as the shell does
// for a GUI program.

#include "CommandLine.h"

#include <QString>

#include <cstdlib>
#include <string>
#include <windows.h>

namespace {

// What follows the program's name on the command line, as it was typed: CommandLineToArgvW
// reads the name up to its closing quote when it starts with one, else up to a blank or a tab.
std::wstring ArgumentsAsTyped()
{
    const wchar_t* line = GetCommandLineW();
    if (*line == L'"') {
        ++line;
        while (*line != L'\0' && *line != L'"')
            ++line;
        if (*line == L'"')
            ++line;
    } else {
        while (*line != L'\0' && *line != L' ' && *line != L'\t')
            ++line;
    }
    return line;
}

// quenzal.exe, beside this program and named as it is.
std::wstring WindowProgram()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (size < path.size()) {
            path.resize(size);
            break;
        }
        path.resize(path.size() * 2);
    }
    const auto dot = path.find_last_of(L'.');
    const auto separator = path.find_last_of(L"\\/");
    if (dot != std::wstring::npos && (separator == std::wstring::npos || dot > separator))
        path.resize(dot);
    return path + L".exe";
}

int StartWindow()
{
    const std::wstring program = WindowProgram();
    std::wstring commandLine = L"\"" + program + L"\"" + ArgumentsAsTyped();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // As a shell starts a GUI program: no standard handles, and attached to no console, so that
    // closing the console leaves the window open.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        DETACHED_PROCESS, nullptr, nullptr, &startup, &process)) {
        const DWORD error = GetLastError();
        return CommandLine::Tell(
            {Console::Stream::Error,
             CommandLine::NotStartedText(QString::fromStdWString(program), error),
             CommandLine::NoDisplayStatus});
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char* argv[])
{
    if (const auto reply = CommandLine::OwnReply(CommandLine::ArgumentsOf(argc, argv)))
        return CommandLine::Tell(*reply);
    return StartWindow();
}
