// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// What a Windows user sees of the program outside its window, for the Wine tests, and how
// Explorer starts it.
//
// usage: quenzal_windows_shell screen REPORT
//          typed into a console as one more command: writes to REPORT, in UTF-8, "code-page N"
//          (the console's output code page) and "screen:" with the console's lines down to the
//          cursor's, trailing blanks taken off: what the user sees there.
//        quenzal_windows_shell start REPORT PROGRAM [ARGUMENT...]
//          starts PROGRAM as Explorer does, for a file dropped on it or from a shortcut: with no
//          console and no standard handles; waits for it and writes "exit N" to REPORT.
//        quenzal_windows_shell taskbar REPORT
//          writes to REPORT a line "button TEXT" for each button on the taskbar that stands for a
//          window, then "window TITLE owner OWNER-TITLE" for each visible top-level window
//          (owner "-" when it has none).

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

bool WriteReport(const std::wstring& path, const std::string& text)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool done =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
    CloseHandle(file);
    return done;
}

int Screen(const std::wstring& report)
{
    std::string text = "code-page " + std::to_string(GetConsoleOutputCP()) + "\nscreen:\n";
    for (const std::wstring& line : ScreenLines())
        text += Utf8(line) + "\n";
    return WriteReport(report, text) ? 0 : 2;
}

int AsExplorerStartsIt(const std::wstring& report, std::wstring commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // No standard handles: STARTF_USESTDHANDLES with none given.
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                        nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "shell view: the program did not start (error %lu)\n", GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return WriteReport(report, "exit " + std::to_string(status) + "\n") ? 0 : 2;
}

std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

template <typename Enumerate>
std::vector<HWND> WindowsOf(Enumerate enumerate)
{
    std::vector<HWND> windows;
    enumerate(
        [](HWND window, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Wine's taskbar (explorer's virtual desktop named "shell") has a button of its own for each
// window it shows, whose control id is that window's handle; the start button's is 0.
int Taskbar(const std::wstring& report)
{
    std::string text;
    const HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    for (const HWND child : WindowsOf(
             [tray](WNDENUMPROC each, LPARAM found) { EnumChildWindows(tray, each, found); })) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        const auto window = reinterpret_cast<HWND>(static_cast<INT_PTR>(GetDlgCtrlID(child)));
        if (std::wstring(className) == L"Button" && window != nullptr && IsWindowVisible(child))
            text += "button " + Utf8(TextOf(window)) + "\n";
    }
    for (const HWND window : WindowsOf(EnumWindows)) {
        if (!IsWindowVisible(window))
            continue;
        const HWND owner = GetWindow(window, GW_OWNER);
        text += "window " + Utf8(TextOf(window)) + " owner " +
                (owner != nullptr ? Utf8(TextOf(owner)) : std::string("-")) + "\n";
    }
    return WriteReport(report, text) ? 0 : 2;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (argc == 3 && mode == L"screen")
        return Screen(argv[2]);
    if (argc == 3 && mode == L"taskbar")
        return Taskbar(argv[2]);
    if (argc >= 4 && mode == L"start") {
        std::wstring commandLine = Quoted(argv[3]);
        for (int i = 4; i < argc; ++i)
            commandLine += L" " + Quoted(argv[i]);
        return AsExplorerStartsIt(argv[2], commandLine);
    }
    std::fputs("usage: quenzal_windows_shell screen REPORT\n"
               "       quenzal_windows_shell start REPORT PROGRAM [ARGUMENT...]\n"
               "       quenzal_windows_shell taskbar REPORT\n",
               stderr);
    return 2;
}
