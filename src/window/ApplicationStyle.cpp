// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "ApplicationStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

// Stands for one of the style's own icons and asks the style for it at the first use.
class DeferredIconEngine final : public QIconEngine
{
public:
    // The const casts are there because QPointer holds non-const pointers here; the engine itself
    // only calls the const standardIcon() and passes the widget on.
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : m_style(const_cast<QStyle*>(style)), m_which(which),
          m_widget(const_cast<QWidget*>(widget))
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

    // Whether the icon has a picture is known without reading it: the style's own icons do.
    bool isNull() override { return false; }

    QString key() const override { return QStringLiteral("quenzal-deferred"); }

    QIconEngine* clone() const override
    {
        // A copy made after the first use shares the icon already read; one made before it asks
        // the style by itself.
        auto* copy = new DeferredIconEngine(m_style, m_which, m_widget);
        copy->m_icon = m_icon;
        return copy;
    }

private:
    const QIcon& icon()
    {
        // Asks the style while m_icon is null, so a real icon is read once. If the style is
        // destroyed before that, the result stays an empty icon, which draws nothing.
        if (m_icon.isNull() && !m_style.isNull())
            m_icon = m_style->standardIcon(m_which, nullptr, m_widget);
        return m_icon;
    }

    // The icon can outlive both the style and the widget; these pointers turn null when their
    // object is destroyed.
    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QPointer<QWidget> m_widget;
    QIcon m_icon;
};

} // namespace

ApplicationStyle::ApplicationStyle() = default;

ApplicationStyle::~ApplicationStyle() = default;

QIcon ApplicationStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                     const QWidget* widget) const
{
    // A call with an option is answered at once, since the engine keeps none and later passes
    // nullptr. The engine gets baseStyle(), not this style: asking here again would pass the same
    // test and return another deferred icon, without end.
    if ((standardIcon == SP_ToolBarHorizontalExtensionButton ||
         standardIcon == SP_ToolBarVerticalExtensionButton) &&
        option == nullptr)
        return QIcon(new DeferredIconEngine(baseStyle(), standardIcon, widget));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
