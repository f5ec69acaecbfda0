// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_PANE_SITEPAGEVIEW_H
#define QUENZAL_PANE_SITEPAGEVIEW_H

#include "CompanionSite.h"

#include <QList>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

// A link on the page shown: its text, where it leads (absolute) and where its text lies in the
// page's text.
struct PageLink
{
    QString text;
    QUrl target;
    int start = 0;
    int end = 0;
};

// Draws the pages of the program's own site with Qt's rich-text engine, in the pane's own paint:
// no browser engine, no second process. Read-only; Tab walks its links and Enter follows one.
// Assistive technology reads its text and lists its links (SitePageAccessible, which follows its
// signals).
class SitePageView final : public QTextBrowser
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SitePageView)

public:
    explicit SitePageView(QWidget* parent = nullptr);
    ~SitePageView() override;

    // Shows the page at the address, from the top; the same address again is shown afresh.
    void showPage(const QUrl& address);

    QUrl address() const { return m_address; }
    QString title() const;

    // Counts the pages shown, so that what was read from one page is known to be stale.
    int pageGeneration() const { return m_generation; }
    QList<PageLink> links() const;
    // The link the keyboard is on (its text highlighted), if any.
    const PageLink* highlightedLink(const QList<PageLink>& links) const;
    // Puts the keyboard on the link: selects it, with the focus in the view.
    void highlightLink(const PageLink& link);
    // Follows a link, as Enter on it does.
    void followLink(const QUrl& target);

signals:
    // A link on the page was followed; the address is absolute.
    void linkFollowed(const QUrl& address);
    // Another page is shown, or none: its links are new.
    void pageChanged();
    // The keyboard moved within the view, perhaps onto a link.
    void keyboardMoved();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

private:
    site::Colours colours() const;
    void render();
    void keepHighlightReadable();

    QUrl m_address;
    site::Colours m_renderedColours = site::Colours::Light;
    int m_generation = 0;
};

#endif // QUENZAL_PANE_SITEPAGEVIEW_H
