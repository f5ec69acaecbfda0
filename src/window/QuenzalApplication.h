// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_QUENZALAPPLICATION_H
#define QUENZAL_QUENZALAPPLICATION_H

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <exception>
#include <utility>

class QMessageBox;

// The application object. It carries the program's title and is the one place where failures
// are reported: an exception that leaves an event handler ends up in an error box, and the
// program goes on. It speaks Chinese whatever the system's locale, Qt's own texts included.
class QuenzalApplication final : public QApplication
{
public:
    QuenzalApplication(int& argc, char** argv);
    ~QuenzalApplication() override;

    // The last line of defence: Qt's own code must never be unwound by an exception.
    bool notify(QObject* receiver, QEvent* event) override;

    // Runs one of the window's handlers. An exception it raises is shown here, right at the
    // handler's edge: Qt Widgets is built without exception support, so unwinding through it
    // would skip its clean-up.
    template <typename Handler>
    static void RunHandler(Handler&& handler) noexcept
    {
        try {
            std::forward<Handler>(handler)();
        } catch (const std::exception& error) {
            ShowException(error);
        }
    }

    // The error box: the message under the application title, modal to the whole application
    // and, as every box, owned by the main window once it is shown, so that the taskbar goes on
    // showing the program's one button.
    static void ShowException(const std::exception& error);

    // Shows a modal box, its buttons without icons, its text selectable and copied whole by Ctrl+C
    // when nothing of it is selected. Once it is closed, the window that was in
    // front before it (its owner, or else the active window) is active again with the keyboard
    // focus where it was: without a window manager nobody else hands the focus back, and typing
    // would go nowhere.
    static void ShowModal(QMessageBox& box);

    // The message as the error box shows it: a full stop is added unless the last character
    // already sorts at or before ".".
    static QString ErrorBoxText(const QString& message);

private:
    // Qt's own texts: the boxes' buttons, the fields' and scroll bars' context menus.
    QTranslator m_qtTexts;
};

#endif // QUENZAL_QUENZALAPPLICATION_H
