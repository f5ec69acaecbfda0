// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"

#include <QByteArray>
#include <QDebug>
#include <QMessageLogger>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace CommandLine {

namespace {

// A message Qt gave while the application object was being built.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage> heldMessages;

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt could not start its platform and would abort now, suggesting a reinstall. What it
        // said before that names the real cause, so it goes out first.
        for (const HeldMessage& held : heldMessages)
            Print(stderr, held.text + u'\n');
        Print(stderr, NoDisplayText());
        std::_Exit(NoDisplayStatus);
    }
    heldMessages.push_back({type, QByteArray(context.category), text});
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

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
    return u"Quenzal 1.0\n"_s;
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

std::optional<int> AnswerOwnOptions(int argc, char** argv)
{
    switch (RequestOf(ArgumentsOf(argc, argv))) {
    case Request::Help:
        Print(stdout, UsageText());
        return EXIT_SUCCESS;
    case Request::Version:
        Print(stdout, VersionText());
        return EXIT_SUCCESS;
    case Request::Run:
        break;
    }
    return std::nullopt;
}

std::optional<int> RejectLeftovers(int argc, char** argv)
{
    const QStringList leftover = ArgumentsOf(argc, argv);
    if (leftover.isEmpty())
        return std::nullopt;
    Print(stderr, LeftoverError(leftover));
    return UsageStatus;
}

DisplayGuard::DisplayGuard()
{
    heldMessages.clear();
    qInstallMessageHandler(HoldOrEnd);
}

DisplayGuard::~DisplayGuard()
{
    Release();
}

void DisplayGuard::Release()
{
    if (!m_watching)
        return;
    m_watching = false;
    qInstallMessageHandler(nullptr);
    for (const HeldMessage& held : heldMessages) {
        const QMessageLogger logger(nullptr, 0, nullptr,
                                    held.category.isEmpty() ? nullptr : held.category.constData());
        switch (held.type) {
        case QtDebugMsg:
            logger.debug().noquote() << held.text;
            break;
        case QtInfoMsg:
            logger.info().noquote() << held.text;
            break;
        case QtWarningMsg:
        case QtFatalMsg:
            logger.warning().noquote() << held.text;
            break;
        case QtCriticalMsg:
            logger.critical().noquote() << held.text;
            break;
        }
    }
    heldMessages.clear();
}

} // namespace CommandLine
