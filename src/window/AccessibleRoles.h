// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_ACCESSIBLEROLES_H
#define QUENZAL_ACCESSIBLEROLES_H

class QWidget;

// What assistive technology is told about the window beyond Qt's defaults: each question's panel
// is a group named by its question, so that a screen reader entering one of its options announces
// the question first; a message box says whether it informs or reports an error, and that it is
// modal.
namespace AccessibleRoles {

// Makes the roles below take effect for every widget created or queried from now on.
void Install();

// Exposes a container of controls as a group (AT-SPI role "panel"), named by its accessible name.
void ExposeAsGroup(QWidget* container);

} // namespace AccessibleRoles

#endif // QUENZAL_ACCESSIBLEROLES_H
