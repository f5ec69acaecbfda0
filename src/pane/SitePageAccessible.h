// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_PANE_SITEPAGEACCESSIBLE_H
#define QUENZAL_PANE_SITEPAGEACCESSIBLE_H

class SitePageView;

// What assistive technology reads of a page of the site: its text, line by line, without the marks
// that Qt's rich text keeps for its tables, and its links as children of the text, each named by
// its words, with the address it leads to, an action that follows it and one that puts the keyboard
// on it. Qt's own interface for a text view has no links, and its AT-SPI bridge carries no
// hypertext, so a screen reader could neither list nor follow them.
namespace SitePageAccessible {

// Makes SitePageView read through this interface, for views created or queried from now on: call
// it before the view is made.
void Install();

// Tells assistive technology what changes in the view: a new page's links, and the link the
// keyboard is on.
void Follow(SitePageView* view);

} // namespace SitePageAccessible

#endif // QUENZAL_PANE_SITEPAGEACCESSIBLE_H
