#!/usr/bin/env python3
"""Draws the emote icons into data/ui/emotes/: white shapes on a clear 64x64
background (the interface tints them), anti-aliased by supersampling, one per
emote of data/templates/EmoteManager.json, the default icon of an emote
without its own and the padlock laid over a locked emote; and the wheel's
sector highlights, Highlight0.png to Highlight7.png (256x256): sector k is
the ring's eighth centred on 45 k + 90 degrees counter-clockwise from the
right, where the wheel puts its k-th of eight icons. Rerunning writes the
same bytes.

    python3 tools/make-emote-icons.py [--out DIR]
"""
import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from white_shapes import bar, box, disc, png, render, ring  # noqa: E402

SIZE = 64
SAMPLES = 4
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def arc(cx, cy, r, width, start, end):
    # Part of a ring between two angles in degrees (0 right, counter-clockwise on screen).
    def inside(x, y):
        angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return abs(math.hypot(x - cx, y - cy) - r) <= width / 2 and start <= angle <= end
    return inside


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


HEAD = disc(0.5, 0.26, 0.1)
STROKE = 0.09

ICONS = {
    # Three arcs spreading from the hand in the lower left.
    "Wave": union(*(arc(0.22, 0.78, r, STROKE, 5, 85) for r in (0.22, 0.42, 0.62))),
    # A head and both arms raised in a V.
    "Cheer": union(HEAD, bar(0.5, 0.45, 0.5, 0.85, STROKE), bar(0.5, 0.5, 0.22, 0.18, STROKE),
                   bar(0.5, 0.5, 0.78, 0.18, STROKE)),
    # A head with the hand at the brow.
    "Salute": union(HEAD, bar(0.5, 0.45, 0.5, 0.85, STROKE), bar(0.5, 0.52, 0.78, 0.42, STROKE),
                    bar(0.78, 0.42, 0.62, 0.24, STROKE)),
    # An arrow pointing right.
    "Point": union(bar(0.16, 0.5, 0.8, 0.5, STROKE), bar(0.84, 0.5, 0.6, 0.3, STROKE),
                   bar(0.84, 0.5, 0.6, 0.7, STROKE)),
    # A head and the arms turned up at both sides.
    "Shrug": union(HEAD, bar(0.5, 0.45, 0.5, 0.85, STROKE), bar(0.2, 0.56, 0.8, 0.56, STROKE),
                   bar(0.2, 0.56, 0.12, 0.4, STROKE), bar(0.8, 0.56, 0.88, 0.4, STROKE)),
    # A body bent forward under a lowered head.
    "Bowing": union(disc(0.7, 0.42, 0.1), arc(0.32, 0.6, 0.28, STROKE, 0, 90), bar(0.32, 0.32, 0.32, 0.86, STROKE)),
    # A musical note.
    "Dance": union(disc(0.36, 0.74, 0.12), bar(0.46, 0.74, 0.46, 0.16, STROKE), bar(0.46, 0.16, 0.74, 0.3, STROKE)),
    # An exclamation mark.
    "Taunt": union(bar(0.5, 0.14, 0.5, 0.62, 0.14), disc(0.5, 0.84, 0.08)),
    # A chair seen from the side.
    "Sit": union(bar(0.3, 0.14, 0.3, 0.86, STROKE), bar(0.3, 0.56, 0.74, 0.56, STROKE),
                 bar(0.74, 0.56, 0.74, 0.86, STROKE)),
    # A crown of three points.
    "Crown": union(box(0.18, 0.62, 0.82, 0.78), bar(0.2, 0.64, 0.2, 0.3, STROKE), bar(0.8, 0.64, 0.8, 0.3, STROKE),
                   bar(0.2, 0.64, 0.5, 0.24, STROKE), bar(0.8, 0.64, 0.5, 0.24, STROKE)),
}

# A ring around a dot: an emote without a picture of its own.
DEFAULT = union(ring(0.5, 0.5, 0.36, STROKE), disc(0.5, 0.5, 0.1))
# A padlock: shackle over a body with a keyhole.
LOCKED = union(arc(0.5, 0.44, 0.18, STROKE, 0, 180), bar(0.32, 0.44, 0.32, 0.5, STROKE),
               bar(0.68, 0.44, 0.68, 0.5, STROKE), minus(box(0.22, 0.5, 0.78, 0.88), disc(0.5, 0.66, 0.06)))


HIGHLIGHT_SIZE = 256
HIGHLIGHT_SAMPLES = 2
SECTORS = 8
FIRST_SECTOR_DEG = 90.0


def sector(k):
    # The ring between 0.55 and 0.98 of the half-size, 45 degrees wide with a small gap.
    centre = FIRST_SECTOR_DEG + 360.0 * k / SECTORS

    def inside(x, y):
        r = math.hypot(x - 0.5, y - 0.5) * 2
        if not 0.55 <= r <= 0.98:
            return False
        angle = math.degrees(math.atan2(0.5 - y, x - 0.5))
        return abs((angle - centre + 180.0) % 360.0 - 180.0) <= 180.0 / SECTORS - 1.5
    return inside


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "ui", "emotes"))
    args = parser.parse_args()
    with open(os.path.join(ROOT, "data", "templates", "EmoteManager.json")) as table:
        ids = [e["EmoteID"] for e in json.load(table)["Emotes"] if e.get("EmoteID")]
    missing = [i for i in ids if i not in ICONS]
    if missing:
        sys.exit("no icon drawn for " + ", ".join(missing))
    os.makedirs(args.out, exist_ok=True)
    shapes = {i: ICONS[i] for i in ids}
    shapes.update({"Default": DEFAULT, "Locked": LOCKED})
    for name, shape in shapes.items():
        with open(os.path.join(args.out, name + ".png"), "wb") as out:
            out.write(png(render(shape, SIZE, SAMPLES), SIZE))
    for k in range(SECTORS):
        with open(os.path.join(args.out, f"Highlight{k}.png"), "wb") as out:
            out.write(png(render(sector(k), HIGHLIGHT_SIZE, HIGHLIGHT_SAMPLES), HIGHLIGHT_SIZE))


if __name__ == "__main__":
    main()
