#include "WebEngineModule.h"

#include "SiteSchemeHandler.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

#include <array>

namespace {

QLoggingCategory::CategoryFilter previousCategoryFilter = nullptr;

// Qt 6.4's engine writes a start-up report that reads the shared OpenGL context without checking
// for it; drawing in software there is none, and the report would crash. It is only a report.
void withoutEngineStartReport(QLoggingCategory* category)
{
    if (previousCategoryFilter != nullptr)
        previousCategoryFilter(category);
    if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0)
        category->setEnabled(QtInfoMsg, false);
}

// Schemes the engine serves itself; a site base on one of them is a real web site, which the
// pane simply navigates to.
constexpr std::array EngineSchemes{"http",  "https", "file", "ftp", "data",
                                   "about", "blob",  "qrc",  "ws",  "wss"};

// The scheme of the site base when the program serves the site itself, else empty.
QByteArray ownSiteScheme()
{
    QByteArray scheme = QUrl(QStringLiteral(QUENZAL_SITE_BASE)).scheme().toLatin1();
    for (const char* engineScheme : EngineSchemes) {
        if (scheme == engineScheme)
            return {};
    }
    return scheme;
}

// The profile every view shares. The scheme must be registered before the engine's first
// profile exists, and the module is loaded before any engine class is created, so this is the
// place. The default profile keeps nothing on disk.
QWebEngineProfile* siteProfile()
{
    static QWebEngineProfile* const profile = [] {
        // The engine composites with Qt Quick. Its OpenGL path wants a shared context that Qt
        // makes only when asked before start-up, at a cost to every start; drawing this small
        // pane in software needs none and brings the first page up sooner.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        previousCategoryFilter = QLoggingCategory::installFilter(withoutEngineStartReport);
        const QByteArray scheme = ownSiteScheme();
        if (!scheme.isEmpty()) {
            QWebEngineUrlScheme siteScheme(scheme);
            siteScheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
            siteScheme.setFlags(QWebEngineUrlScheme::SecureScheme);
            QWebEngineUrlScheme::registerScheme(siteScheme);
        }
        QWebEngineProfile* defaultProfile = QWebEngineProfile::defaultProfile();
        if (!scheme.isEmpty())
            defaultProfile->installUrlSchemeHandler(scheme, new SiteSchemeHandler(defaultProfile));
        return defaultProfile;
    }();
    return profile;
}

class CompanionView final : public QWebEngineView, public CompanionEngineView
{
public:
    CompanionView(QWebEngineProfile* profile, QWidget* parent, CompanionPageObserver* observer)
        : QWebEngineView(profile, parent)
    {
        // No favicon requests: the site has none, and they would only fetch the "not found" page.
        settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        connect(this, &QWebEngineView::loadStarted, this,
                [observer] { observer->pageLoadStarted(); });
        connect(this, &QWebEngineView::loadFinished, this,
                [observer](bool ok) { observer->pageLoadFinished(ok); });
        connect(this, &QWebEngineView::titleChanged, this,
                [observer](const QString& title) { observer->pageTitleChanged(title); });
    }

    QWidget* widget() override { return this; }
    void navigate(const QUrl& address) override { load(address); }
    QUrl currentAddress() const override { return url(); }
    QString currentTitle() const override { return title(); }
};

} // namespace

CompanionEngineView* WebEngineModule::createView(QWidget* parent, CompanionPageObserver* observer)
{
    return new CompanionView(siteProfile(), parent, observer);
}
