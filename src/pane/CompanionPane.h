// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_PANE_COMPANIONPANE_H
#define QUENZAL_PANE_COMPANIONPANE_H

#include <QString>
#include <QUrl>
#include <QWidget>

class QFocusFrame;
class SitePageView;

// The browser pane beside the questionnaire. The form only asks it to show an address. A frame
// shows while it has the keyboard focus.
//
// It shows the companion site, which ships inside the program: its pages are drawn in-process, at
// once, so the start page is part of the window's first paint. A link that leaves the site opens
// in the desktop's browser.
class CompanionPane final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompanionPane)

public:
    explicit CompanionPane(QWidget* parent = nullptr);
    ~CompanionPane() override;

    // Sends the pane to a page of the site. Replaces the page shown; the same address again is
    // shown again. Throws std::invalid_argument, and changes nothing, when the address is not an
    // absolute URL of the site.
    void Navigate(const QString& address);

    // What the pane shows, whether the program sent it there or the reader followed a link: its
    // address and page title (empty before the first page).
    QUrl pageAddress() const;
    QString pageTitle() const;

signals:
    // Emitted by every Navigate() call that is not refused, before the page is shown.
    void navigationRequested(const QString& address);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFocusFrame();
    void followLink(const QUrl& address);

    SitePageView* m_siteView = nullptr;
    QFocusFrame* m_focusFrame = nullptr;
};

#endif // QUENZAL_PANE_COMPANIONPANE_H
