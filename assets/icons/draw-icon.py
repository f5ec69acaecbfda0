#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT

"""Draws the Quenzal icon: a red heart carrying a golden yuan sign.

This script is the icon's source. It writes every file the build installs or compiles in, so
the build itself needs no image tools:

    hicolor/scalable/apps/org.quenzal.Quenzal.svg     the vector picture
    hicolor/NxN/apps/org.quenzal.Quenzal.png          N = 16, 22, 24, 48, 64, 128, 256 and 512
                                                      (smooth)
    hicolor/32x32/apps/org.quenzal.Quenzal.png        the 16-colour picture below
    ../windows/quenzal.ico                            the Windows icon: N = 16, 20, 24, 32, 40,
                                                      48 and 64 in 32 bits with alpha, 256 as
                                                      PNG, and the 16-colour 32 x 32 picture

The 32 x 32 picture is limited to the 16 colours of the classic VGA palette with on/off
transparency, as a Windows icon of that kind has to be; it doubles as the small icon on the
desktop. The Windows icon holds every size Explorer, the taskbar and Properties ask for at 100 to
200 % display scaling, smooth; the 16-colour picture stays in it for screens of 16 colours. Run
it with the Python 3 standard library only:  python3 assets/icons/draw-icon.py
"""

import math
import pathlib
import struct
import zlib

APP_ID = "org.quenzal.Quenzal"
HERE = pathlib.Path(__file__).resolve().parent

# Geometry in a 256 x 256 box. The heart is the classic construction: a square standing on one
# corner with a half disc on each of its two upper edges.
BOTTOM = (128.0, 238.0)
SIDE = 136.0
OUTLINE = 9.0

HALF_DIAGONAL = SIDE / math.sqrt(2.0)
LEFT = (BOTTOM[0] - HALF_DIAGONAL, BOTTOM[1] - HALF_DIAGONAL)
RIGHT = (BOTTOM[0] + HALF_DIAGONAL, BOTTOM[1] - HALF_DIAGONAL)
TOP = (BOTTOM[0], BOTTOM[1] - 2.0 * HALF_DIAGONAL)
LOBE_RADIUS = SIDE / 2.0
LEFT_LOBE = ((LEFT[0] + TOP[0]) / 2.0, (LEFT[1] + TOP[1]) / 2.0)
RIGHT_LOBE = ((RIGHT[0] + TOP[0]) / 2.0, (RIGHT[1] + TOP[1]) / 2.0)

# The yuan sign as strokes with round ends: two arms meeting above the stem, two bars. Widths,
# bars and the shadow's offset are whole pixels of the 32 x 32 picture (8 units each), so that
# the small picture stays sharp.
YUAN_STROKE = 16.0
YUAN = [
    ((88.0, 72.0), (128.0, 124.0)),
    ((168.0, 72.0), (128.0, 124.0)),
    ((128.0, 124.0), (128.0, 200.0)),
    ((96.0, 136.0), (160.0, 136.0)),
    ((96.0, 168.0), (160.0, 168.0)),
]
SHADOW_OFFSET = 8.0
HIGHLIGHT = ((50.0, 86.0), (66.0, 62.0))
HIGHLIGHT_STROKE = 14.0

DARK_RED = (128, 0, 0)
RED = (224, 24, 32)
GOLD = (255, 214, 32)
WHITE = (255, 255, 255)

# The classic 16-colour VGA palette, in the order Windows lists it.
VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def length(x, y):
    return math.sqrt(x * x + y * y)


