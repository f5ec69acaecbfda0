// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "DisplayGuard.h"

#include "CommandLine.h"
#include "Console.h"

#include <QByteArray>
#include <QDebug>
#include <QMessageLogger>
#include <QString>

#include <cstdlib>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// A message Qt gave while the application object was being built.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage> heldMessages;

// What Qt says when the Wayland platform plugin is not installed (it names the plugin it was
// asked for: wayland, wayland-egl...).
constexpr auto MissingWaylandPlugin = R"(Could not find the Qt platform plugin "wayland)"_L1;

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt could not start its platform and would abort now, suggesting a reinstall. What it
        // said before that names the real cause, so it goes out first.
        bool waylandPluginMissing = false;
        for (const HeldMessage& held : heldMessages) {
            Console::Write(Console::Stream::Error, held.text + u'\n');
            // Qt tries Wayland first on a Wayland session; without the plugin (another package on
            // Linux distributions) it falls back to X11, and fails there too when there is no
            // Xwayland.
            waylandPluginMissing =
                waylandPluginMissing || held.text.startsWith(MissingWaylandPlugin);
        }
        Console::Write(Console::Stream::Error, waylandPluginMissing
                                                   ? CommandLine::NoWaylandPluginText()
                                                   : CommandLine::NoDisplayText());
        std::_Exit(CommandLine::NoDisplayStatus);
    }
    heldMessages.push_back({type, QByteArray(context.category), text});
}

} // namespace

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
