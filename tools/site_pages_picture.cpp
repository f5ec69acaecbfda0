// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Draws every page of the companion site as the pane shows it, on a light and on a dark desktop,
// into one picture for the documentation:
//   make screenshot

#include "CompanionPane.h"
#include "Unit1.h"
#include "companion/companion_page.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <array>
#include <cstdio>

using companion::ActionCode;
using namespace Qt::Literals::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: quenzal_site_pages_picture OUTPUT.png\n", stderr);
        return 2;
    }

    constexpr QSize PaneSize(331, 582);
    constexpr int Gap = 12;
    const QString base = QString::fromUtf8(companion::SiteBase.data(),
                                           static_cast<qsizetype>(companion::SiteBase.size()));
    const auto page = [](ActionCode code) {
        return QString::fromStdString(companion::CompanionPageAddress(code));
    };
    const std::array addresses{
        page(ActionCode::None), page(ActionCode::Y),  page(ActionCode::X),
        page(ActionCode::L),    base + u"/nothing"_s,
    };

    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    const std::array palettes{QPalette(Qt::white), dark};

    const int columns = static_cast<int>(addresses.size());
    QImage picture(columns * PaneSize.width() + (columns + 1) * Gap,
                   2 * PaneSize.height() + 3 * Gap, QImage::Format_RGB32);
    picture.fill(QColor(0x88, 0x88, 0x88));
    QPainter painter(&picture);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < columns; ++column) {
            CompanionPane pane;
            // In the window the pane takes the window's font, and so do its pages.
            pane.setFont(TForm1::QuestionnaireFont());
            pane.setPalette(palettes[static_cast<std::size_t>(row)]);
            pane.resize(PaneSize);
            pane.Navigate(addresses[static_cast<std::size_t>(column)]);
            pane.show();
            QApplication::processEvents();
            painter.drawPixmap(Gap + column * (PaneSize.width() + Gap),
                               Gap + row * (PaneSize.height() + Gap), pane.grab());
        }
    }
    painter.end();
    return picture.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
