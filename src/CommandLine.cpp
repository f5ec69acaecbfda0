// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"

#include "app/texts.h"

#include <QLibraryInfo>

#include <array>
#include <cstdlib>
#include <span>

#ifdef Q_OS_WIN
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace CommandLine {

namespace {

// What one of Qt's options takes with it.
enum class Takes
{
    Nothing,
    Next,          // the next argument; when it is the last, the option is left alone
    NextIfAny,     // the next argument if there is one; when it is the last, nothing
    JoinedAfterIt, // its value written on, as -style=fusion
};

struct QtOption
{
    QLatin1StringView name;
    Takes takes;
};

// The Qt whose own options the table below lists, as its sources read them.
constexpr int TableQtMajor = 6;
constexpr int TableQtMinor = 4;

// Qt 6.4's own options. Qt reads them in passes, in this order: QCoreApplication, the choice of
// window system, the X11 window system (whose options only X11 takes), QGuiApplication and
// QApplication. Each pass takes what it knows out of the list and leaves the rest to the next.
constexpr std::array CoreOptions{
    QtOption{"-qmljsdebugger="_L1, Takes::JoinedAfterIt},
    QtOption{"-qmljsdebugger"_L1, Takes::Next},
};
constexpr std::array WindowSystemOptions{
    QtOption{"-platformpluginpath"_L1, Takes::NextIfAny},
    QtOption{"-platform"_L1, Takes::NextIfAny},
    QtOption{"-platformtheme"_L1, Takes::NextIfAny},
    QtOption{"-qwindowgeometry"_L1, Takes::NextIfAny},
    QtOption{"-qwindowtitle"_L1, Takes::NextIfAny},
    QtOption{"-qwindowicon"_L1, Takes::NextIfAny},
    // Taken on X11 only.
    QtOption{"-geometry"_L1, Takes::NextIfAny},
    QtOption{"-title"_L1, Takes::NextIfAny},
    QtOption{"-icon"_L1, Takes::NextIfAny},
};
constexpr std::array X11Options{
    QtOption{"-display"_L1, Takes::Next},   QtOption{"-name"_L1, Takes::Next},
    QtOption{"-nograb"_L1, Takes::Nothing}, QtOption{"-dograb"_L1, Takes::Nothing},
    QtOption{"-visual"_L1, Takes::Next},
};
constexpr std::array GuiOptions{
    QtOption{"-plugin"_L1, Takes::NextIfAny},     QtOption{"-reverse"_L1, Takes::Nothing},
    QtOption{"-session"_L1, Takes::Next},         QtOption{"-testability"_L1, Takes::Nothing},
    QtOption{"-style="_L1, Takes::JoinedAfterIt}, QtOption{"-style"_L1, Takes::Next},
};
constexpr std::array WidgetsOptions{
    QtOption{"-qdevel"_L1, Takes::Nothing},
    QtOption{"-qdebug"_L1, Takes::Nothing},
    QtOption{"-stylesheet="_L1, Takes::JoinedAfterIt},
    QtOption{"-stylesheet"_L1, Takes::Next},
    QtOption{"-widgetcount"_L1, Takes::Nothing},
};
constexpr std::array<std::span<const QtOption>, 5> QtOptionPasses{
    CoreOptions, WindowSystemOptions, X11Options, GuiOptions, WidgetsOptions,
};

// One of Qt's passes over the arguments: what it leaves.
QStringList QtPass(const QStringList& arguments, std::span<const QtOption> options)
{
    QStringList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!argument.startsWith(u'-')) {
            left.append(argument);
            continue;
        }
        // Qt reads --style as -style.
        const QStringView name =
            argument.startsWith("--"_L1) ? QStringView(argument).mid(1) : QStringView(argument);
        const bool last = i + 1 == arguments.size();
        bool taken = false;
        for (const QtOption& option : options) {
            if (option.takes == Takes::JoinedAfterIt ? name.startsWith(option.name)
                                                     : name == option.name) {
                taken = option.takes != Takes::Next || !last;
                if (taken && (option.takes == Takes::Next || option.takes == Takes::NextIfAny))
                    ++i;
                break;
            }
        }
        if (!taken)
            left.append(argument);
    }
    return left;
}

} // namespace

