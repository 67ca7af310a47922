#!/usr/bin/env python3
"""Writes the dashboard artwork: per size a sprite sheet and its mask (PNG)
and the four position tables (raw little-endian 32-bit words).

Usage: dashartgen.py DATA_RESOURCES_DIR
"""
import os
import struct
import sys
import zlib

SIZES = [("LARGE", "large", 62), ("MEDIUM", "med", 40), ("SMALL", "small", 26)]
LOOKS = 12
ITEMS = 36
NO = 0x8000

# Large-size geometry: (x anchor, y anchor, width, height) per item; how the
# anchor is used depends on the item (see the dashboard's layout).
LARGE = {
    0: (6, 4, 30, 26), 1: (6, 32, 30, 26),
    2: (40, 6, 36, 50), 3: (78, 6, 36, 50), 4: (116, 6, 36, 50),
    5: (40, 6, 36, 50), 6: (78, 6, 36, 50), 7: (116, 6, 36, 50),
    8: (156, 6, 24, 50), 9: (156, 6, 24, 50),
    10: (184, 6, 30, 24), 11: (184, 32, 30, 24),
    12: (42, 4, 40, 34),
    13: (18, 8, 120, 22), 14: (18, 34, 30, 22), 15: (52, 34, 30, 22), 16: (86, 34, 30, 22),
    17: (218, 6, 36, 50),
    18: (110, 6, 32, 50), 19: (74, 6, 32, 50), 20: (38, 6, 32, 50),
    21: (0, 42, 40, 18), 22: (0, 42, 40, 18), 23: (0, 42, 40, 18), 24: (0, 42, 40, 18),
    25: (0, 0, 0, 0),
    26: (2, 1, 12, 8),
    31: (0, 0, 260, 62), 32: (116, 0, 116, 62), 33: (0, 0, 16, 62),
}
# Items of fixed pixel size (the text rows and their buttons).
ROWS = {27: (16, 1, 12, 12), 28: (16, 1, 12, 12), 29: (2, 1, 12, 12), 30: (2, 2, 12, 12),
        34: (0, 0, 16, 14), 35: (0, 0, 16, 16)}

# Colours (r, g, b).
STRIP = (58, 64, 78)
MIDDLE = (72, 80, 98)
LABEL_ROW = (40, 44, 54)
HELP_ROW = (30, 33, 40)
BASE = {0: (70, 130, 200), 1: (120, 126, 140), 9: (200, 150, 60)}
ACCENT = [(240, 240, 240), (250, 210, 90), (120, 220, 140), (230, 90, 80)]


def geometry(size_index, row_height):
    f = row_height / 62.0
    geo = {}
    for i in range(ITEMS):
        if i in ROWS:
            geo[i] = ROWS[i]
            continue
        x, y, w, h = LARGE.get(i, (0, 0, 0, 0))
        if i == 26:
            geo[i] = (2, 1, 12, 8) if size_index < 2 else (2, 1, 10, 4)
            continue
        geo[i] = (round(x * f), round(y * f), max(1, round(w * f)) if w else 0,
                  max(1, round(h * f)) if h else 0)
    return geo


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c)


def look_colour(look):
    if look in (0, 2, 4, 6):
        base = BASE[0]
    elif look in (9, 10, 11):
        base = BASE[9]
    elif look in (7, 8):
        base = (96, 98, 104)
    else:
        base = BASE[1]
    if look in (2, 3, 10):
        base = shade(base, 1.25)
    if look in (4, 5, 11):
        base = shade(base, 0.7)
    return base


