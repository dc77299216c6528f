#!/usr/bin/env python3
"""Draws the animation timeline's images into data/ui/icons/timeline/: white
shapes on a clear background (the interface tints them), anti-aliased by
supersampling. Rerunning writes the same bytes.

    OneKeyFrame.png        a diamond: one keyframe
    MultipleKeyFrames.png  two overlapping diamonds: keyframes of several tracks
    BoolOn.png             a filled circle: a switch keyframe that turns on
    BoolOff.png            a ring: a switch keyframe that turns off
    TimelineTicks.png      16 px of the ruler, a tick every 4 px (one frame
                           at the timeline's scale 1), repeated along it

    python3 tools/make-timeline-markers.py [--out DIR]
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from white_shapes import png, render  # noqa: E402

SIZE = 32
SAMPLES = 4


def diamond(cx, cy, r):
    return lambda x, y: abs(x - cx) + abs(y - cy) <= r


def one_keyframe(x, y):
    return diamond(0.5, 0.5, 0.42)(x, y)


def multiple_keyframes(x, y):
    back = diamond(0.62, 0.5, 0.34)(x, y)
    front = diamond(0.38, 0.5, 0.34)(x, y)
    # The front diamond's outline cuts the back one so both read.
    edge = abs(abs(x - 0.38) + abs(y - 0.5) - 0.34) <= 0.05
    return front or (back and not edge)


def bool_on(x, y):
    return math.hypot(x - 0.5, y - 0.5) <= 0.4


def bool_off(x, y):
    return 0.28 <= math.hypot(x - 0.5, y - 0.5) <= 0.4


def ticks(x, y):
    # y runs down: the ticks stand on the ruler's lower half.
    return y >= 0.5 and (x * 16) % 4 < 1


SHAPES = {
    "OneKeyFrame": (one_keyframe, SIZE),
    "MultipleKeyFrames": (multiple_keyframes, SIZE),
    "BoolOn": (bool_on, SIZE),
    "BoolOff": (bool_off, SIZE),
    "TimelineTicks": (ticks, 16),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default="data/ui/icons/timeline")
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    for name, (inside, size) in SHAPES.items():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png(render(inside, size, SAMPLES), size))


if __name__ == "__main__":
    main()
