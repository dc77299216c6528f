#!/usr/bin/env python3
"""Draws the aim assist's marker images into data/ui/icons/lock_on/: white
shapes on a clear 64x64 background (the interface tints them), anti-aliased
by supersampling. Rerunning writes the same bytes.

    TargetCrosshair.png       four corner brackets around a small diamond
    BowCrosshair.png          a ring with a centre dot and four ticks
    CameraTargetPreview.png   a ring of eight dashes

    python3 tools/make-lock-on-images.py [--out DIR]
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from white_shapes import png, render  # noqa: E402

SIZE = 64
SAMPLES = 4


def inside_brackets(x, y):
    # Corner brackets: L shapes 0.28 long and 0.07 thick in each corner.
    for cx in (0.08, 0.92):
        for cy in (0.08, 0.92):
            along_x = (x - cx) if cx < 0.5 else (cx - x)
            along_y = (y - cy) if cy < 0.5 else (cy - y)
            if along_x < 0 or along_y < 0:
                continue
            if (along_x <= 0.28 and along_y <= 0.07) or (along_y <= 0.28 and along_x <= 0.07):
                return True
    return abs(x - 0.5) + abs(y - 0.5) <= 0.07


def inside_bow(x, y):
    r = math.hypot(x - 0.5, y - 0.5)
    if 0.30 <= r <= 0.36:
        return True
    if r <= 0.05:
        return True
    on_axis = abs(x - 0.5) <= 0.025 or abs(y - 0.5) <= 0.025
    return on_axis and 0.38 <= r <= 0.48


def inside_preview(x, y):
    r = math.hypot(x - 0.5, y - 0.5)
    if not 0.36 <= r <= 0.43:
        return False
    angle = (math.atan2(y - 0.5, x - 0.5) + math.pi) / (2 * math.pi) * 8
    return angle - math.floor(angle) < 0.6


SHAPES = {
    "TargetCrosshair": inside_brackets,
    "BowCrosshair": inside_bow,
    "CameraTargetPreview": inside_preview,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default="data/ui/icons/lock_on")
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    for name, inside in SHAPES.items():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png(render(inside, SIZE, SAMPLES), SIZE))


if __name__ == "__main__":
    main()
