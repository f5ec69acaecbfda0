// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_APP_TEXTS_H
#define QUENZAL_APP_TEXTS_H

// The program's own texts around the questionnaire: its title, its version and what its boxes
// say. The window, the command line and the web page show them from here.

#include <string>
#include <string_view>

namespace app {

// The application title: the window's caption and the title of every box.
inline constexpr std::string_view Title = "Quenzal";

// The About box's text: the title, a blank, 版本, a full-width colon and the version.
std::string AboutText();

// What --version prints: the title, a blank and the version.
std::string VersionText();

// The message as the error box shows it: a full stop is added unless the last character already
// sorts at or before ".". UTF-8: a character outside ASCII always sorts after it.
std::string ErrorBoxText(std::string_view message);

} // namespace app

#endif // QUENZAL_APP_TEXTS_H
