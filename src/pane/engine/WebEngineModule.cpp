// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "WebEngineModule.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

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

// The profile every view shares; the default one keeps nothing on disk.
QWebEngineProfile* siteProfile()
{
    static QWebEngineProfile* const profile = [] {
        // The engine composites with Qt Quick. Its OpenGL path wants a shared context that Qt
        // makes only when asked before start-up, at a cost to every start; drawing this small
        // pane in software needs none and brings the first page up sooner.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        previousCategoryFilter = QLoggingCategory::installFilter(withoutEngineStartReport);
        return QWebEngineProfile::defaultProfile();
    }();
    return profile;
}

// Keeps the pane on the companion site: a link to another host opens in the desktop's browser.
class SitePage final : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (type == NavigationTypeLinkClicked && isMainFrame &&
            (url.scheme() != this->url().scheme() || url.host() != this->url().host())) {
            QDesktopServices::openUrl(url);
            return false;
        }
        return true;
    }
};

class CompanionView final : public QWebEngineView, public CompanionEngineView
{
public:
    CompanionView(QWebEngineProfile* profile, QWidget* parent, CompanionPageObserver* observer)
        : QWebEngineView(parent)
    {
        setPage(new SitePage(profile, this));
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
