// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "CompanionSite.h"

#include <QFile>
#include <QUrl>
#include <QUrlQuery>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace site {

namespace {

constexpr auto PagePath = "/soft/Velharo.aspx"_L1;
constexpr auto StyleSheetPath = "/soft/site.css"_L1;

struct PageFile
{
    Page page;
    QLatin1StringView resource;
};

constexpr std::array PageFiles{
    PageFile{Page::Start, ":/quenzal-site/start.html"_L1},
    PageFile{Page::NegativeWorth, ":/quenzal-site/l.html"_L1},
    PageFile{Page::AnswerY, ":/quenzal-site/y.html"_L1},
    PageFile{Page::AnswerX, ":/quenzal-site/x.html"_L1},
    PageFile{Page::NotFound, ":/quenzal-site/notfound.html"_L1},
};

QByteArray ReadResource(QLatin1StringView path)
{
    QFile file(path);
    // The resources are compiled in; failing to open one is a build fault.
    Q_ASSERT(file.exists());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The questionnaire's page takes T=B and, optionally, one action code; any other query is not a
// page of the site.
Page QuestionnairePage(const QUrl& address)
{
    const auto items = QUrlQuery(address).queryItems(QUrl::FullyDecoded);
    if (items.isEmpty() || items.size() > 2 || items[0].first != "T"_L1 ||
        items[0].second != "B"_L1)
        return Page::NotFound;
    if (items.size() == 1)
        return Page::Start;
    if (items[1].first != "A"_L1)
        return Page::NotFound;
    const QString& action = items[1].second;
    if (action == "L"_L1)
        return Page::NegativeWorth;
    if (action == "Y"_L1)
        return Page::AnswerY;
    if (action == "X"_L1)
        return Page::AnswerX;
    return Page::NotFound;
}

} // namespace

bool IsServedByProgram(const QUrl& address)
{
    return address.scheme().compare(Scheme, Qt::CaseInsensitive) == 0;
}

Page PageAt(const QUrl& address)
{
    // Paths on the publisher's server were never case-sensitive.
    if (address.path().compare(PagePath, Qt::CaseInsensitive) == 0)
        return QuestionnairePage(address);
    return Page::NotFound;
}

Document Fetch(const QUrl& address, Colours colours)
{
    if (address.path().compare(StyleSheetPath, Qt::CaseInsensitive) == 0) {
        QByteArray styleSheet = ReadResource(":/quenzal-site/site.css"_L1);
        // Later rules win: the dark sheet only changes colours.
        if (colours == Colours::Dark)
            styleSheet += ReadResource(":/quenzal-site/site-dark.css"_L1);
        return {"text/css; charset=utf-8"_ba, styleSheet, true};
    }
    const Page page = PageAt(address);
    for (const PageFile& file : PageFiles) {
        if (file.page == page)
            return {"text/html; charset=utf-8"_ba, ReadResource(file.resource),
                    page != Page::NotFound};
    }
    return {};
}

} // namespace site
