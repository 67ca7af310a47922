#!/usr/bin/env python3
"""Composes the dashboard's artwork from its pictograms: per size a sprite
sheet (12 looks of each of the 36 items), its mask, a 216-colour copy of the
sprite for 8-bit displays, and the four position tables (little-endian 32-bit
words). Called by scripts/render-art.

Usage: compose.py ART_DIR OUT_RESOURCES_DIR SCRATCH_DIR
Prints "source <svg>" for each pictogram used and "output <file>" for each
file written (relative to OUT_RESOURCES_DIR).
"""
import os
import re
import struct
import subprocess
import sys

SIZES = [("LARGE", "large", 62), ("MEDIUM", "med", 40), ("SMALL", "small", 26)]
LOOKS = 12
ITEMS = 36
NO = 0x8000

# Large-size geometry per item: (x anchor, y anchor, width, height); the
# other sizes scale it by their row height.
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
# Items of fixed pixel size: the text rows and their buttons.
ROWS = {27: (16, 1, 12, 12), 28: (16, 1, 12, 12), 29: (2, 1, 12, 12), 30: (2, 2, 12, 12),
        34: (0, 0, 16, 14), 35: (0, 0, 16, 16)}

PICTOGRAM = {
    0: "gravity", 1: "float", 2: "go", 3: "slide", 4: "tilt", 5: "rotate", 6: "pan",
    7: "zoom", 8: "to-examine", 9: "to-movement", 10: "undo", 11: "redo", 12: "seek",
    14: "viewpoint-list", 15: "viewpoint-previous", 16: "viewpoint-next", 17: "straighten",
    18: "preferences", 19: "help", 20: "logo", 21: "error", 22: "error", 23: "warning",
    24: "warning", 26: "minimise", 27: "show-labels", 28: "hide-labels",
    29: "show-help-row", 30: "hide-help-row",
}
# Items drawn as a bare pictogram on the strip, without a button face.
BARE = {21, 22, 23, 24, 26, 27, 28, 29, 30}

STRIP = "#3a404e"
MIDDLE = "#485062"
LABEL_ROW = "#282c36"
HELP_ROW = "#1e2128"
BACKGROUND = {31: MIDDLE, 32: MIDDLE, 33: STRIP, 34: LABEL_ROW, 35: HELP_ROW}
# Faces per look: selected (blue), normal (slate), alternate (amber), disabled.
SELECTED, NORMAL, ALTERNATE, DISABLED = (70, 130, 200), (112, 120, 136), (200, 150, 60), (90, 92, 98)
HOVER, PRESSED = (2, 3, 10), (4, 5, 11)


def geometry(size_index, row_height):
    f = row_height / 62.0
    geo = {}
    for i in range(ITEMS):
        if i in ROWS:
            geo[i] = ROWS[i]
        elif i == 26:
            geo[i] = (2, 1, 12, 8) if size_index < 2 else (2, 1, 10, 4)
        else:
            x, y, w, h = LARGE.get(i, (0, 0, 0, 0))
            geo[i] = (round(x * f), round(y * f), max(1, round(w * f)) if w else 0,
                      max(1, round(h * f)) if h else 0)
    return geo


def face(look):
    base = {0: SELECTED, 2: SELECTED, 4: SELECTED, 6: SELECTED,
            9: ALTERNATE, 10: ALTERNATE, 11: ALTERNATE, 7: DISABLED, 8: DISABLED}.get(look, NORMAL)
    if look in HOVER:
        base = tuple(min(255, int(v * 1.22)) for v in base)
    return base


def hexc(c, k=1.0):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(v * k))) for v in c)


def pictogram(art, name, cache):
    if name not in cache:
        path = os.path.join(art, name + ".svg")
        text = open(path).read()
        body = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S)
        if not body:
            raise SystemExit("compose.py: %s is no SVG" % path)
        cache[name] = (path, body.group(1))
    return cache[name][1]


