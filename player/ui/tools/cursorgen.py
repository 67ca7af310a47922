#!/usr/bin/env python3
"""Writes the player's mouse cursors: one 32 x 32 PNG per cursor id, magenta
where the cursor is transparent, and prints their lines for playercore's
ENU.ui.

Usage: cursorgen.py DATA_RESOURCES_DIR
"""
import math
import os
import struct
import sys
import zlib

SIZE = 32
CLEAR = (255, 0, 255)
INK = (0, 0, 0)
FILL = (255, 255, 255)

# The navigation cursors: (id, glyph, variant). Variants: 0 outline,
# 1 filled, 2 with a centre dot, 3 with a bar under it.
NAV = [237, 239, 243, 241, 240, 245, 242, 244, 273, 260, 256, 257, 258, 259, 265, 261, 262,
       263, 264, 272, 268, 269, 270, 271, 266, 267, 274]
GLYPHS = ["walk", "pan", "tilt", "rotate", "zoom", "slide", "seek", "cross"]


def blank():
    return [[CLEAR] * SIZE for _ in range(SIZE)]


def plot(img, x, y, c):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        img[y][x] = c


def disc(img, cx, cy, r, c):
    for y in range(SIZE):
        for x in range(SIZE):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                plot(img, x, y, c)


def line(img, x0, y0, x1, y1, c, w=1):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        x = round(x0 + (x1 - x0) * i / n)
        y = round(y0 + (y1 - y0) * i / n)
        for dx in range(-(w // 2), w - w // 2):
            for dy in range(-(w // 2), w - w // 2):
                plot(img, x + dx, y + dy, c)


def outlined(draw):
    """Draws a shape in white with a black edge around it."""
    img = blank()
    draw(img, INK, 3)
    draw(img, FILL, 1)
    return img


def arrowhead(img, x, y, dx, dy, c, w):
    # Two strokes back from the tip, at right angles to each other.
    line(img, x, y, x - 4 * dx - 4 * dy, y - 4 * dy + 4 * dx, c, w)
    line(img, x, y, x - 4 * dx + 4 * dy, y - 4 * dy - 4 * dx, c, w)


def glyph(name):
    def draw(img, c, w):
        if name == "walk":
            for (x, y) in [(11, 20), (20, 12)]:
                line(img, x, y, x + 2, y - 6, c, w + 2)
        elif name in ("pan", "cross"):
            line(img, 16, 5, 16, 27, c, w)
            line(img, 5, 16, 27, 16, c, w)
            if name == "pan":
                for dx, dy in [(0, -1), (0, 1), (-1, 0), (1, 0)]:
                    arrowhead(img, 16 + 11 * dx, 16 + 11 * dy, dx, dy, c, w)
        elif name == "tilt":
            line(img, 16, 5, 16, 27, c, w)
            arrowhead(img, 16, 5, 0, -1, c, w)
            arrowhead(img, 16, 27, 0, 1, c, w)
        elif name == "slide":
            line(img, 5, 16, 27, 16, c, w)
            arrowhead(img, 5, 16, -1, 0, c, w)
            arrowhead(img, 27, 16, 1, 0, c, w)
        elif name == "rotate":
            for i in range(0, 300, 4):
                a = math.radians(i)
                plot_w(img, round(16 + 9 * math.cos(a)), round(16 + 9 * math.sin(a)), c, w)
            arrowhead(img, 25, 12, 0, -1, c, w)
        elif name == "zoom":
            for i in range(0, 360, 4):
                a = math.radians(i)
                plot_w(img, round(13 + 7 * math.cos(a)), round(13 + 7 * math.sin(a)), c, w)
            line(img, 18, 18, 27, 27, c, w + 1)
        elif name == "seek":
            for i in range(0, 360, 4):
                a = math.radians(i)
                plot_w(img, round(16 + 8 * math.cos(a)), round(16 + 8 * math.sin(a)), c, w)
            line(img, 16, 4, 16, 10, c, w)
            line(img, 16, 22, 16, 28, c, w)
            line(img, 4, 16, 10, 16, c, w)
            line(img, 22, 16, 28, 16, c, w)
    return draw


def plot_w(img, x, y, c, w):
    line(img, x, y, x, y, c, w)


def nav_cursor(index):
    name = GLYPHS[index % len(GLYPHS)]
    variant = index // len(GLYPHS)
    img = outlined(glyph(name))
    if variant == 1:
        disc(img, 16, 16, 3, INK)
    elif variant == 2:
        disc(img, 16, 16, 2, INK)
        disc(img, 16, 16, 1, FILL)
    elif variant == 3:
        line(img, 8, 30, 24, 30, INK, 2)
    return img, (16, 16)


def hand():
    # A pointing hand: the finger's tip is the hotspot.
    def draw(img, c, w):
        line(img, 12, 3, 12, 16, c, w + 2)
        for x in (16, 20, 24):
            line(img, x, 12, x, 18, c, w + 2)
        for y in range(16, 28):
            line(img, 10, y, 25, y, c, 1 if c == FILL else w)
        line(img, 12, 16, 6, 12, c, w + 1)
    return outlined(draw), (12, 2)


def png(img):
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in img)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    head = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = os.path.join(sys.argv[1], "playercore", "images")
    os.makedirs(folder, exist_ok=True)
    cursors = [(cid,) + nav_cursor(i) for i, cid in enumerate(NAV)] + [(292,) + hand()]
    for cid, img, (hx, hy) in sorted(cursors):
        name = "cursor-%d.png" % cid
        with open(os.path.join(folder, name), "wb") as f:
            f.write(png(img))
        print('cursor %d "%s" hotspot %d %d' % (cid, name, hx, hy))


if __name__ == "__main__":
    main()