def heart_distance(x, y):
    """Signed distance to the heart's edge, negative inside (exact outside, close inside)."""
    # The square in coordinates turned by 45 degrees about its bottom corner.
    u = ((x - BOTTOM[0]) - (y - BOTTOM[1])) / math.sqrt(2.0)
    v = (-(x - BOTTOM[0]) - (y - BOTTOM[1])) / math.sqrt(2.0)
    du = max(-u, u - SIDE)
    dv = max(-v, v - SIDE)
    outside = length(max(du, 0.0), max(dv, 0.0))
    square = outside + min(max(du, dv), 0.0)
    left = length(x - LEFT_LOBE[0], y - LEFT_LOBE[1]) - LOBE_RADIUS
    right = length(x - RIGHT_LOBE[0], y - RIGHT_LOBE[1]) - LOBE_RADIUS
    return min(square, left, right)


def segment_distance(x, y, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    return length(x - (ax + t * dx), y - (ay + t * dy))


def strokes_distance(x, y, strokes, width):
    return min(segment_distance(x, y, a, b) for a, b in strokes) - width / 2.0


def shifted(strokes, offset):
    return [((a[0] + offset, a[1] + offset), (b[0] + offset, b[1] + offset)) for a, b in strokes]


YUAN_SHADOW = shifted(YUAN, SHADOW_OFFSET)

# Painted bottom to top; each layer covers a point where its distance is not positive.
LAYERS = [
    (lambda x, y: heart_distance(x, y) - OUTLINE / 2.0, DARK_RED),
    (lambda x, y: heart_distance(x, y) + OUTLINE / 2.0, RED),
    (lambda x, y: strokes_distance(x, y, [HIGHLIGHT], HIGHLIGHT_STROKE), WHITE),
    (lambda x, y: strokes_distance(x, y, YUAN_SHADOW, YUAN_STROKE), DARK_RED),
    (lambda x, y: strokes_distance(x, y, YUAN, YUAN_STROKE), GOLD),
]


def sample(x, y):
    """Colour at one point of the 256 box, or None where nothing is painted."""
    colour = None
    for distance, layer_colour in LAYERS:
        if distance(x, y) <= 0.0:
            colour = layer_colour
    return colour


def render(size, samples):
    """Straight-alpha RGBA rows, each pixel averaged over samples x samples points."""
    scale = 256.0 / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            red = green = blue = covered = 0
            for sy in range(samples):
                for sx in range(samples):
                    colour = sample((px + (sx + 0.5) / samples) * scale,
                                    (py + (sy + 0.5) / samples) * scale)
                    if colour is not None:
                        red += colour[0]
                        green += colour[1]
                        blue += colour[2]
                        covered += 1
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(red / covered), round(green / covered), round(blue / covered),
                            round(255 * covered / (samples * samples))))
        rows.append(row)
    return rows


def render_sixteen_colours(size, samples):
    """Palette indices, None where transparent: each pixel takes the colour that most of its
    sample points have, so that edges stay crisp instead of blending into stray colours."""
    scale = 256.0 / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            votes = {}
            for sy in range(samples):
                for sx in range(samples):
                    colour = sample((px + (sx + 0.5) / samples) * scale,
                                    (py + (sy + 0.5) / samples) * scale)
                    index = None if colour is None else nearest_vga(colour)
                    votes[index] = votes.get(index, 0) + 1
            row.append(max(votes, key=lambda index: (votes[index], index is not None)))
        rows.append(row)
    return rows


def nearest_vga(colour):
    return min(range(len(VGA)),
               key=lambda i: sum((c - p) ** 2 for c, p in zip(colour, VGA[i])))


def png_bytes(rows):
    size = len(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def sixteen_colour_image(indices):
    """A 4-bit icon image of palette indices: XOR bitmap bottom-up, then AND mask."""
    size = len(indices)
    xor_rows = []
    for row in reversed(indices):
        nibbles = [0 if index is None else index for index in row]
        xor_rows.append(bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, size, 2)))
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in VGA)
    pixels = b"".join(xor_rows)
    mask = and_mask([[index is None for index in row] for row in indices])
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, len(pixels) + len(mask),
                         0, 0, 16, 0)
    return header + palette + pixels + mask


