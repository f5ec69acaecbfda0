// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_PANE_COMPANIONSITE_H
#define QUENZAL_PANE_COMPANIONSITE_H

// The companion site that ships inside the program: its pages, and the one table that says which
// address shows which page. The pane's renderer reads it from here.

#include "companion/companion_page.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QUrl;

namespace site {

// Which colours the style sheet is served in.
enum class Colours
{
    Light,
    Dark,
};

// True for an address of the site the program serves itself; everything else is the web.
bool IsServedByProgram(const QUrl& address);

// The page an address shows, or nullopt for the "not found" page. Only the path and the query
// count, read as the core reads them.
std::optional<companion::ActionCode> PageAt(const QUrl& address);

// The page, or the style sheet, at an address: the "not found" page for an address that is no
// page of the site.
QByteArray Fetch(const QUrl& address, Colours colours = Colours::Light);

} // namespace site

#endif // QUENZAL_PANE_COMPANIONSITE_H
