// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "startup/pixels.h"

#include <X11/Xutil.h>
#include <cstddef>
#include <fstream>

namespace startup {

Snapshot grab(Display* display, Window window, const Area& area)
{
    Snapshot snapshot;
    if (area.width <= 0 || area.height <= 0)
        return snapshot;
    XImage* image = XGetImage(display, window, area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return snapshot;
    const int pixelBytes = image->bits_per_pixel / 8;
    const auto rowBytes =
        static_cast<std::size_t>(area.width) * static_cast<std::size_t>(pixelBytes);
    const auto* first = reinterpret_cast<const unsigned char*>(image->data);
    std::uint64_t hash = 14695981039346656037ULL;
    bool flat = pixelBytes > 0;
    for (int row = 0; row < area.height; ++row) {
        const auto* pixels = first + static_cast<std::ptrdiff_t>(row) * image->bytes_per_line;
        for (std::size_t byte = 0; byte < rowBytes; ++byte) {
            hash = (hash ^ pixels[byte]) * 1099511628211ULL;
            if (flat && pixels[byte] != first[byte % static_cast<std::size_t>(pixelBytes)])
                flat = false;
        }
    }
    XDestroyImage(image);
    snapshot.valid = true;
    snapshot.flat = flat;
    snapshot.hash = hash;
    return snapshot;
}

void savePicture(Display* display, Window window, const Area& area,
                 const std::filesystem::path& file)
{
    XImage* image = XGetImage(display, window, area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return;
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << area.width << ' ' << area.height << "\n255\n";
    for (int row = 0; row < area.height; ++row) {
        for (int column = 0; column < area.width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            const char rgb[3] = {static_cast<char>((pixel & image->red_mask) >> 16),
                                 static_cast<char>((pixel & image->green_mask) >> 8),
                                 static_cast<char>(pixel & image->blue_mask)};
            out.write(rgb, 3);
        }
    }
    XDestroyImage(image);
}

} // namespace startup
