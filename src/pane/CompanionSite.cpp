// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "CompanionSite.h"

#include <QFile>
#include <QUrl>

#include <cstddef>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace site {

namespace {

constexpr auto StyleSheetPath = "/soft/site.css"_L1;

using companion::ActionCode;

QByteArray ReadResource(const QString& path)
{
    QFile file(path);
    // The resources are compiled in; failing to open one is a build fault.
    Q_ASSERT(file.exists());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

bool IsServedByProgram(const QUrl& address)
{
    const QLatin1StringView scheme(companion::SiteScheme.data(),
                                   static_cast<qsizetype>(companion::SiteScheme.size()));
    return address.scheme().compare(scheme, Qt::CaseInsensitive) == 0;
}

std::optional<ActionCode> PageAt(const QUrl& address)
{
    const QByteArray pathAndQuery =
        address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    return companion::PageAtAddress(
        std::string_view(pathAndQuery.constData(), static_cast<std::size_t>(pathAndQuery.size())));
}

QByteArray Fetch(const QUrl& address, Colours colours)
{
    if (address.path().compare(StyleSheetPath, Qt::CaseInsensitive) == 0) {
        QByteArray styleSheet = ReadResource(u":/quenzal-site/site.css"_s);
        // Later rules win: the dark sheet only changes colours.
        if (colours == Colours::Dark)
            styleSheet += ReadResource(u":/quenzal-site/site-dark.css"_s);
        return styleSheet;
    }
    const std::string_view file = companion::PageFile(PageAt(address));
    return ReadResource(u":/quenzal-site/"_s +
                        QLatin1StringView(file.data(), qsizetype(file.size())));
}

} // namespace site
