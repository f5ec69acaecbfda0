// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "QuenzalApplication.h"
#include "SessionTest.h"

#include <QTest>

// The program's own application object, whose boxes are the ones the focus comes back from.
int main(int argc, char* argv[])
{
    QuenzalApplication application(argc, argv);
    SessionTest test;
    return QTest::qExec(&test, argc, argv);
}
