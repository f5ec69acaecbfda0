#ifndef QUENZAL_PANE_COMPANIONPANE_H
#define QUENZAL_PANE_COMPANIONPANE_H

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <memory>

class CompanionEngineView;
class QLabel;

// The browser pane beside the questionnaire. It is the only code that knows about the browser
// engine; the form only asks it to show an address.
//
// The engine is heavy, so the pane does not load it with the window: it loads the engine module
// after its first paint, keeps the last address it was asked to show meanwhile, and sends the
// engine there as soon as it is up.
class CompanionPane final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompanionPane)

public:
    enum class EngineState
    {
        Loading,     // the engine module is not loaded yet
        Ready,       // the engine's view is in the pane
        Unavailable, // the module or the engine could not be loaded; the pane says so
    };
    Q_ENUM(EngineState)

    explicit CompanionPane(QWidget* parent = nullptr);
    ~CompanionPane() override;

    // Sends the pane to an address. Replaces any navigation still in progress; the same address
    // again is navigated again. Throws std::invalid_argument, and changes nothing, when the
    // address is not an absolute URL.
    void Navigate(const QString& address);

    // The address the pane was last asked to show (empty before the first request).
    QString requestedAddress() const { return m_requestedAddress; }

    EngineState engineState() const { return m_engineState; }

    // What the engine shows: its current address and page title (empty until it is ready).
    QUrl pageAddress() const;
    QString pageTitle() const;

    // The line the pane shows instead of pages when the engine is unavailable.
    QString unavailableText() const;

    // Loads the engine now instead of after the first paint. Does nothing once it was tried.
    void startEngine();

    // Where the engine module is looked for, in order. Replacing the list (tests point it at an
    // empty folder) affects panes whose engine has not been started yet.
    static QStringList engineModuleDirectories();
    // Where a program in the given folder looks by default: beside its installed place, and in
    // the build tree only when it runs from there.
    static QStringList defaultEngineModuleDirectories(const QString& programDirectory);
    static void setEngineModuleDirectories(const QStringList& directories);

signals:
    // Emitted by every Navigate() call, before the page loads.
    void navigationRequested(const QString& address);

    void engineStateChanged(CompanionPane::EngineState state);
    void pageLoadStarted();
    void pageLoadFinished(bool ok);
    void pageTitleChanged(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class EngineLink;

    void setEngineState(EngineState state);
    void showUnavailable(const QString& reason);
    void destroyView();
    CompanionEngineView* liveView() const;

    QString m_requestedAddress;
    bool m_navigationPending = false;
    bool m_engineScheduled = false;
    EngineState m_engineState = EngineState::Loading;
    std::unique_ptr<EngineLink> m_link;
    CompanionEngineView* m_view = nullptr;
    QPointer<QWidget> m_viewWidget;
    QLabel* m_unavailableLabel = nullptr;
};

#endif // QUENZAL_PANE_COMPANIONPANE_H
