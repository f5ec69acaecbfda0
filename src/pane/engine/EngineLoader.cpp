// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "engine/EngineLoader.h"

#include "CompanionEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace engine {

namespace {

// Set by tests to look for the module elsewhere; unset, the defaults below apply.
std::optional<QStringList>& moduleDirectoriesOverride()
{
    static std::optional<QStringList> directories;
    return directories;
}

// The engine warns, when loaded into a running application, that it should have been set up
// before start-up. The module provides what that set-up would have, without slowing every start.
QtMessageHandler previousMessageHandler = nullptr;

void dropLateStartWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg &&
        message.startsWith("Qt WebEngine seems to be initialized from a plugin"_L1))
        return;
    if (previousMessageHandler != nullptr)
        previousMessageHandler(type, context, message);
}

QObject* loadModule(QPluginLoader& loader)
{
    previousMessageHandler = qInstallMessageHandler(dropLateStartWarning);
    QObject* root = loader.instance();
    qInstallMessageHandler(previousMessageHandler);
    return root;
}

QString findModule()
{
    const QString fileName = QStringLiteral(QUENZAL_ENGINE_MODULE_NAME);
    for (const QString& directory : ModuleDirectories()) {
        const QFileInfo candidate(QDir(directory), fileName);
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return {};
}

} // namespace

QString Refusal(const Environment& environment)
{
    const bool sandboxOff = environment.disableSandboxSet ||
                            environment.chromiumFlags.contains("--no-sandbox") ||
                            environment.arguments.contains("--no-sandbox"_L1);
    if (environment.runsAsRoot && !sandboxOff)
        return u"程序以 root 身份运行，浏览器引擎在 root 下不能带着沙盒启动，所以没有启动它。"_s;
    return {};
}

Environment CurrentEnvironment()
{
    Environment environment;
#ifdef Q_OS_UNIX
    environment.runsAsRoot = getuid() == 0 || geteuid() == 0;
#endif
    environment.disableSandboxSet = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    environment.chromiumFlags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    environment.arguments = QCoreApplication::arguments();
    return environment;
}

QStringList ModuleDirectories()
{
    if (const auto& directories = moduleDirectoriesOverride())
        return *directories;
    return DefaultModuleDirectories(QCoreApplication::applicationDirPath());
}

QStringList DefaultModuleDirectories(const QString& programDirectory)
{
    // The installed layout first, found from the program's own place.
    QStringList directories{
        QDir(programDirectory).filePath(QStringLiteral(QUENZAL_ENGINE_INSTALL_RELATIVE_DIR))};
    // The build tree only for programs and tests that run from it: an installed program must not
    // load code from wherever it happened to be built (a temporary folder, say). A package build
    // knows no build tree at all.
#ifdef QUENZAL_BUILD_ROOT
    const QString buildRoot = QStringLiteral(QUENZAL_BUILD_ROOT);
    if (programDirectory == buildRoot || programDirectory.startsWith(buildRoot + u'/'))
        directories.append(QStringLiteral(QUENZAL_ENGINE_BUILD_DIR));
#endif
    return directories;
}

void SetModuleDirectories(const QStringList& directories)
{
    moduleDirectoriesOverride() = directories;
}

Loaded Load()
{
    // Checked before anything of the engine is loaded: once started it cannot be stopped from
    // ending the process.
    if (QString refusal = Refusal(CurrentEnvironment()); !refusal.isEmpty())
        return {nullptr, refusal};

    const QString modulePath = findModule();
    if (modulePath.isEmpty())
        return {nullptr,
                u"找不到浏览器组件 %1。"_s.arg(QStringLiteral(QUENZAL_ENGINE_MODULE_NAME))};

    // The module stays loaded for the rest of the run; every pane shares it.
    QPluginLoader loader(modulePath);
    auto* engine = qobject_cast<CompanionEngine*>(loadModule(loader));
    if (engine == nullptr)
        return {nullptr, loader.errorString()};
    return {engine, {}};
}

} // namespace engine
