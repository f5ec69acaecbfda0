// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_BENCH_STARTUP_PIXELS_H
#define QUENZAL_BENCH_STARTUP_PIXELS_H

// The pixels of a window, read as an X client.

#include <X11/Xlib.h>
#include <cstdint>
#include <filesystem>

namespace startup {

struct Area
{
    int x;
    int y;
    int width;
    int height;
};

struct Snapshot
{
    bool valid = false;
    bool flat = true; // every pixel the same colour
    std::uint64_t hash = 0;
};

// What the area of the window shows now, as a hash.
Snapshot grab(Display* display, Window window, const Area& area);

// Writes the area as a binary PPM picture, to check by eye what the benchmark sees.
void savePicture(Display* display, Window window, const Area& area,
                 const std::filesystem::path& file);

} // namespace startup

#endif // QUENZAL_BENCH_STARTUP_PIXELS_H
