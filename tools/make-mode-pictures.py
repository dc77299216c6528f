#!/usr/bin/env python3
"""Draws the pictures of the title's mode cards into data/ui/modes/: one
190x150 picture per mode (the size of a card's picture box), a white emblem
on a rounded panel of the mode's own colour, shaded from top to bottom,
anti-aliased by supersampling. The card table names them ("ThumbnailSprite":
"ui/modes/<name>"). Rerunning writes the same bytes.

    Story.png             a robot
    Endless.png           a loop that never ends
    Challenges.png        a star on a flag
    Twitch.png            a camera
    LevelEditor.png       a stack of blocks
    QuickDuel.png         two crossed swords
    Duel.png              two robots face to face, a sword between them
    LastBotStanding.png   a crown over a robot
    Coop.png              three robots side by side
    CoopChallenges.png    two robots under a star

    python3 tools/make-mode-pictures.py [--out DIR]
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from white_shapes import bar, box, disc, png, ring  # noqa: E402

WIDTH, HEIGHT = 190, 150
SAMPLES = 3
ASPECT = WIDTH / HEIGHT


def panel(x, y):
    # The card picture: a rectangle with corners rounded by 0.1 of its height.
    r, lo, hix, hiy = 0.1, 0.02, ASPECT - 0.02, 0.98
    cx = min(max(x, lo + r), hix - r)
    cy = min(max(y, lo + r), hiy - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and lo <= x <= hix and lo <= y <= hiy


def polygon(corners):
    def inside(x, y):
        hit = False
        for (x0, y0), (x1, y1) in zip(corners, corners[1:] + corners[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


def star(cx, cy, outer, inner):
    corners = []
    for i in range(10):
        a = i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        corners.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return polygon(corners)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def robot(cx, top, scale):
    # A robot standing with its head at `top`: head with two eye slots,
    # antenna, body, arms and legs; `scale` is its height.
    s = scale

    def at(x0, y0, x1, y1):
        return box(cx + x0 * s, top + y0 * s, cx + x1 * s, top + y1 * s)

    head = at(-0.17, 0.06, 0.17, 0.3)
    eyes = union(at(-0.11, 0.13, -0.04, 0.19), at(0.04, 0.13, 0.11, 0.19))
    antenna = union(at(-0.015, 0.0, 0.015, 0.06), disc(cx, top + 0.01 * s, 0.035 * s))
    body = at(-0.22, 0.34, 0.22, 0.7)
    arms = union(at(-0.33, 0.36, -0.25, 0.66), at(0.25, 0.36, 0.33, 0.66))
    legs = union(at(-0.18, 0.72, -0.05, 1.0), at(0.05, 0.72, 0.18, 1.0))
    solid = union(head, antenna, body, arms, legs)
    return lambda x, y: solid(x, y) and not eyes(x, y)


def sword(x0, y0, x1, y1):
    # A sword from its pommel (x0, y0) to its point (x1, y1).
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    gx, gy = x0 + 0.24 * dx, y0 + 0.24 * dy
    blade = bar(gx, gy, x1 - 0.06 * ux, y1 - 0.06 * uy, 0.07)
    point = polygon([(x1, y1), (x1 - 0.09 * ux - 0.035 * uy, y1 - 0.09 * uy + 0.035 * ux),
                     (x1 - 0.09 * ux + 0.035 * uy, y1 - 0.09 * uy - 0.035 * ux)])
    guard = bar(gx - 0.11 * uy, gy + 0.11 * ux, gx + 0.11 * uy, gy - 0.11 * ux, 0.05)
    grip = bar(x0, y0, gx, gy, 0.04)
    pommel = disc(x0, y0, 0.04)
    return union(blade, point, guard, grip, pommel)


MID = ASPECT / 2

story = robot(MID, 0.14, 0.72)
endless = union(ring(MID - 0.21, 0.5, 0.17, 0.08), ring(MID + 0.21, 0.5, 0.17, 0.08))
challenges = union(box(MID - 0.3, 0.14, MID - 0.25, 0.88),
                   lambda x, y: box(MID - 0.25, 0.14, MID + 0.32, 0.58)(x, y)
                   and not star(MID + 0.03, 0.37, 0.17, 0.07)(x, y))
twitch = union(
    lambda x, y: box(MID - 0.38, 0.3, MID + 0.14, 0.72)(x, y) and not ring(MID - 0.12, 0.51, 0.11, 0.05)(x, y),
    disc(MID - 0.12, 0.51, 0.05),
    polygon([(MID + 0.17, 0.51), (MID + 0.38, 0.33), (MID + 0.38, 0.69)]),
    disc(MID - 0.27, 0.2, 0.09), disc(MID + 0.0, 0.2, 0.09))


def blocks(x, y):
    # Six blocks in a pyramid, a gap between neighbours.
    for row, count in ((0, 3), (1, 2), (2, 1)):
        for i in range(count):
            left = MID - 0.39 + 0.26 * i + 0.13 * row
            top = 0.62 - 0.24 * row
            if box(left + 0.015, top, left + 0.245, top + 0.23)(x, y):
                return True
    return False


level_editor = blocks
quick_duel = union(sword(MID - 0.3, 0.82, MID + 0.3, 0.14), sword(MID + 0.3, 0.82, MID - 0.3, 0.14))
duel = union(robot(MID - 0.4, 0.22, 0.62), robot(MID + 0.4, 0.22, 0.62), sword(MID, 0.84, MID, 0.2))
crown = union(polygon([(MID - 0.24, 0.36), (MID - 0.24, 0.12), (MID - 0.12, 0.24), (MID, 0.08),
                       (MID + 0.12, 0.24), (MID + 0.24, 0.12), (MID + 0.24, 0.36)]))
last_bot_standing = union(crown, robot(MID, 0.4, 0.52))
coop = union(robot(MID - 0.42, 0.3, 0.56), robot(MID, 0.24, 0.62), robot(MID + 0.42, 0.3, 0.56))
coop_challenges = union(robot(MID - 0.24, 0.38, 0.52), robot(MID + 0.24, 0.38, 0.52), star(MID, 0.2, 0.16, 0.065))

# Each mode: its emblem and its colours at the top and the bottom of the panel.
PICTURES = {
    "Story": (story, (0.3, 0.55, 0.85), (0.12, 0.24, 0.45)),
    "Endless": (endless, (0.82, 0.34, 0.26), (0.44, 0.13, 0.1)),
    "Challenges": (challenges, (0.93, 0.7, 0.22), (0.56, 0.36, 0.07)),
    "Twitch": (twitch, (0.58, 0.38, 0.85), (0.27, 0.14, 0.45)),
    "LevelEditor": (level_editor, (0.3, 0.7, 0.45), (0.1, 0.35, 0.2)),
    "QuickDuel": (quick_duel, (0.9, 0.45, 0.18), (0.5, 0.2, 0.06)),
    "Duel": (duel, (0.8, 0.28, 0.36), (0.4, 0.1, 0.16)),
    "LastBotStanding": (last_bot_standing, (0.88, 0.74, 0.26), (0.46, 0.33, 0.08)),
    "Coop": (coop, (0.22, 0.66, 0.72), (0.08, 0.3, 0.36)),
    "CoopChallenges": (coop_challenges, (0.35, 0.5, 0.8), (0.14, 0.2, 0.42)),
}


def render(emblem, top, bottom):
    rows = []
    for py in range(HEIGHT):
        row = bytearray([0])
        t = py / (HEIGHT - 1)
        colour = [a + (b - a) * t for a, b in zip(top, bottom)]
        for px in range(WIDTH):
            inside = mark = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / HEIGHT
                    y = (py + (sy + 0.5) / SAMPLES) / HEIGHT
                    if panel(x, y):
                        inside += 1
                        mark += emblem(x, y)
            white = mark / inside if inside else 0.0
            rgb = [round(255 * (c + (1.0 - c) * white)) for c in colour]
            row += bytes(rgb + [round(255 * inside / (SAMPLES * SAMPLES))])
        rows.append(bytes(row))
    return b"".join(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join("data", "ui", "modes"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, (emblem, top, bottom) in PICTURES.items():
        path = os.path.join(args.out, name + ".png")
        with open(path, "wb") as f:
            f.write(png(render(emblem, top, bottom), WIDTH, HEIGHT))
        print("wrote", path)


if __name__ == "__main__":
    main()
