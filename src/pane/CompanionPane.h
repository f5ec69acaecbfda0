// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_PANE_COMPANIONPANE_H
#define QUENZAL_PANE_COMPANIONPANE_H

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

class CompanionEngineView;
class QFocusFrame;
class QLabel;
class QStackedLayout;
class SitePageView;

// The browser pane beside the questionnaire. The form only asks it to show an address. A frame
// shows while it has the keyboard focus.
//
// Pages of the program's own site are drawn in-process, at once, so the start page is part of
// the window's first paint. Any other address (a build whose site is a real web site) goes to the
// browser engine, which lives in a module of its own: it is loaded only when such an address is
// asked for, and only after the pane's first paint (engine/EngineLoader.h finds it, refuses it or
// loads it). The pane is the only code that knows about it.
class CompanionPane final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompanionPane)

public:
    enum class EngineState
    {
        NotStarted,  // no address has needed the engine yet, or it is about to be loaded
        Ready,       // the engine's view is in the pane
        Unavailable, // the engine could not or must not be started; the pane says why
    };
    Q_ENUM(EngineState)

    explicit CompanionPane(QWidget* parent = nullptr);
    ~CompanionPane() override;

    // Sends the pane to an address. Replaces the page shown and any navigation still in progress;
    // the same address again is shown again. Throws std::invalid_argument, and changes nothing,
    // when the address is not an absolute URL.
    void Navigate(const QString& address);

    // The address the pane was last asked to show (empty before the first request).
    QString requestedAddress() const { return m_requestedAddress; }

    // What the pane shows: its address and page title (empty while a web page waits for the
    // engine, or when the engine is unavailable).
    QUrl pageAddress() const;
    QString pageTitle() const;

    EngineState engineState() const { return m_engineState; }

    // The line the pane shows instead of web pages when the engine is unavailable.
    QString unavailableText() const;

    // Loads the engine now instead of after the first paint. Does nothing once it was tried.
    void startEngine();

signals:
    // Emitted by every Navigate() call, before the page is shown.
    void navigationRequested(const QString& address);

    void engineStateChanged(CompanionPane::EngineState state);
    void pageLoadStarted();
    void pageLoadFinished(bool ok);
    void pageTitleChanged(const QString& title);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class EngineLink;

    void painted();
    void showFocusFrame();
    void showSitePage(const QUrl& address);
    void followLink(const QUrl& address);
    void showInPane(QWidget* widget);
    void setEngineState(EngineState state);
    void showUnavailable(const QString& reason);
    void destroyView();
    CompanionEngineView* liveView() const;

    QString m_requestedAddress;
    // Whether the page in view is the program's own (else the engine's, or the line).
    bool m_showingSite = true;
    bool m_webPagePending = false;
    bool m_painted = false;
    bool m_engineScheduled = false;
    EngineState m_engineState = EngineState::NotStarted;
    QStackedLayout* m_stack = nullptr;
    SitePageView* m_siteView = nullptr;
    std::unique_ptr<EngineLink> m_link;
    CompanionEngineView* m_view = nullptr;
    QPointer<QWidget> m_viewWidget;
    QLabel* m_unavailableLabel = nullptr;
    QFocusFrame* m_focusFrame = nullptr;
};

#endif // QUENZAL_PANE_COMPANIONPANE_H
