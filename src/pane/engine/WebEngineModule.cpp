#include "WebEngineModule.h"

#include "SiteSchemeHandler.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

#include <array>

// Exported by Qt GUI for the modules that need the application-wide shared OpenGL context, as
// the engine does for its compositing.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// Qt creates the shared context at start-up only when told before the application object is
// made, and creating it there costs every start a noticeable delay. The engine is loaded long
// after that, so it gets the context here, just before it first needs it.
void provideSharedOpenGLContext()
{
    if (QOpenGLContext::globalShareContext() != nullptr)
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    if (context->create())
        qt_gl_set_global_share_context(context);
    else
        delete context;
}

// Schemes the engine serves itself; a site base on one of them is a real web site, which the
// pane simply navigates to.
constexpr std::array EngineSchemes{"http",  "https", "file", "ftp", "data",
                                   "about", "blob",  "qrc",  "ws",  "wss"};

// The scheme of the site base when the program serves the site itself, else empty.
QByteArray ownSiteScheme()
{
    const QByteArray scheme = QUrl(QStringLiteral(QUENZAL_SITE_BASE)).scheme().toLatin1();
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
        provideSharedOpenGLContext();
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
