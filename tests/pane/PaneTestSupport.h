// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_TESTS_PANE_PANETESTSUPPORT_H
#define QUENZAL_TESTS_PANE_PANETESTSUPPORT_H

// What the pane tests share: the companion site's page titles and addresses.

#include "companion/companion_page.h"

#include <QColor>
#include <QString>

#include <string>

namespace panetest {

// The header band's colour on a light desktop, and the page's background on a dark one.
inline const QColor LightBandColour(0xbd, 0x38, 0x62);
inline const QColor DarkPageColour(0x22, 0x1b, 0x1e);

inline const QString StartTitle = QStringLiteral("Quenzal · 欢迎");
inline const QString NegativeWorthTitle = QStringLiteral("Quenzal · 先别难过");
inline const QString AnswerYTitle = QStringLiteral("Quenzal · 本领与习惯");
inline const QString AnswerXTitle = QStringLiteral("Quenzal · 性格、相处与烟酒");
inline const QString NotFoundTitle = QStringLiteral("Quenzal · 页面没有找到");

inline QString siteBase()
{
    return QString::fromUtf8(companion::SiteBase.data(),
                             static_cast<qsizetype>(companion::SiteBase.size()));
}

// A page of the site, at the address the window uses for it.
inline QString pageAddress(companion::ActionCode code)
{
    return QString::fromStdString(companion::CompanionPageAddress(code));
}

} // namespace panetest

#endif // QUENZAL_TESTS_PANE_PANETESTSUPPORT_H
