// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_DISPLAYGUARD_H
#define QUENZAL_DISPLAYGUARD_H

#include <QtGlobal>

// Watches the application object's construction. When it cannot reach any display, Qt gives up
// with a fatal message and aborts; this ends the program instead with exit status 1 and
// CommandLine::NoDisplayText(), or NoWaylandPluginText() when Qt looked for its Wayland plugin
// and did not find it. Qt's messages from the attempt are held back, and passed on once the
// application object exists.
class DisplayGuard final
{
public:
    DisplayGuard();
    ~DisplayGuard();
    Q_DISABLE_COPY_MOVE(DisplayGuard)

    // The application object exists: stop watching.
    void Release();

private:
    bool m_watching = true;
};

#endif // QUENZAL_DISPLAYGUARD_H
