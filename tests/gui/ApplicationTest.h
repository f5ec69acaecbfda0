// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_TESTS_GUI_APPLICATIONTEST_H
#define QUENZAL_TESTS_GUI_APPLICATIONTEST_H

#include <QObject>

// The application-level error box: what it shows, and that the program goes on after it.
class ApplicationTest final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void errorBoxAddsFullStopAfterHigherCharacters_data();
    void errorBoxAddsFullStopAfterHigherCharacters();
    void exceptionFromAnEventIsShownAndTheProgramGoesOn();
    void exceptionFromAHandlerIsShownAtItsEdge();
};

#endif // QUENZAL_TESTS_GUI_APPLICATIONTEST_H
