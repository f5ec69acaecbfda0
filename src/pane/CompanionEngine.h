// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_PANE_COMPANIONENGINE_H
#define QUENZAL_PANE_COMPANIONENGINE_H

// The seam between the companion pane and the browser engine module. The pane links no engine
// code: it loads the module at run time and talks to it only through these pure interfaces, so
// this header must stay free of anything that needs linking.

#include <QtPlugin>

class QString;
class QUrl;
class QWidget;

// Receives what happens to the page in an engine view. Implemented by the pane.
class CompanionPageObserver
{
public:
    virtual void pageLoadStarted() = 0;
    virtual void pageLoadFinished(bool ok) = 0;
    virtual void pageTitleChanged(const QString& title) = 0;

protected:
    ~CompanionPageObserver() = default;
};

// One browser view, created by the engine. The view is a widget owned by its Qt parent; delete
// it through widget().
class CompanionEngineView
{
public:
    virtual ~CompanionEngineView() = default;

    virtual QWidget* widget() = 0;

    // Starts loading the address, abandoning any load still in progress.
    virtual void navigate(const QUrl& address) = 0;

    virtual QUrl currentAddress() const = 0;
    virtual QString currentTitle() const = 0;
};

// The root object of the engine module.
class CompanionEngine
{
public:
    virtual ~CompanionEngine() = default;

    // Creates a view as a child of parent. The observer must outlive the view. Returns nullptr
    // when the engine cannot start.
    virtual CompanionEngineView* createView(QWidget* parent, CompanionPageObserver* observer) = 0;
};

#define QUENZAL_COMPANION_ENGINE_IID "org.quenzal.CompanionEngine/1.0"
Q_DECLARE_INTERFACE(CompanionEngine, QUENZAL_COMPANION_ENGINE_IID)

#endif // QUENZAL_PANE_COMPANIONENGINE_H
