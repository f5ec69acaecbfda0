#ifndef QUENZAL_PANE_ENGINE_SITESCHEMEHANDLER_H
#define QUENZAL_PANE_ENGINE_SITESCHEMEHANDLER_H

#include <QWebEngineUrlSchemeHandler>

// Serves the companion site from the module's resources: the four pages of the questionnaire's
// address, their stylesheet, and a "not found" page for everything else. Nothing is fetched from
// outside, so the pane works offline and no answer leaves the machine.
class SiteSchemeHandler final : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SiteSchemeHandler)

public:
    explicit SiteSchemeHandler(QObject* parent = nullptr);

    void requestStarted(QWebEngineUrlRequestJob* job) override;
};

#endif // QUENZAL_PANE_ENGINE_SITESCHEMEHANDLER_H
