#!/usr/bin/env python3
"""Draws the portraits of the space battle's captains into data/ui/portraits/:
one 64x64 PNG per speaker that an enemy cruiser's template names (the
cruiser's marker shows it while that captain talks). Each portrait is a disc
in the stripe colour of the captain's ship (the colours of
tools/voxelmodels/SpaceModels.cpp) with the captain's head drawn over it from
boxes, discs and polygons in the hull's greys and the bridge's glass: the
admiral's peaked cap, the sniper's scope eye, the gatling captain's barrels,
the ram captain's horns, the missile captain's antenna. Anti-aliased by
supersampling; rerunning writes the same bytes.

    python3 tools/make-captain-portraits.py [--out DIR]
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from white_shapes import bar, box, disc, png  # noqa: E402

SIZE = 64
SAMPLES = 4
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

HULL = (120, 126, 138)
HULL_LIGHT = (158, 164, 176)
HULL_DARK = (58, 62, 72)
GUN = (40, 42, 48)
GLASS = (90, 220, 255)
GOLD = (235, 200, 40)
WHITE = (240, 240, 245)
ENGINE = (255, 150, 60)

# The ships' stripe colours.
EMPIRE = (200, 40, 35)
GATLING = (235, 130, 30)
SNIPER = (150, 60, 210)
RAM = (235, 200, 40)
MISSILES = (60, 190, 80)


def poly(*points):
    # Even-odd fill of a closed polygon.
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def star(cx, cy, r):
    points = []
    for k in range(10):
        angle = math.pi / 2 + k * math.pi / 5
        radius = r if k % 2 == 0 else r * 0.45
        points.append((cx + radius * math.cos(angle), cy - radius * math.sin(angle)))
    return poly(*points)


def background(stripe):
    dark = tuple(round(c * 0.55) for c in stripe)
    return [(disc(0.5, 0.5, 0.48), dark), (disc(0.5, 0.5, 0.42), stripe)]


def head(jaw=HULL_DARK):
    # The boxy robot head and its jaw plate, the neck below.
    return [(box(0.42, 0.78, 0.58, 0.92), HULL_DARK), (box(0.27, 0.4, 0.73, 0.8), HULL),
            (box(0.27, 0.4, 0.73, 0.44), HULL_LIGHT), (box(0.3, 0.66, 0.7, 0.8), jaw),
            (box(0.36, 0.7, 0.64, 0.73), GUN), (box(0.36, 0.75, 0.64, 0.78), GUN)]


def eyes(color=GLASS):
    return [(box(0.33, 0.5, 0.45, 0.6), color), (box(0.55, 0.5, 0.67, 0.6), color)]


def cap(band):
    # A flat cap with its brim and a band in the ship's colour.
    return [(poly((0.24, 0.26), (0.76, 0.26), (0.72, 0.42), (0.28, 0.42)), GUN), (box(0.28, 0.34, 0.72, 0.38), band),
            (poly((0.22, 0.42), (0.78, 0.42), (0.74, 0.47), (0.26, 0.47)), HULL_DARK)]


PORTRAITS = {
    # The fleet's admiral: a tall peaked cap with a gold braid and star, a moustache.
    "FleetAdmiral": background(EMPIRE) + head() + eyes() + [
        (poly((0.2, 0.2), (0.8, 0.2), (0.73, 0.42), (0.27, 0.42)), GUN),
        (box(0.27, 0.35, 0.73, 0.39), GOLD),
        (poly((0.2, 0.42), (0.8, 0.42), (0.74, 0.48), (0.26, 0.48)), HULL_DARK),
        (bar(0.32, 0.465, 0.68, 0.465, 0.02), GOLD),
        (star(0.5, 0.28, 0.065), GOLD),
        (poly((0.32, 0.64), (0.5, 0.62), (0.68, 0.64), (0.66, 0.69), (0.5, 0.66), (0.34, 0.69)), WHITE),
    ],
    # The sniper: a narrow visor cap and a scope over the right eye.
    "CaptainSniper": background(SNIPER) + head() + cap(SNIPER) + [
        (box(0.33, 0.51, 0.45, 0.58), GLASS),
        (disc(0.61, 0.55, 0.11), GUN), (disc(0.61, 0.55, 0.075), GLASS),
        (bar(0.52, 0.55, 0.7, 0.55, 0.012), GUN), (bar(0.61, 0.46, 0.61, 0.64, 0.012), GUN),
        (bar(0.7, 0.5, 0.82, 0.4, 0.035), GUN),
    ],
    # The gatling captain: three barrels on the cap, a scowl.
    "CaptainGatling": background(GATLING) + head() + cap(GATLING) + eyes() + [
        (bar(0.31, 0.47, 0.46, 0.5, 0.03), GUN), (bar(0.69, 0.47, 0.54, 0.5, 0.03), GUN),
        (disc(0.4, 0.31, 0.035), HULL_LIGHT), (disc(0.5, 0.31, 0.035), HULL_LIGHT),
        (disc(0.6, 0.31, 0.035), HULL_LIGHT),
        (disc(0.4, 0.31, 0.015), GUN), (disc(0.5, 0.31, 0.015), GUN), (disc(0.6, 0.31, 0.015), GUN),
    ],
    # The ram captain: a horned helmet and a heavy jaw.
    "CaptainRam": background(RAM) + [
        (poly((0.3, 0.36), (0.14, 0.3), (0.1, 0.14), (0.2, 0.24), (0.34, 0.28)), HULL_LIGHT),
        (poly((0.7, 0.36), (0.86, 0.3), (0.9, 0.14), (0.8, 0.24), (0.66, 0.28)), HULL_LIGHT),
    ] + head(jaw=GUN) + [
        (poly((0.25, 0.24), (0.75, 0.24), (0.76, 0.46), (0.24, 0.46)), HULL_DARK),
        (poly((0.44, 0.24), (0.56, 0.24), (0.53, 0.46), (0.47, 0.46)), HULL_LIGHT),
        (box(0.24, 0.66, 0.76, 0.82), GUN),
        (box(0.3, 0.69, 0.7, 0.72), HULL_DARK), (box(0.3, 0.75, 0.7, 0.78), HULL_DARK),
    ] + eyes(ENGINE),
    # The missile captain: a helmet with an antenna, a visor and a missile on it.
    "CaptainMissile": background(MISSILES) + [
        (bar(0.66, 0.3, 0.76, 0.1, 0.025), HULL_DARK), (disc(0.76, 0.1, 0.035), ENGINE),
    ] + head() + [
        (poly((0.27, 0.3), (0.35, 0.24), (0.65, 0.24), (0.73, 0.3), (0.73, 0.46), (0.27, 0.46)), HULL_DARK),
        (poly((0.36, 0.35), (0.58, 0.35), (0.64, 0.33), (0.58, 0.31), (0.36, 0.31)), WHITE),
        (poly((0.36, 0.31), (0.32, 0.28), (0.32, 0.38), (0.36, 0.35)), WHITE),
        (box(0.3, 0.5, 0.7, 0.59), GUN), (box(0.32, 0.52, 0.68, 0.57), GLASS),
    ],
}


def render(layers):
    """The PNG scanlines (no filter): each layer painted over the ones before."""
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE
                    y = (py + (sy + 0.5) / SAMPLES) / SIZE
                    color = None
                    for inside, layer_color in layers:
                        if inside(x, y):
                            color = layer_color
                    if color is not None:
                        r, g, b, a = r + color[0], g + color[1], b + color[2], a + 1
            n = SAMPLES * SAMPLES
            # Colour is averaged over the covered samples only, so edges fade in alpha, not to black.
            if a > 0:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row += bytes((0, 0, 0, 0))
        rows.append(bytes(row))
    return b"".join(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "ui", "portraits"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, layers in PORTRAITS.items():
        with open(os.path.join(args.out, name + ".png"), "wb") as out:
            out.write(png(render(layers), SIZE))


if __name__ == "__main__":
    main()