def sheets(art, size_index, row_height, cache):
    geo = geometry(size_index, row_height)
    cell_w = max(g[2] for g in geo.values()) + 2
    cell_h = max(g[3] for g in geo.values()) + 2
    sw, sh = cell_w * LOOKS, cell_h * ITEMS
    defs, sprite, mask = [], [], []
    # Light from the top left: faces lighter at the top, pressed ones darker.
    for look in range(LOOKS):
        c = face(look)
        top, bottom = (0.8, 1.1) if look in PRESSED else (1.25, 0.85)
        defs.append('<linearGradient id="f%d" x1="0" y1="0" x2="0.35" y2="1">'
                    '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                    '</linearGradient>' % (look, hexc(c, top), hexc(c, bottom)))
    sprite_pos, mask_pos = [], []
    for i in range(ITEMS):
        x, y, w, h = geo[i]
        for look in range(LOOKS):
            sx, sy = look * cell_w, i * cell_h
            if w == 0 or h == 0 or i == 25:
                sprite_pos.append((NO << 16) | NO)
                mask_pos.append((NO << 16) | NO)
                continue
            if i in BACKGROUND:
                # One look, unmasked; every look points at it.
                if look == 0:
                    sprite.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
                                  % (sx, sy, w, h, BACKGROUND[i]))
                    if i in (31, 32, 33):
                        sprite.append('<rect x="%d" y="%d" width="%d" height="1" fill="%s"/>'
                                      % (sx, sy, w, "#5e6880"))
                    if i in (31, 32):
                        sprite.append('<rect x="%d" y="%d" width="%d" height="1" fill="%s"/>'
                                      % (sx, sy + h - 1, w, "#2a2f3a"))
                sprite_pos.append(sy << 16)
                mask_pos.append((NO << 16) | NO)
                continue
            if look == 6 and i not in (0, 1):
                sprite_pos.append((NO << 16) | NO)
                mask_pos.append((NO << 16) | NO)
                continue
            if look == 6:
                # The gravity and float places under the examine controls.
                sprite.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
                              % (sx, sy, w, h, MIDDLE))
                sprite_pos.append((sy << 16) | sx)
                mask_pos.append((NO << 16) | NO)
                continue
            r = max(1, min(w, h) // 6)
            bare = i in BARE
            ground = {21: STRIP, 22: STRIP, 23: STRIP, 24: STRIP}.get(i, LABEL_ROW if i in (27, 28, 29) else HELP_ROW if i == 30 else MIDDLE)
            if bare:
                sprite.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
                              % (sx, sy, w, h, hexc(face(look), 0.45) if look in HOVER + PRESSED else ground))
            else:
                sprite.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
                              % (sx, sy, w, h, MIDDLE))
                sprite.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%d" fill="url(#f%d)" '
                              'stroke="%s" stroke-width="1"/>'
                              % (sx + .5, sy + .5, w - 1, h - 1, r, look, hexc(face(look), 0.5)))
                if look not in PRESSED:
                    sprite.append('<path d="M%g %gh%g" stroke="#ffffff" stroke-opacity="0.45"/>'
                                  % (sx + r + .5, sy + 1.5, w - 2 * r - 1))
            if i == 13:
                # The viewpoint's name is written into a dark well.
                sprite.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#10131a"/>'
                              % (sx + 3, sy + 2, w - 7, h - 6))
            elif i in PICTOGRAM:
                body = pictogram(art, PICTOGRAM[i], cache)
                if i in (21, 22, 23, 24):
                    side = h - 2
                    gx, gy = sx + (2 if i in (21, 23) else w - side - 2), sy + 1
                else:
                    side = max(4, round(min(w, h) * (0.95 if bare else 0.72)))
                    gx, gy = sx + (w - side) / 2, sy + (h - side) / 2
                if look in PRESSED:
                    gx, gy = gx + 1, gy + 1
                opacity = ' opacity="0.4"' if look in (7, 8) else ""
                sprite.append('<svg x="%g" y="%g" width="%g" height="%g" viewBox="0 0 24 24"%s>%s</svg>'
                              % (gx, gy, side, side, opacity, body))
            mask.append('<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="#ffffff"/>'
                        % (sx, sy, w, h, 0 if bare else r))
            sprite_pos.append((sy << 16) | sx)
            mask_pos.append((sy << 16) | sx)
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (sw, sh, sw, sh)
    sprite_svg = "\n".join([head, "<defs>%s</defs>" % "".join(defs),
                            '<rect width="%d" height="%d" fill="#000000"/>' % (sw, sh)] + sprite + ["</svg>\n"])
    mask_svg = "\n".join([head, '<g shape-rendering="crispEdges">',
                          '<rect width="%d" height="%d" fill="#000000"/>' % (sw, sh)] + mask + ["</g></svg>\n"])
    sizes = [(geo[i][3] << 16) | geo[i][2] for i in range(ITEMS)]
    positions = [(geo[i][1] << 16) | geo[i][0] for i in range(ITEMS)]
    for i in (27, 28, 29):
        positions[i] = ((row_height + ROWS[i][1]) << 16) | ROWS[i][0]
    positions[30] = ((row_height + 14 + ROWS[30][1]) << 16) | ROWS[30][0]
    return sprite_svg, mask_svg, sprite_pos, mask_pos, sizes, positions


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    art, out, scratch = sys.argv[1:]
    os.makedirs(scratch, exist_ok=True)
    cache, written = {}, []

    def render(svg_text, name, rel):
        src = os.path.join(scratch, name)
        with open(src, "w") as f:
            f.write(svg_text)
        os.makedirs(os.path.dirname(os.path.join(out, rel)), exist_ok=True)
        subprocess.run(["rsvg-convert", "-b", "#000000", "-o", os.path.join(out, rel), src], check=True)
        written.append(rel)

    for index, (upper, short, row) in enumerate(SIZES):
        sprite, mask, spos, mpos, sizes, positions = sheets(art, index, row, cache)
        sprite_rel = "dashart%s16/images/%ssprite.png" % (short, short)
        render(sprite, short + "sprite.svg", sprite_rel)
        render(mask, short + "mask.svg", "dashart%s16/images/%smask.png" % (short, short))
        # The 8-bit art: the sprite in the 216 colours such displays share.
        eight_rel = "dashart%s8/images/%ssprite.png" % (short, short)
        os.makedirs(os.path.dirname(os.path.join(out, eight_rel)), exist_ok=True)
        target = os.path.join(out, eight_rel)
        if os.path.islink(target):
            os.remove(target)
        subprocess.run(["convert", os.path.join(out, sprite_rel), "+dither", "-remap", "netscape:", "-strip",
                        "-define", "png:color-type=2", target], check=True)
        written.append(eight_rel)
        for kind, values in (("spritepos", spos), ("maskpos", mpos), ("sizes", sizes),
                             ("positions", positions)):
            rel = "dashartpos/%s%s.bin" % (short, kind)
            with open(os.path.join(out, rel) if os.path.isdir(os.path.join(out, "dashartpos"))
                      else _mk(out, rel), "wb") as f:
                f.write(struct.pack("<%dI" % len(values), *values))
            written.append(rel)
    for path, _ in cache.values():
        print("source " + path)
    for rel in written:
        print("output " + rel)


def _mk(out, rel):
    os.makedirs(os.path.dirname(os.path.join(out, rel)), exist_ok=True)
    return os.path.join(out, rel)


if __name__ == "__main__":
    main()