def true_colour_image(rows):
    """A 32-bit icon image with straight alpha: BGRA bottom-up, then the AND mask that older
    readers go by."""
    size = len(rows)
    pixels = b"".join(bytes(channel for r, g, b, a in row for channel in (b, g, r, a))
                      for row in reversed(rows))
    mask = and_mask([[pixel[3] == 0 for pixel in row] for row in rows])
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(pixels) + len(mask),
                         0, 0, 0, 0)
    return header + pixels + mask


def and_mask(transparent):
    """1 for a transparent pixel, rows bottom-up and padded to 32 bits."""
    size = len(transparent)
    rows = []
    for row in reversed(transparent):
        mask = 0
        for clear in row:
            mask = (mask << 1) | (1 if clear else 0)
        width = (size + 7) // 8
        mask <<= 8 * width - size
        rows.append(mask.to_bytes(width, "big").ljust(4 * ((size + 31) // 32), b"\0"))
    return b"".join(rows)


def ico_bytes(images):
    """A Windows icon file of (size, colour count, bits per pixel, image bytes) entries."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, colours, bits, image in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits,
                               len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(image for _, _, _, image in images)


def svg_text():
    def point(p):
        return f"{p[0]:.2f} {p[1]:.2f}"

    heart = (f"M {point(BOTTOM)} L {point(LEFT)} "
             f"A {LOBE_RADIUS:.2f} {LOBE_RADIUS:.2f} 0 0 1 {point(TOP)} "
             f"A {LOBE_RADIUS:.2f} {LOBE_RADIUS:.2f} 0 0 1 {point(RIGHT)} Z")

    def strokes(path):
        return " ".join(f"M {point(a)} L {point(b)}" for a, b in path)

    def hex_colour(c):
        return "#%02x%02x%02x" % c

    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <title>Quenzal</title>
  <path d="{heart}" fill="{hex_colour(RED)}" stroke="{hex_colour(DARK_RED)}" stroke-width="{OUTLINE:g}" stroke-linejoin="round"/>
  <path d="{strokes([HIGHLIGHT])}" fill="none" stroke="{hex_colour(WHITE)}" stroke-width="{HIGHLIGHT_STROKE:g}" stroke-linecap="round"/>
  <path d="{strokes(YUAN_SHADOW)}" fill="none" stroke="{hex_colour(DARK_RED)}" stroke-width="{YUAN_STROKE:g}" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="{strokes(YUAN)}" fill="none" stroke="{hex_colour(GOLD)}" stroke-width="{YUAN_STROKE:g}" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
"""


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    print(path.relative_to(HERE.parent))


def main():
    hicolor = HERE / "hicolor"
    write(hicolor / "scalable" / "apps" / f"{APP_ID}.svg", svg_text().encode("utf-8"))

    # Small pictures need more samples per pixel for smooth edges; large ones have pixels enough.
    samples_for = {16: 8, 20: 8, 22: 8, 24: 8, 40: 6, 48: 6, 64: 4, 128: 3, 256: 2, 512: 2}
    for size in (16, 22, 24, 48, 64, 128, 256, 512):
        write(hicolor / f"{size}x{size}" / "apps" / f"{APP_ID}.png",
              png_bytes(render(size, samples_for[size])))

    indices = render_sixteen_colours(32, 8)
    rgba = [[(0, 0, 0, 0) if i is None else VGA[i] + (255,) for i in row] for row in indices]
    write(hicolor / "32x32" / "apps" / f"{APP_ID}.png", png_bytes(rgba))

    # Windows: the smooth pictures, the largest as PNG as Windows takes it, then the 16-colour one.
    images = [(256, 0, 32, png_bytes(render(256, samples_for[256])))]
    for size in (64, 48, 40, 32, 24, 20, 16):
        images.append((size, 0, 32, true_colour_image(render(size, samples_for.get(size, 8)))))
    images.append((32, 16, 4, sixteen_colour_image(indices)))
    write(HERE.parent / "windows" / "quenzal.ico", ico_bytes(images))


if __name__ == "__main__":
    main()
