// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "FlatFieldStyle.h"

#include <QPainter>
#include <QStyleOptionFrame>

namespace {

// Paints line edits as a filled rectangle with a thin outline and keeps their text just inside it,
// handing other primitives, metrics and sub-rectangles to QProxyStyle. The panel is filled first
// and then calls back into the same method for its frame. This width is shared by the drawn edges,
// the reported metric and the contents rectangle.
constexpr int FrameWidth = 1;

} // namespace

FlatFieldStyle::FlatFieldStyle() = default;

FlatFieldStyle::~FlatFieldStyle() = default;

void FlatFieldStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case PE_PanelLineEdit:
        painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
        // The outline must follow the fill, which would otherwise cover it. A line edit with its
        // frame turned off has lineWidth 0 and gets the fill alone.
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            frame != nullptr && frame->lineWidth > 0)
            drawPrimitive(PE_FrameLineEdit, option, painter, widget);
        return;
    // right() and bottom() are the last pixels inside the rectangle: 99 and 19 for 100 by 20 at
    // the origin. Edges starting there stay inside only at a width of 1.
    case PE_FrameLineEdit:
        // Four 1-pixel edges, as fills: no pen, so no antialiasing or scaling can widen them.
        for (const QRect& edge :
             {QRect(option->rect.left(), option->rect.top(), option->rect.width(), FrameWidth),
              QRect(option->rect.left(), option->rect.bottom(), option->rect.width(), FrameWidth),
              QRect(option->rect.left(), option->rect.top(), FrameWidth, option->rect.height()),
              QRect(option->rect.right(), option->rect.top(), FrameWidth, option->rect.height())})
            painter->fillRect(edge, option->palette.brush(QPalette::Text));
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

int FlatFieldStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                const QWidget* widget) const
{
    // QLineEdit fills lineWidth from this metric, so it must stay above 0 for the frame to be
    // drawn.
    if (metric == PM_DefaultFrameWidth)
        return FrameWidth;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect FlatFieldStyle::subElementRect(SubElement element, const QStyleOption* option,
                                     const QWidget* widget) const
{
    // The text sits right inside the line, with no padding.
    if (element == SE_LineEditContents)
        return option->rect.adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
    return QProxyStyle::subElementRect(element, option, widget);
}
