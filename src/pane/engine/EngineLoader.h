// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_PANE_ENGINE_ENGINELOADER_H
#define QUENZAL_PANE_ENGINE_ENGINELOADER_H

// Finds the browser engine module, decides whether this process may start it, and loads it. Part
// of the pane, beside the module it serves: it links nothing of the engine, only Qt's plugin
// loader.

#include <QByteArray>
#include <QString>
#include <QStringList>

class CompanionEngine;

namespace engine {

// What decides whether the engine may start in this process.
struct Environment
{
    bool runsAsRoot = false;
    bool disableSandboxSet = false; // QTWEBENGINE_DISABLE_SANDBOX is set, to anything
    QByteArray chromiumFlags;       // QTWEBENGINE_CHROMIUM_FLAGS
    QStringList arguments;          // the program's command line
};

// Why the engine must not start in a process like this one, or empty when it may. The engine
// refuses to run as root with its sandbox on and would end the whole program.
QString Refusal(const Environment& environment);
Environment CurrentEnvironment();

// Where the module is looked for, in order. Replacing the list (tests point it at an empty
// folder) affects panes whose engine has not been started yet.
QStringList ModuleDirectories();
// Where a program in the given folder looks by default: beside its installed place, and in the
// build tree only when it runs from there.
QStringList DefaultModuleDirectories(const QString& programDirectory);
void SetModuleDirectories(const QStringList& directories);

// The engine, loaded for the rest of the run and shared by every pane; or nullptr and, in
// `failure`, why not (refused, not found, not loadable), in the words the pane shows.
struct Loaded
{
    CompanionEngine* engine = nullptr;
    QString failure;
};
Loaded Load();

} // namespace engine

#endif // QUENZAL_PANE_ENGINE_ENGINELOADER_H
