// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_PANE_ENGINE_WEBENGINEMODULE_H
#define QUENZAL_PANE_ENGINE_WEBENGINEMODULE_H

#include "CompanionEngine.h"

#include <QObject>

// The engine module's root object: builds Qt WebEngine views for the companion pane when its site
// is a real web site.
class WebEngineModule final : public QObject, public CompanionEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUENZAL_COMPANION_ENGINE_IID)
    Q_INTERFACES(CompanionEngine)

public:
    CompanionEngineView* createView(QWidget* parent, CompanionPageObserver* observer) override;
};

#endif // QUENZAL_PANE_ENGINE_WEBENGINEMODULE_H
