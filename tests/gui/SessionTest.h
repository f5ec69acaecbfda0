// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_TESTS_GUI_SESSIONTEST_H
#define QUENZAL_TESTS_GUI_SESSIONTEST_H

#include <QObject>

// The window as it opens and as it gets the keyboard back after a box, in whatever display
// session the test runs in: an X server alone, one with a window manager, a Wayland compositor
// (tools/in-session starts them). Each test opens its own window, as the program does.
class SessionTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void firstFrameShowsTheFirstQuestion();
    void focusComesBackAfterEveryBox_data();
    void focusComesBackAfterEveryBox();
};

#endif // QUENZAL_TESTS_GUI_SESSIONTEST_H