QStringList ArgumentsOf(int argc, char** argv)
{
#ifdef Q_OS_WIN
    // argv holds the arguments in the system's code page, where a file name in other letters has
    // lost them; the command line itself is UTF-16. Once Qt has taken options out of argv, the
    // two no longer match, and argv is what is left.
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        QStringList arguments;
        for (int i = 1; i < count; ++i)
            arguments.append(QString::fromWCharArray(wide[i]));
        LocalFree(wide);
        if (count == argc)
            return arguments;
    }
#endif
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

Request RequestOf(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument == u"--help"_s || argument == u"-h"_s)
            return Request::Help;
        if (argument == u"--version"_s)
            return Request::Version;
    }
    return Request::Run;
}

bool KnowsOptionsOf(const QVersionNumber& qt)
{
    return qt.majorVersion() == TableQtMajor && qt.minorVersion() == TableQtMinor;
}

QStringList UnknownArguments(const QStringList& arguments)
{
    QStringList left = arguments;
    for (const std::span<const QtOption> options : QtOptionPasses)
        left = QtPass(left, options);
    return left;
}

QString UsageText()
{
    return u"用法：quenzal [Qt 选项]\n"
           u"\n"
           u"男友身价计算器：回答关于他的 26 个问题，算出你的男朋友值多少元。\n"
           u"本程序没有自己的选项，只接受 Qt 的通用选项（例如 -platform、-style、-reverse）。\n"
           u"\n"
           u"  -h, --help    显示本帮助并退出\n"
           u"  --version     显示版本并退出\n"_s;
}

QString VersionText()
{
    return QString::fromStdString(app::VersionText()) + u'\n';
}

QString TextOf(Request request)
{
    return request == Request::Version ? VersionText() : UsageText();
}

QString LeftoverError(const QStringList& leftover)
{
    QStringList chinese;
    QStringList english;
    for (const QString& argument : leftover) {
        chinese.append(u"“"_s + argument + u"”"_s);
        english.append(u"'"_s + argument + u"'"_s);
    }
    return u"quenzal：无法识别的参数%1。运行“quenzal --help”查看用法。\n"
           u"quenzal: unknown argument %2. Run 'quenzal --help' for usage.\n"_s.arg(
               chinese.join(u' '), english.join(u' '));
}

QString NoDisplayText()
{
    return u"quenzal：无法打开窗口：没有可用的图形显示（DISPLAY 或 WAYLAND_DISPLAY "
           u"未设置或无法连接）。\n"
           u"quenzal: cannot open the window: there is no display to show it on (DISPLAY or "
           u"WAYLAND_DISPLAY is not set or cannot be reached).\n"_s;
}

QString NoWaylandPluginText()
{
    return u"quenzal：无法打开窗口：这是 Wayland 会话，但 Qt 的 Wayland 平台插件没有安装。"
           u"请安装 qt6-wayland 软件包（sudo apt install qt6-wayland）。\n"
           u"quenzal: cannot open the window: this is a Wayland session, but Qt's Wayland "
           u"platform plugin is not installed. Install the package qt6-wayland (sudo apt install "
           u"qt6-wayland).\n"_s;
}

QString NotStartedText(const QString& program, unsigned long error)
{
    return u"quenzal：无法打开窗口：%1 无法启动（错误 %2）。\n"
           u"quenzal: cannot open the window: %1 did not start (error %2).\n"_s.arg(program)
               .arg(error);
}

int Tell(const Reply& reply)
{
    Console::Write(reply.stream, reply.text);
    return reply.status;
}

std::optional<Reply> OwnReply(const QStringList& arguments)
{
    if (const Request request = RequestOf(arguments); request != Request::Run)
        return Reply{Console::Stream::Output, TextOf(request), EXIT_SUCCESS};
    // Another Qt may take options the table does not know: then what Qt leaves is refused once it
    // has taken its own (LeftoverReply).
    if (!KnowsOptionsOf(QLibraryInfo::version()))
        return std::nullopt;
    if (const QStringList unknown = UnknownArguments(arguments); !unknown.isEmpty())
        return Reply{Console::Stream::Error, LeftoverError(unknown), UsageStatus};
    return std::nullopt;
}

std::optional<Reply> LeftoverReply(int argc, char** argv)
{
    const QStringList leftover = ArgumentsOf(argc, argv);
    if (leftover.isEmpty())
        return std::nullopt;
    return Reply{Console::Stream::Error, LeftoverError(leftover), UsageStatus};
}

} // namespace CommandLine
