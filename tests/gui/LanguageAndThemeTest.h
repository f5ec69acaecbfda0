// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_TESTS_GUI_LANGUAGEANDTHEMETEST_H
#define QUENZAL_TESTS_GUI_LANGUAGEANDTHEMETEST_H

#include <QObject>
#include <QPalette>

// The window as the desktop around it shapes it: Qt's own texts in Chinese whatever the locale,
// and captions readable under a light and a dark theme.
class LanguageAndThemeTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void boxButtonsReadOk_data();
    void boxButtonsReadOk();
    void contextMenusAreChinese_data();
    void contextMenusAreChinese();
    void questionnaireIsReadable_data();
    void questionnaireIsReadable();

private:
    QPalette m_startPalette;
};

#endif // QUENZAL_TESTS_GUI_LANGUAGEANDTHEMETEST_H
