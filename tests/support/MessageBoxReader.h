// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_TESTS_GUI_MESSAGEBOXREADER_H
#define QUENZAL_TESTS_GUI_MESSAGEBOXREADER_H

#include <QAccessible>
#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// What a modal message box showed, read while it was open.
struct SeenBox
{
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons standardButtons;
    int buttonCount = 0;
    Qt::WindowModality modality = Qt::NonModal;
    const QWidget* parent = nullptr;
    // What assistive technology is told: the box's role, and whether it says it is modal.
    QAccessible::Role accessibleRole = QAccessible::NoRole;
    bool accessibleModal = false;
};

// Arms a reader for the next modal message box: once the box is open it is read into `seen`,
// `whileOpen` runs, and the box is closed with its OK button. Arm it before the action that opens
// the box; `seen` must outlive that action.
void ReadNextBox(SeenBox& seen, std::function<void()> whileOpen = {});

// Checks that the box was the application's error box showing `text`: the error icon, one OK,
// the title "Quenzal", modal to the whole application and owned by `window`, the main window
// (none when no window is shown), an alert to assistive technology.
void VerifyErrorBox(const SeenBox& seen, const QString& text, const QWidget* window);

// Checks that the box was an information box of `window` showing `text`, as the result and About
// boxes are: the information icon, one OK, the title "Quenzal", owned by the window, a modal
// dialog to assistive technology.
void VerifyInformationBox(const SeenBox& seen, const QString& text, const QWidget* window);

// Ends a test's box reading: readers still waiting stop (a box that never came must not be read
// by the next test), and whatever modal window a failed test left open is closed.
void FinishBoxReading();

#endif // QUENZAL_TESTS_GUI_MESSAGEBOXREADER_H
