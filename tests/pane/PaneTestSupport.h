// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_TESTS_PANE_PANETESTSUPPORT_H
#define QUENZAL_TESTS_PANE_PANETESTSUPPORT_H

// What the pane tests share: the companion site's page titles and addresses.

#include "CompanionSite.h"
#include "companion/companion_page.h"

#include <QColor>
#include <QString>
#include <QUrl>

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

// The program's own site, whatever site the build sends the window to.
inline QString siteBase()
{
    return QStringLiteral("quenzal://site");
}

// A page of the program's own site, at the address the window uses for it in a default build.
inline QString pageAddress(companion::ActionCode code)
{
    return QString::fromStdString(companion::CompanionPageAddress(siteBase().toStdString(), code));
}

// The program serves the site itself only under a scheme of its own; a build pointed at a real
// web site has nothing of ours to check in the window.
inline bool siteIsServedByProgram()
{
    return site::IsServedByProgram(QUrl(QString::fromUtf8(
        companion::SiteBase.data(), static_cast<qsizetype>(companion::SiteBase.size()))));
}

} // namespace panetest

#endif // QUENZAL_TESTS_PANE_PANETESTSUPPORT_H
