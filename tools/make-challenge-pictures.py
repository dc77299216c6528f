#!/usr/bin/env python3
"""Draws the pictures of the single-player challenges into data/ui/challenges/:
one 128x128 badge per challenge, a white emblem on a rounded square of the
challenge's own colour, shaded from top to bottom, anti-aliased by
supersampling. The challenge table names them ("ImageSprite":
"ui/challenges/<ChallengeID>"). Rerunning writes the same bytes.

    SwordsOnly.png        a sword, point up
    Gauntlet.png          three blades side by side
    ClimbToGold.png       steps rising to a star
    AgainstTheClock.png   a clock face at ten to two

    python3 tools/make-challenge-pictures.py [--out DIR]
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from white_shapes import png  # noqa: E402

SIZE = 128
SAMPLES = 4


def rounded_square(x, y):
    # The badge: a square with corners rounded by 0.16, inset by 0.03.
    r, lo, hi = 0.16, 0.03, 0.97
    cx = min(max(x, lo + r), hi - r)
    cy = min(max(y, lo + r), hi - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and lo <= x <= hi and lo <= y <= hi


def sword(x, y, at=0.5, scale=1.0):
    u = (x - at) / scale + 0.5
    v = (y - 0.5) / scale + 0.5
    blade = abs(u - 0.5) <= 0.045 and 0.2 <= v <= 0.66
    point = 0.12 <= v < 0.2 and abs(u - 0.5) <= 0.045 * (v - 0.12) / 0.08
    guard = abs(u - 0.5) <= 0.16 and 0.66 <= v <= 0.71
    grip = abs(u - 0.5) <= 0.03 and 0.71 < v <= 0.84
    pommel = (u - 0.5) ** 2 + (v - 0.87) ** 2 <= 0.045 ** 2
    return blade or point or guard or grip or pommel


def swords_only(x, y):
    return sword(x, y)


def gauntlet(x, y):
    return any(sword(x, y, at, 0.72) for at in (0.28, 0.5, 0.72))


def climb_to_gold(x, y):
    # Three steps rising to the right, a five-pointed star above the top one.
    for left, top in ((0.14, 0.74), (0.38, 0.6), (0.62, 0.46)):
        if left <= x <= left + 0.24 and top <= y <= 0.86:
            return True
    return star(x, y, 0.74, 0.25, 0.16, 0.065)


def star(x, y, cx, cy, outer, inner):
    # A five-pointed star, one point up: inside its ten-cornered outline.
    corners = []
    for i in range(10):
        a = i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        corners.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    inside = False
    for (x0, y0), (x1, y1) in zip(corners, corners[1:] + corners[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def against_the_clock(x, y):
    cx, cy = 0.5, 0.5
    d = math.hypot(x - cx, y - cy)
    if 0.3 <= d <= 0.37:
        return True
    for hour in range(12):
        a = hour * math.pi / 6
        tx, ty = cx + 0.25 * math.sin(a), cy - 0.25 * math.cos(a)
        if math.hypot(x - tx, y - ty) <= 0.022:
            return True

    def hand(angle, length, width):
        dx, dy = math.sin(angle), -math.cos(angle)
        along = (x - cx) * dx + (y - cy) * dy
        across = abs((x - cx) * dy - (y - cy) * dx)
        return -0.02 <= along <= length and across <= width

    # The hour hand short and broad towards the two, the minute hand towards the ten.
    return hand(math.pi / 3, 0.15, 0.03) or hand(-math.pi / 3, 0.22, 0.02)


# Each challenge: its emblem and its colours at the top and the bottom of the badge.
BADGES = {
    "SwordsOnly": (swords_only, (0.78, 0.3, 0.24), (0.42, 0.12, 0.1)),
    "Gauntlet": (gauntlet, (0.55, 0.36, 0.75), (0.24, 0.14, 0.38)),
    "ClimbToGold": (climb_to_gold, (0.92, 0.72, 0.24), (0.55, 0.36, 0.08)),
    "AgainstTheClock": (against_the_clock, (0.25, 0.58, 0.78), (0.1, 0.26, 0.4)),
}


def render(emblem, top, bottom):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            badge = mark = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE
                    y = (py + (sy + 0.5) / SAMPLES) / SIZE
                    if rounded_square(x, y):
                        badge += 1
                        mark += emblem(x, y)
            n = SAMPLES * SAMPLES
            t = py / (SIZE - 1)
            colour = [a + (b - a) * t for a, b in zip(top, bottom)]
            white = mark / badge if badge else 0.0
            rgb = [round(255 * (c + (1.0 - c) * white)) for c in colour]
            row += bytes(rgb + [round(255 * badge / n)])
        rows.append(bytes(row))
    return b"".join(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join("data", "ui", "challenges"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, (emblem, top, bottom) in BADGES.items():
        path = os.path.join(args.out, name + ".png")
        with open(path, "wb") as f:
            f.write(png(render(emblem, top, bottom), SIZE))
        print("wrote", path)


if __name__ == "__main__":
    main()
