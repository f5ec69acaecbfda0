// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_FLATFIELDSTYLE_H
#define QUENZAL_FLATFIELDSTYLE_H

#include <QProxyStyle>

// The look of the questionnaire's number fields: flat, a 1-pixel line in the text colour round
// the base colour, the same with the keyboard focus. Everything else is the application's style.
// Read from the palette at every paint, so a theme change reaches the frame at once. A style
// sheet per field drew the same, after parsing its CSS and wrapping the style before the first
// paint, and had to be polished again on every theme change.
class FlatFieldStyle final : public QProxyStyle
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlatFieldStyle)

public:
    FlatFieldStyle();
    ~FlatFieldStyle() override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
};

#endif // QUENZAL_FLATFIELDSTYLE_H
