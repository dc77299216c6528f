#!/usr/bin/env python3
"""Writes the colour-grading lookup strips of data/textures/grading/.

One strip per look a level or cutscene can choose, each 16 slices of 16 x 16
texels side by side (256 x 16): red along x within a slice, green up the
strip, blue across the slices. Every texel is the look's formula applied to
the colour the texel stands for, so the Default strip maps every colour to
itself. Run from the repository root; the files are rewritten each time.
"""
import os
import struct
import zlib

SIZE = 16
OUT = os.path.join("data", "textures", "grading")


def luma(r, g, b):
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def mix(a, b, t):
    return a + (b - a) * t


def saturate(rgb, amount):
    y = luma(*rgb)
    return tuple(mix(y, c, amount) for c in rgb)


def contrast(rgb, amount):
    return tuple(0.5 + (c - 0.5) * amount for c in rgb)


def tint(rgb, colour, amount):
    return tuple(mix(c, c * t, amount) for c, t in zip(rgb, colour))


LOOKS = {
    # The id each strip serves is its name in ColorGradingLutTextureID.
    "Default": lambda rgb: rgb,
    # The ghost's scenes: cold, pale and blue.
    "GhostBlue": lambda rgb: tint(saturate(rgb, 0.35), (0.75, 0.95, 1.35), 0.9),
    # Slowed time: washed out, a little warm, lifted shadows.
    "TimeSlowed": lambda rgb: tuple(0.08 + 0.9 * c for c in tint(saturate(rgb, 0.45), (1.1, 1.0, 0.85), 0.7)),
    "Desaturated": lambda rgb: saturate(rgb, 0.4),
    "Desaturated_HighContrast": lambda rgb: contrast(saturate(rgb, 0.35), 1.35),
    "Saturated": lambda rgb: saturate(rgb, 1.45),
}


def clamp_byte(value):
    return max(0, min(255, int(round(value * 255.0))))


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def strip(formula):
    step = 1.0 / (SIZE - 1)
    rows = []
    # Image files store the top row first; green grows upwards.
    for g in reversed(range(SIZE)):
        row = []
        for b in range(SIZE):
            for r in range(SIZE):
                out = formula((r * step, g * step, b * step))
                row.extend(clamp_byte(c) for c in out)
        rows.append(row)
    return png(SIZE * SIZE, SIZE, rows)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, formula in LOOKS.items():
        with open(os.path.join(OUT, name + ".png"), "wb") as f:
            f.write(strip(formula))
        print("wrote", os.path.join(OUT, name + ".png"))


if __name__ == "__main__":
    main()
