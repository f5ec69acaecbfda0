// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "app/texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AppTexts, AboutIsTheTitleAndTheVersion)
{
    // "Quenzal 版本：" as UTF-8 bytes (the full-width colon, not ASCII), then the version.
    EXPECT_EQ(app::AboutText(),
              "Quenzal \xe7\x89\x88\xe6\x9c\xac\xef\xbc\x9a" QUENZAL_DISPLAY_VERSION);
}

TEST(AppTexts, ErrorBoxAddsAFullStopAfterWhatSortsAfterIt)
{
    const struct
    {
        std::string Message;
        std::string Shown;
    } cases[] = {
        {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
        {"ends in a full stop.", "ends in a full stop."},
        {"ends in a comma,", "ends in a comma,"},
        {"ends in a blank ", "ends in a blank "},
        {"", ""},
        // A Chinese character and the full-width full stop "。" sort after ".".
        {"\xe5\x85\x83", "\xe5\x85\x83."},
        {"\xe3\x80\x82", "\xe3\x80\x82."},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(app::ErrorBoxText(message), shown) << message;
}

} // namespace
