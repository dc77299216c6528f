#!/usr/bin/env python3
"""Draws the language flags of the title screen's language button into
data/text/flags/: one 60x40 PNG per language of data/text/languages.json
(named after its "FlagImage"). Each flag is a few stripes, crosses, discs
and polygons, supersampled for smooth edges. Output is deterministic:
rerunning changes nothing.

    python3 tools/text/draw_language_flags.py [--out DIR]
"""
import argparse
import math
import os
import struct
import zlib

W, H = 60, 40
SAMPLES = 4  # supersampling per axis

RED = (206, 17, 38)
WHITE = (255, 255, 255)
BLUE = (0, 56, 147)
NAVY = (1, 33, 105)
BLACK = (0, 0, 0)
GOLD = (255, 206, 0)
YELLOW = (255, 222, 0)
GREEN = (0, 146, 70)


def in_polygon(x, y, points):
    inside = False
    n = len(points)
    for i in range(n):
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            inside = not inside
    return inside


def star(cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def near_line(x, y, x1, y1, x2, y2, half_width):
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy)
    return abs((x - x1) * dy - (y - y1) * dx) / length <= half_width


# Each flag: a function from a point (x in 0..3, y in 0..2) to a colour.
def stripes_h(*colours):
    return lambda x, y: colours[min(int(y / 2 * len(colours)), len(colours) - 1)]


def stripes_v(*colours):
    return lambda x, y: colours[min(int(x / 3 * len(colours)), len(colours) - 1)]


def en(x, y):
    # Crosses of white and red over blue, with the diagonals.
    if abs(x - 1.5) < 0.2 or abs(y - 1.0) < 0.2:
        return RED
    if abs(x - 1.5) < 0.33 or abs(y - 1.0) < 0.33:
        return WHITE
    d1 = near_line(x, y, 0, 0, 3, 2, 0.2)
    d2 = near_line(x, y, 0, 2, 3, 0, 0.2)
    if d1 or d2:
        if (d1 and near_line(x, y, 0, 0, 3, 2, 0.07)) or (d2 and near_line(x, y, 0, 2, 3, 0, 0.07)):
            return RED
        return WHITE
    return NAVY


def es(x, y):
    return RED if y < 0.5 or y >= 1.5 else YELLOW


def ja(x, y):
    return RED if math.hypot(x - 1.5, y - 1.0) < 0.6 else WHITE


def ko(x, y):
    dx, dy = x - 1.5, y - 1.0
    r = math.hypot(dx, dy)
    if r < 0.5:
        # The two interlocking halves: red above, blue below, with small circles.
        upper = dy < 0
        if math.hypot(dx + 0.25, dy) < 0.25:
            upper = True
        if math.hypot(dx - 0.25, dy) < 0.25:
            upper = False
        return RED if upper else BLUE
    # Four short bars at the corners along the diagonals.
    for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        cx, cy = 1.5 + sx * 0.95, 1.0 + sy * 0.63
        along = ((x - cx) * sx * 3 + (y - cy) * sy * 2) / math.hypot(3, 2)
        across = ((x - cx) * sy * 2 - (y - cy) * sx * 3) / math.hypot(3, 2)
        if abs(along) < 0.18 and abs(across) < 0.12:
            return BLACK
    return WHITE


def pt_br(x, y):
    if math.hypot(x - 1.5, y - 1.0) < 0.42:
        return NAVY
    if in_polygon(x, y, [(1.5, 0.17), (2.83, 1.0), (1.5, 1.83), (0.17, 1.0)]):
        return YELLOW
    return GREEN


def zh_cn(x, y):
    if in_polygon(x, y, star(0.5, 0.5, 0.3, 0.12)):
        return YELLOW
    for cx, cy in ((1.0, 0.2), (1.2, 0.4), (1.2, 0.7), (1.0, 0.9)):
        if in_polygon(x, y, star(cx, cy, 0.1, 0.04, turn=math.atan2(0.5 - cy, 0.5 - cx))):
            return YELLOW
    return RED


def zh_tw(x, y):
    if x < 1.5 and y < 1.0:
        dx, dy = x - 0.75, y - 0.5
        r = math.hypot(dx, dy)
        if r < 0.19:
            return WHITE
        if r < 0.23:
            return BLUE
        if in_polygon(x, y, star(0.75, 0.5, 0.38, 0.2, points=12)):
            return WHITE
        return BLUE
    return RED


FLAGS = {
    "en": en,
    "de": stripes_h(BLACK, (221, 0, 0), GOLD),
    "fr": stripes_v(BLUE, WHITE, (239, 65, 53)),
    "it": stripes_v(GREEN, WHITE, RED),
    "es-ES": es,
    "pt-BR": pt_br,
    "ru": stripes_h(WHITE, (0, 57, 166), (213, 43, 30)),
    "ja": ja,
    "ko": ko,
    "zh-CN": zh_cn,
    "zh-TW": zh_tw,
}


def render(flag):
    rows = []
    for py in range(H):
        row = bytearray([0])
        for px in range(W):
            acc = [0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / W * 3
                    y = (py + (sy + 0.5) / SAMPLES) / H * 2
                    c = flag(x, y)
                    for i in range(3):
                        acc[i] += c[i]
            n = SAMPLES * SAMPLES
            row += bytes([round(acc[0] / n), round(acc[1] / n), round(acc[2] / n), 255])
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "data", "text", "flags"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for code, flag in FLAGS.items():
        with open(os.path.join(args.out, code + ".png"), "wb") as f:
            f.write(png(render(flag)))
    print(f"wrote {len(FLAGS)} flags to {os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()
