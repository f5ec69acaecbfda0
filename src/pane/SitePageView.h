// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_PANE_SITEPAGEVIEW_H
#define QUENZAL_PANE_SITEPAGEVIEW_H

#include "CompanionSite.h"

#include <QTextBrowser>
#include <QUrl>

// Draws the pages of the program's own site with Qt's rich-text engine, in the pane's own paint:
// no browser engine, no second process. Read-only; Tab walks its links and Enter follows one.
class SitePageView final : public QTextBrowser
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SitePageView)

public:
    explicit SitePageView(QWidget* parent = nullptr);
    ~SitePageView() override;

    // Shows the page at the address, from the top; the same address again is shown afresh.
    void showPage(const QUrl& address);
    // Shows nothing (while the pane waits for a page from elsewhere).
    void showNothing();

    QUrl address() const { return m_address; }
    QString title() const;

signals:
    // A link on the page was followed; the address is absolute.
    void linkFollowed(const QUrl& address);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void changeEvent(QEvent* event) override;

private:
    site::Colours colours() const;
    void render();

    QUrl m_address;
    site::Colours m_renderedColours = site::Colours::Light;
};

#endif // QUENZAL_PANE_SITEPAGEVIEW_H
