#!/usr/bin/env python3
"""Draws the button-prompt pictures and writes the three icon tables.

Pictures (64x64, white on clear, anti-aliased by supersampling; the interface
tints them), under data/ControllerIcons/:
    XboxOne/, PS4/, Switch/   the standard gamepad's buttons in three looks:
                              face buttons, shoulders and triggers, sticks,
                              centre buttons and the four pad directions
    Keyboard/                 a key cap with the key's label
    Mouse/                    a mouse with the button or wheel marked

Tables (tab-separated, one header line), under data/Data/ControllerIcons/:
    Controllers.tsv  pictures of particular pads by hardware GUID (none: every
                     pad is drawn through the gamepad template's pictures)
    Keyboard.tsv     key name, the key's code in the game, picture
    Mouse.tsv        button name, mouse element id, picture

Everything is plain shapes and a small block font. Rerunning writes the same
bytes.

    python3 tools/make-controller-icons.py [--data DIR]
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from white_shapes import png, render  # noqa: E402

SIZE = 64
SAMPLES = 3

# A 5x7 block font: each glyph is seven rows of five columns.
FONT = {
    "A": ".###.#...##...#######...##...##...#",
    "B": "####.#...##...#####.#...##...#####.",
    "C": ".#####....#....#....#....#.....####",
    "D": "####.#...##...##...##...##...#####.",
    "E": "######....#....####.#....#....#####",
    "F": "######....#....####.#....#....#....",
    "G": ".###.#...##....#.####...##...#.###.",
    "H": "#...##...##...#######...##...##...#",
    "I": "#####..#....#....#....#....#..#####",
    "J": "..###...#....#....#....#.#..#..##..",
    "K": "#...##..#.#.#..##...#.#..#..#.#...#",
    "L": "#....#....#....#....#....#....#####",
    "M": "#...###.###.#.##...##...##...##...#",
    "N": "#...###..##.#.##..###...##...##...#",
    "O": ".###.#...##...##...##...##...#.###.",
    "P": "####.#...##...#####.#....#....#....",
    "Q": ".###.#...##...##...##.#.##..#..##.#",
    "R": "####.#...##...#####.#.#..#..#.#...#",
    "S": ".#####....#.....###.....#....#####.",
    "T": "#####..#....#....#....#....#....#..",
    "U": "#...##...##...##...##...##...#.###.",
    "V": "#...##...##...##...##...#.#.#...#..",
    "W": "#...##...##...##.#.##.#.##.#.#.#.#.",
    "X": "#...##...#.#.#...#...#.#.#...##...#",
    "Y": "#...##...#.#.#...#....#....#....#..",
    "Z": "#####....#...#...#...#...#....#####",
    "0": ".###.#...##..###.#.###..##...#.###.",
    "1": "..#...##....#....#....#....#...###.",
    "2": ".###.#...#....#...#...#...#...#####",
    "3": "####.....#....#.###.....#....#####.",
    "4": "...#...##..#.#.#..#.#####...#....#.",
    "5": "######....####.....#....#....#####.",
    "6": ".###.#....#....####.#...##...#.###.",
    "7": "#####....#...#...#...#....#....#...",
    "8": ".###.#...##...#.###.#...##...#.###.",
    "9": ".###.#...##...#.####....#....#.###.",
    ",": "......................##...#...#...",
    ".": "..............................##...",
    "/": "....#...#....#...#...#....#...#....",
    "-": "...............#####...............",
    "+": ".......#....#..#####..#....#.......",
    "=": "..........#####.....#####..........",
    ";": ".....##...##.........##...#...#....",
    "'": "..#....#...#.......................",
    "[": ".###..#....#....#....#....#....###.",
    "]": ".###....#....#....#....#....#..###.",
    "\\": "#.....#....#.....#.....#....#.....#",
    "`": ".#....#.....#......................",
}


def glyph_rows(ch):
    bits = FONT[ch].ljust(35, ".")[:35]
    return [bits[r * 5:(r + 1) * 5] for r in range(7)]


def text_shape(text, cx, cy, max_w, max_h):
    """A predicate for the label centred on (cx, cy) and fitted into the box."""
    width_units = len(text) * 6 - 1
    scale = min(max_w / width_units, max_h / 7)
    left = cx - width_units * scale / 2
    top = cy - 7 * scale / 2
    rows = [glyph_rows(ch) for ch in text]

    def inside(x, y):
        col = (x - left) / scale
        row = (y - top) / scale
        if col < 0 or row < 0 or row >= 7:
            return False
        index, within = divmod(int(col), 6)
        if index >= len(rows) or within >= 5:
            return False
        return rows[index][int(row)][within] == "#"

    return inside


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 <= math.hypot(x - cx, y - cy) <= r1


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def rounded_box(x0, y0, x1, y1, radius, thickness=None):
    def dist(x, y):
        qx = max(x0 + radius - x, 0, x - (x1 - radius))
        qy = max(y0 + radius - y, 0, y - (y1 - radius))
        return math.hypot(qx, qy) - radius

    if thickness is None:
        return lambda x, y: dist(x, y) <= 0
    return lambda x, y: -thickness <= dist(x, y) <= 0


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit

    return inside


def thick_line(ax, ay, bx, by, half):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= half

    return inside


# ---- gamepad pictures ---------------------------------------------------------

def face_button(label):
    return union(ring(0.5, 0.5, 0.38, 0.45), text_shape(label, 0.5, 0.5, 0.36, 0.4))


def face_shape(kind):
    outline = ring(0.5, 0.5, 0.38, 0.45)
    if kind == "Cross":
        mark = union(thick_line(0.35, 0.35, 0.65, 0.65, 0.04), thick_line(0.35, 0.65, 0.65, 0.35, 0.04))
    elif kind == "Circle":
        mark = ring(0.5, 0.5, 0.13, 0.19)
    elif kind == "Square":
        mark = minus(rounded_box(0.34, 0.34, 0.66, 0.66, 0.02), rounded_box(0.4, 0.4, 0.6, 0.6, 0.01))
    else:  # Triangle
        tri = [(0.5, 0.31), (0.68, 0.63), (0.32, 0.63)]
        inner = [(0.5, 0.42), (0.59, 0.58), (0.41, 0.58)]
        mark = minus(polygon(tri), polygon(inner))
    return union(outline, mark)


def shoulder(label, trigger):
    if trigger:
        body = rounded_box(0.2, 0.12, 0.8, 0.88, 0.2, 0.06)
    else:
        body = rounded_box(0.08, 0.28, 0.92, 0.72, 0.14, 0.06)
    return union(body, text_shape(label, 0.5, 0.5, 0.5, 0.26))


def stick(label):
    return union(ring(0.5, 0.5, 0.4, 0.46), ring(0.5, 0.5, 0.22, 0.27), text_shape(label, 0.5, 0.5, 0.14, 0.18))


def dpad(direction):
    arm = 0.13
    cross = union(rounded_box(0.5 - arm, 0.08, 0.5 + arm, 0.92, 0.04), rounded_box(0.08, 0.5 - arm, 0.92, 0.5 + arm, 0.04))
    outline = minus(cross, cross_inner(arm))
    marks = {
        "Up": polygon([(0.5, 0.14), (0.6, 0.3), (0.4, 0.3)]),
        "Down": polygon([(0.5, 0.86), (0.6, 0.7), (0.4, 0.7)]),
        "Left": polygon([(0.14, 0.5), (0.3, 0.4), (0.3, 0.6)]),
        "Right": polygon([(0.86, 0.5), (0.7, 0.4), (0.7, 0.6)]),
    }
    return union(outline, marks[direction])


def cross_inner(arm):
    inset = 0.05
    return union(rounded_box(0.5 - arm + inset, 0.08 + inset, 0.5 + arm - inset, 0.92 - inset, 0.01),
                 rounded_box(0.08 + inset, 0.5 - arm + inset, 0.92 - inset, 0.5 + arm - inset, 0.01))


def centre(label):
    return union(rounded_box(0.14, 0.3, 0.86, 0.7, 0.2, 0.05), text_shape(label, 0.5, 0.5, 0.5, 0.2))


def lines_icon():
    return union(ring(0.5, 0.5, 0.38, 0.45), *[rounded_box(0.33, y - 0.025, 0.67, y + 0.025, 0.02) for y in (0.4, 0.5, 0.6)])


def squares_icon():
    return union(ring(0.5, 0.5, 0.38, 0.45), rounded_box(0.33, 0.33, 0.56, 0.56, 0.02, 0.03),
                 rounded_box(0.44, 0.44, 0.67, 0.67, 0.02, 0.03))


def home_icon():
    house = polygon([(0.5, 0.3), (0.7, 0.48), (0.64, 0.48), (0.64, 0.68), (0.36, 0.68), (0.36, 0.48), (0.3, 0.48)])
    return union(ring(0.5, 0.5, 0.38, 0.45), house)


def gamepad_pictures():
    common = {f"Dpad_{d}": dpad(d) for d in ("Up", "Right", "Down", "Left")}
    common["Left_Stick"] = stick("L")
    common["Right_Stick"] = stick("R")
    xbox = dict(common, A=face_button("A"), B=face_button("B"), X=face_button("X"), Y=face_button("Y"),
                LB=shoulder("LB", False), RB=shoulder("RB", False), LT=shoulder("LT", True), RT=shoulder("RT", True),
                Windows=squares_icon(), Menu=lines_icon())
    ps = dict(common, Cross=face_shape("Cross"), Circle=face_shape("Circle"), Square=face_shape("Square"),
              Triangle=face_shape("Triangle"), L1=shoulder("L1", False), R1=shoulder("R1", False),
              L2=shoulder("L2", True), R2=shoulder("R2", True), Share=centre("SHARE"), Options=centre("OPT"))
    nintendo = dict(common, A=face_button("A"), B=face_button("B"), X=face_button("X"), Y=face_button("Y"),
                    LB=shoulder("L", False), RB=shoulder("R", False), LT=shoulder("ZL", True), RT=shoulder("ZR", True),
                    Minus=face_button("-"), Plus=face_button("+"), Home=home_icon())
    return {"XboxOne": xbox, "PS4": ps, "Switch": nintendo}


# ---- keyboard and mouse ---------------------------------------------------------

# (key name in the game, key code in the game, label on the cap)
KEYS = [(chr(c).upper(), ord(chr(c)), chr(c).upper()) for c in range(ord("a"), ord("z") + 1)]
KEYS += [(f"Alpha{d}", 48 + d, str(d)) for d in range(10)]
KEYS += [(f"F{n}", 281 + n, f"F{n}") for n in range(1, 13)]
KEYS += [
    ("Backspace", 8, "BKSP"), ("Tab", 9, "TAB"), ("Return", 13, "ENTER"), ("Escape", 27, "ESC"),
    ("Space", 32, "SPACE"), ("Quote", 39, "'"), ("Comma", 44, ","), ("Minus", 45, "-"), ("Period", 46, "."),
    ("Slash", 47, "/"), ("Semicolon", 59, ";"), ("Equals", 61, "="), ("LeftBracket", 91, "["),
    ("Backslash", 92, "\\"), ("RightBracket", 93, "]"), ("BackQuote", 96, "`"), ("Delete", 127, "DEL"),
    ("UpArrow", 273, None), ("DownArrow", 274, None), ("RightArrow", 275, None), ("LeftArrow", 276, None),
    ("Insert", 277, "INS"), ("Home", 278, "HOME"), ("End", 279, "END"), ("PageUp", 280, "PGUP"),
    ("PageDown", 281, "PGDN"), ("CapsLock", 301, "CAPS"), ("RightShift", 303, "SHIFT"), ("LeftShift", 304, "SHIFT"),
    ("RightControl", 305, "CTRL"), ("LeftControl", 306, "CTRL"), ("RightAlt", 307, "ALT"), ("LeftAlt", 308, "ALT"),
]

ARROWS = {
    "UpArrow": [(0.5, 0.3), (0.66, 0.6), (0.34, 0.6)],
    "DownArrow": [(0.5, 0.7), (0.66, 0.4), (0.34, 0.4)],
    "RightArrow": [(0.7, 0.5), (0.4, 0.34), (0.4, 0.66)],
    "LeftArrow": [(0.3, 0.5), (0.6, 0.34), (0.6, 0.66)],
}


def key_cap(name, label):
    cap = rounded_box(0.06, 0.14, 0.94, 0.86, 0.12, 0.05)
    mark = polygon(ARROWS[name]) if label is None else text_shape(label, 0.5, 0.5, 0.7 if len(label) > 1 else 0.3, 0.34)
    return union(cap, mark)


def mouse(kind):
    body = rounded_box(0.28, 0.1, 0.72, 0.9, 0.22, 0.045)
    split = union(rounded_box(0.485, 0.12, 0.515, 0.42, 0.01), rounded_box(0.3, 0.41, 0.7, 0.44, 0.01))
    marks = {
        "Left": rounded_box(0.33, 0.16, 0.47, 0.39, 0.1),
        "Right": rounded_box(0.53, 0.16, 0.67, 0.39, 0.1),
        "Middle": rounded_box(0.47, 0.18, 0.53, 0.34, 0.03),
        "Wheel": union(rounded_box(0.47, 0.18, 0.53, 0.34, 0.03), polygon([(0.5, 0.0), (0.56, 0.08), (0.44, 0.08)])),
        "Move": ring(0.5, 0.62, 0.1, 0.14),
        "Button4": text_shape("4", 0.5, 0.64, 0.12, 0.16),
        "Button5": text_shape("5", 0.5, 0.64, 0.12, 0.16),
    }
    return union(body, split, marks[kind])


# (button name, mouse element id, picture) of the game's mouse elements
MOUSE = [
    ("Mouse Horizontal", 0, "Move"), ("Mouse Vertical", 1, "Move"), ("Mouse Wheel", 2, "Wheel"),
    ("Left Mouse Button", 3, "Left"), ("Right Mouse Button", 4, "Right"), ("Mouse Button 3", 5, "Middle"),
    ("Mouse Button 4", 6, "Button4"), ("Mouse Button 5", 7, "Button5"), ("Mouse Wheel Horizontal", 8, "Wheel"),
]


# ---- output -------------------------------------------------------------------

def write_picture(data, folder, name, shape):
    path = os.path.join(data, "ControllerIcons", folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name + ".png"), "wb") as f:
        f.write(png(render(shape, SIZE, SAMPLES), SIZE))
    return f"ControllerIcons/{folder}/{name}"


def write_table(data, name, header, rows):
    path = os.path.join(data, "Data", "ControllerIcons")
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name + ".tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(header) + "\n")
        for row in rows:
            f.write("\t".join(str(c) for c in row) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", default="data")
    data = parser.parse_args().data
    for style, pictures in gamepad_pictures().items():
        for name, shape in sorted(pictures.items()):
            write_picture(data, style, f"{style}_{name}", shape)
    keyboard = []
    for name, code, label in KEYS:
        keyboard.append((name, code, write_picture(data, "Keyboard", f"Keyboard_{name}", key_cap(name, label))))
    mice = []
    drawn = {}
    for name, element, kind in MOUSE:
        if kind not in drawn:
            drawn[kind] = write_picture(data, "Mouse", f"Mouse_{kind}", mouse(kind))
        mice.append((name, element, drawn[kind]))
    write_table(data, "Controllers", ["EditorControllerName", "ControllerName", "ControllerGuid", "ElementIdentifierId",
                                      "ElementIdentifierName", "ElementIdentifierType", "PathUnderResources"], [])
    write_table(data, "Keyboard", ["KeyName", "KeyCode", "PathUnderResources"], keyboard)
    write_table(data, "Mouse", ["ButtonName", "ElementIdentifierId", "PathUnderResources"], mice)


if __name__ == "__main__":
    main()
