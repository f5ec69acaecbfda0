#include "SiteSchemeHandler.h"

#include <QFile>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

namespace {

struct Resource
{
    const char* path;
    const char* contentType;
};

constexpr Resource StartPage{":/quenzal-site/start.html", "text/html; charset=utf-8"};
constexpr Resource NegativeWorthPage{":/quenzal-site/l.html", "text/html; charset=utf-8"};
constexpr Resource AnswerYPage{":/quenzal-site/y.html", "text/html; charset=utf-8"};
constexpr Resource AnswerXPage{":/quenzal-site/x.html", "text/html; charset=utf-8"};
constexpr Resource NotFoundPage{":/quenzal-site/notfound.html", "text/html; charset=utf-8"};
constexpr Resource StyleSheet{":/quenzal-site/site.css", "text/css; charset=utf-8"};

// The questionnaire's page takes T=B and, optionally, one action code; any other query is not a
// page of the site.
Resource questionnairePage(const QUrl& address)
{
    const QUrlQuery query(address);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    if (items.isEmpty() || items.size() > 2 || items[0].first != QLatin1String("T") ||
        items[0].second != QLatin1String("B"))
        return NotFoundPage;
    if (items.size() == 1)
        return StartPage;
    if (items[1].first != QLatin1String("A"))
        return NotFoundPage;
    const QString& action = items[1].second;
    if (action == QLatin1String("L"))
        return NegativeWorthPage;
    if (action == QLatin1String("Y"))
        return AnswerYPage;
    if (action == QLatin1String("X"))
        return AnswerXPage;
    return NotFoundPage;
}

Resource resourceFor(const QUrl& address)
{
    const QString path = address.path();
    // Paths on the publisher's server were never case-sensitive.
    if (path.compare(QLatin1String("/soft/Velharo.aspx"), Qt::CaseInsensitive) == 0)
        return questionnairePage(address);
    if (path == QLatin1String("/soft/site.css"))
        return StyleSheet;
    return NotFoundPage;
}

} // namespace

SiteSchemeHandler::SiteSchemeHandler(QObject* parent) : QWebEngineUrlSchemeHandler(parent) {}

void SiteSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    // The site has nothing to post to.
    if (job->requestMethod() != QByteArrayLiteral("GET")) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }

    const Resource resource = resourceFor(job->requestUrl());
    // The job owns the file and closes it when the request is done.
    auto* body = new QFile(QString::fromLatin1(resource.path), job);
    if (!body->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    job->reply(QByteArray(resource.contentType), body);
}
