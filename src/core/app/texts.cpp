// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "app/texts.h"

namespace app {

std::string AboutText()
{
    std::string text(Title);
    text += " 版本：" QUENZAL_DISPLAY_VERSION;
    return text;
}

std::string VersionText()
{
    std::string text(Title);
    text += " " QUENZAL_DISPLAY_VERSION;
    return text;
}

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    // Every byte of a multi-byte UTF-8 character is 0x80 or above, so the last byte decides.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

} // namespace app