def png(path, w, h, pixels):
    raw = b"".join(b"\0" + bytes(v for p in pixels[y * w:(y + 1) * w] for v in p)
                   for y in range(h))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def draw_button(pix, sw, x0, y0, w, h, item, look):
    """A rounded button face with a small mark that tells the items apart."""
    face = look_colour(look)
    r = max(1, min(w, h) // 6)
    for y in range(h):
        for x in range(w):
            dx = max(r - x, 0, x - (w - 1 - r))
            dy = max(r - y, 0, y - (h - 1 - r))
            if dx * dx + dy * dy > r * r:
                continue
            k = 1.15 if y < h // 2 else 0.92
            c = shade(face, k)
            if x == 0 or y == 0:
                c = shade(face, 1.4)
            if x == w - 1 or y == h - 1:
                c = shade(face, 0.55)
            pix[(y0 + y) * sw + x0 + x] = c
    # The mark: a bar pattern from the item id in the middle of the face.
    accent = ACCENT[item % 4]
    if look in (7, 8):
        accent = (150, 150, 150)
    bars = item % 5 + 1
    mw, mh = max(1, w // 2), max(1, h // 3)
    mx, my = x0 + (w - mw) // 2, y0 + (h - mh) // 2
    for b in range(bars):
        bx = mx + b * max(1, mw // bars)
        for y in range(my, my + mh):
            for x in range(bx, min(bx + max(1, mw // (2 * bars)), mx + mw)):
                pix[y * sw + x] = accent


def mask_button(mpix, sw, x0, y0, w, h):
    r = max(1, min(w, h) // 6)
    for y in range(h):
        for x in range(w):
            dx = max(r - x, 0, x - (w - 1 - r))
            dy = max(r - y, 0, y - (h - 1 - r))
            if dx * dx + dy * dy <= r * r:
                mpix[(y0 + y) * sw + x0 + x] = (255, 255, 255)


def build(size_index, row_height):
    geo = geometry(size_index, row_height)
    cell_w = max(g[2] for g in geo.values()) + 2
    cell_h = max(g[3] for g in geo.values()) + 2
    sw, sh = cell_w * LOOKS, cell_h * ITEMS
    pix = [(0, 0, 0)] * (sw * sh)
    mpix = [(0, 0, 0)] * (sw * sh)
    sprite_pos = []
    mask_pos = []
    for i in range(ITEMS):
        x, y, w, h = geo[i]
        for look in range(LOOKS):
            sx, sy = look * cell_w, i * cell_h
            backgroundish = i in (31, 32, 33, 34, 35)
            if w == 0 or h == 0 or i == 25:
                sprite_pos.append((NO << 16) | NO)
                mask_pos.append((NO << 16) | NO)
                continue
            if backgroundish:
                # One look only; all looks point at it, unmasked.
                colour = {31: MIDDLE, 32: MIDDLE, 33: STRIP, 34: LABEL_ROW, 35: HELP_ROW}[i]
                if look == 0:
                    for yy in range(h):
                        for xx in range(w):
                            c = colour
                            if i in (31, 32) and (yy == 0 or yy == h - 1):
                                c = shade(colour, 1.3)
                            if i == 33 and yy == 0:
                                c = shade(colour, 1.4)
                            pix[(sy + yy) * sw + sx + xx] = c
                sprite_pos.append(sy << 16)
                mask_pos.append((NO << 16) | NO)
                continue
            if look == 6 and i not in (0, 1):
                sprite_pos.append((NO << 16) | NO)
                mask_pos.append((NO << 16) | NO)
                continue
            if look == 6:
                # Gravity and float places under the examine controls: the
                # strip's own colour.
                for yy in range(h):
                    for xx in range(w):
                        pix[(sy + yy) * sw + sx + xx] = MIDDLE
                sprite_pos.append((sy << 16) | sx)
                mask_pos.append((NO << 16) | NO)
                continue
            draw_button(pix, sw, sx, sy, w, h, i, look)
            mask_button(mpix, sw, sx, sy, w, h)
            sprite_pos.append((sy << 16) | sx)
            mask_pos.append((sy << 16) | sx)
    sizes = [(geo[i][3] << 16) | geo[i][2] for i in range(ITEMS)]
    positions = [(geo[i][1] << 16) | geo[i][0] for i in range(ITEMS)]
    # The text rows sit under the control row.
    for i in (27, 28, 29):
        positions[i] = ((row_height + ROWS[i][1]) << 16) | ROWS[i][0]
    positions[30] = ((row_height + 14 + ROWS[30][1]) << 16) | ROWS[30][0]
    return (sw, sh, pix), (sw, sh, mpix), sprite_pos, mask_pos, sizes, positions


def words(path, values):
    with open(path, "wb") as f:
        f.write(struct.pack("<%dI" % len(values), *values))


def main():
    root = sys.argv[1]
    pos_dir = os.path.join(root, "dashartpos")
    os.makedirs(pos_dir, exist_ok=True)
    pos_lines = []
    for index, (upper, short, row) in enumerate(SIZES):
        sprite, mask, spos, mpos, sizes, positions = build(index, row)
        art = os.path.join(root, "dashart%s16" % short)
        os.makedirs(os.path.join(art, "images"), exist_ok=True)
        png(os.path.join(art, "images", "%ssprite.png" % short), *sprite)
        png(os.path.join(art, "images", "%smask.png" % short), *mask)
        with open(os.path.join(art, "ENU.ui"), "w") as f:
            f.write("bitmap %sSPRITE \"%ssprite.png\"\n" % (upper, short))
            f.write("bitmap %sMASK \"%smask.png\"\n" % (upper, short))
        eight = os.path.join(root, "dashart%s8" % short)
        os.makedirs(os.path.join(eight, "images"), exist_ok=True)
        # The 8-bit names answer the same truecolour art, linked.
        for sheet in ("sprite", "mask"):
            link = os.path.join(eight, "images", "%s%s.png" % (short, sheet))
            if os.path.lexists(link):
                os.remove(link)
            os.symlink("../../dashart%s16/images/%s%s.png" % (short, short, sheet), link)
        with open(os.path.join(eight, "ENU.ui"), "w") as f:
            f.write("bitmap %sSPRITE8 \"%ssprite.png\"\n" % (upper, short))
            f.write("bitmap %sMASK \"%smask.png\"\n" % (upper, short))
        for name, values in (("SPRITEPOS", spos), ("MASKPOS", mpos), ("SIZES", sizes),
                             ("POSITIONS", positions)):
            file = "%s%s.bin" % (short, name.lower())
            words(os.path.join(pos_dir, file), values)
            pos_lines.append("raw %s%s \"%s\"\n" % (upper, name, file))
    with open(os.path.join(pos_dir, "ENU.ui"), "w") as f:
        f.writelines(pos_lines)


if __name__ == "__main__":
    main()
