// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Starts a program as a Windows shell would and reports, in UTF-8, what a user then sees: the
// Wine tests check quenzal.exe's console texts with it.
//
// usage: quenzal_windows_console_session MODE CODE-PAGE REPORT PROGRAM [ARGUMENT...]
//
// MODE says how the program is started:
//   prompt      from a console in the given code page whose shell does not wait for a GUI
//               program: the prompt (C:\>) is shown before the program starts, as cmd shows it;
//   waiting     from such a console whose shell waits for the program (a batch file): no prompt;
//   redirected  from such a console, its output and errors redirected into REPORT.out and
//               REPORT.err, whose bytes the tests read;
//   shell       with no console and no standard handles, as Explorer starts a program for a file
//               dropped on it or opened with it.
// REPORT gets "exit N" (the program's exit code), "enter N" (Enter keys waiting in the console's
// input) and "screen:" with the console's lines, trailing blanks taken off.

#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

namespace {

std::string Utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

// One argument quoted as CommandLineToArgvW reads it back.
std::wstring Quoted(const std::wstring& argument)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

HANDLE CreateInheritable(const std::wstring& path)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The console's lines down to the cursor's, each cell's character once: a wide character fills
// two cells, the second marked as its trailing half.
std::vector<std::wstring> ScreenLines()
{
    const HANDLE screen =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    std::vector<std::wstring> lines;
    if (!GetConsoleScreenBufferInfo(screen, &info))
        return lines;
    const SHORT width = info.dwSize.X;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring characters(width, L' ');
        std::vector<WORD> attributes(width, 0);
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, characters.data(), width, {0, row}, &read);
        ReadConsoleOutputAttribute(screen, attributes.data(), width, {0, row}, &read);
        std::wstring line;
        for (SHORT column = 0; column < width; ++column)
            if (!(attributes[column] & COMMON_LVB_TRAILING_BYTE))
                line.push_back(characters[column]);
        line.erase(line.find_last_not_of(L' ') + 1);
        lines.push_back(line);
    }
    CloseHandle(screen);
    return lines;
}

int EnterKeysWaiting()
{
    const HANDLE input =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD count = 0;
    GetNumberOfConsoleInputEvents(input, &count);
    std::vector<INPUT_RECORD> events(count + 1);
    DWORD read = 0;
    PeekConsoleInputW(input, events.data(), count, &read);
    int enters = 0;
    for (DWORD i = 0; i < read; ++i)
        if (events[i].EventType == KEY_EVENT && events[i].Event.KeyEvent.bKeyDown &&
            events[i].Event.KeyEvent.wVirtualKeyCode == VK_RETURN)
            ++enters;
    CloseHandle(input);
    return enters;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc < 5) {
        std::fputs("usage: quenzal_windows_console_session prompt|waiting|redirected|shell "
                   "CODE-PAGE REPORT PROGRAM [ARGUMENT...]\n",
                   stderr);
        return 2;
    }
    const std::wstring mode = argv[1];
    const UINT codePage = static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10));
    const std::wstring report = argv[3];
    std::wstring commandLine = Quoted(argv[4]);
    for (int i = 5; i < argc; ++i)
        commandLine += L" " + Quoted(argv[i]);

    // A console of our own, whatever this was started from.
    FreeConsole();
    if (mode != L"shell") {
        if (!AllocConsole()) {
            std::fputs("console_session: no console could be made\n", stderr);
            return 2;
        }
        SetConsoleOutputCP(codePage);
        SetConsoleCP(codePage);
        const HANDLE input =
            CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, 0, nullptr);
        FlushConsoleInputBuffer(input);
        CloseHandle(input);
    }
    if (mode == L"prompt") {
        const HANDLE screen =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD written = 0;
        WriteConsoleW(screen, L"C:\\>", 4, &written, nullptr);
        CloseHandle(screen);
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // No standard handles unless redirected: a GUI program started by a shell gets none.
    startup.dwFlags = STARTF_USESTDHANDLES;
    BOOL inherit = FALSE;
    HANDLE out = nullptr;
    HANDLE err = nullptr;
    if (mode == L"redirected") {
        out = CreateInheritable(report + L".out");
        err = CreateInheritable(report + L".err");
        startup.hStdOutput = out;
        startup.hStdError = err;
        inherit = TRUE;
    }
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, inherit, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "console_session: the program did not start (error %lu)\n",
                     GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    if (out)
        CloseHandle(out);
    if (err)
        CloseHandle(err);

    std::string text = "exit " + std::to_string(status) + "\n";
    if (mode != L"shell") {
        text += "enter " + std::to_string(EnterKeysWaiting()) + "\nscreen:\n";
        for (const std::wstring& line : ScreenLines())
            text += Utf8(line) + "\n";
    }
    const HANDLE file = CreateFileW(report.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}
