// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_APPLICATIONSTYLE_H
#define QUENZAL_APPLICATIONSTYLE_H

#include <QProxyStyle>

// The desktop's style, as Qt would choose it, with one change: the icon of a menu or tool bar's
// overflow button is read only once the button is drawn. The menu bar makes that button (hidden
// unless the window is too narrow for its menus) as it is built, and reading the icon there has
// Qt load every image format plugin to ask it about the file, before the first paint.
class ApplicationStyle final : public QProxyStyle
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApplicationStyle)

public:
    ApplicationStyle();
    ~ApplicationStyle() override;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

#endif // QUENZAL_APPLICATIONSTYLE_H
