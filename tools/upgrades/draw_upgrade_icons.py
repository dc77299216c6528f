#!/usr/bin/env python3
"""Draws the upgrade icons of the radial upgrade menu into
data/ui/icons/upgrades/: one 64x64 PNG per icon name that the catalogue
(data/upgrades/UpgradeDescriptions.json) uses. Each icon is a coloured disc
(the colour of its branch) with a white glyph drawn from a few lines, discs
and polygons; higher levels get one small pip per level. Output is
deterministic: rerunning changes nothing.

    python3 tools/upgrades/draw_upgrade_icons.py [--catalogue PATH] [--out DIR]
"""
import argparse
import json
import math
import os
import struct
import zlib

SIZE = 64
SAMPLES = 3  # supersampling per axis

BRANCH = {
    "sword": (70, 120, 200), "kick": (220, 140, 40), "bow": (60, 160, 90), "hammer": (150, 90, 60),
    "spear": (130, 80, 170), "move": (40, 170, 190), "energy": (230, 200, 40), "armor": (120, 130, 140),
    "fire": (215, 70, 40), "emp": (90, 120, 230), "multi": (190, 60, 130), "consumable": (60, 190, 120),
}

# Glyphs in a 0..1 box, y down: ("line", x0, y0, x1, y1, width), ("disc", x, y, r),
# ("ring", x, y, r, width), ("poly", [(x, y), ...]).
SWORD = [("poly", [(0.47, 0.15), (0.53, 0.15), (0.55, 0.62), (0.45, 0.62)]), ("line", 0.33, 0.64, 0.67, 0.64, 0.06),
         ("line", 0.5, 0.64, 0.5, 0.84, 0.07)]
BOW = [("ring", 0.42, 0.5, 0.32, 0.05), ("line", 0.5, 0.2, 0.5, 0.8, 0.02), ("line", 0.3, 0.5, 0.85, 0.5, 0.03),
       ("poly", [(0.85, 0.5), (0.76, 0.44), (0.76, 0.56)])]
HAMMER = [("poly", [(0.28, 0.2), (0.72, 0.2), (0.72, 0.42), (0.28, 0.42)]), ("line", 0.5, 0.42, 0.5, 0.85, 0.08)]
SPEAR = [("line", 0.25, 0.8, 0.68, 0.32, 0.05), ("poly", [(0.82, 0.18), (0.62, 0.3), (0.7, 0.38)])]
BOOT = [("poly", [(0.35, 0.2), (0.55, 0.2), (0.55, 0.6), (0.8, 0.68), (0.8, 0.8), (0.35, 0.8)])]
JET = [("poly", [(0.35, 0.2), (0.65, 0.2), (0.65, 0.62), (0.35, 0.62)]), ("poly", [(0.38, 0.64), (0.62, 0.64), (0.5, 0.88)])]
BOLT = [("poly", [(0.55, 0.12), (0.3, 0.55), (0.48, 0.55), (0.42, 0.88), (0.72, 0.42), (0.53, 0.42)])]
BATTERY = [("poly", [(0.32, 0.25), (0.68, 0.25), (0.68, 0.82), (0.32, 0.82)]), ("poly", [(0.43, 0.16), (0.57, 0.16), (0.57, 0.25), (0.43, 0.25)])]
SHIELD = [("poly", [(0.25, 0.22), (0.75, 0.22), (0.72, 0.55), (0.5, 0.85), (0.28, 0.55)])]
FLAME = [("poly", [(0.5, 0.12), (0.7, 0.45), (0.68, 0.7), (0.5, 0.86), (0.32, 0.7), (0.3, 0.45), (0.42, 0.52)])]
PLUS = [("line", 0.5, 0.25, 0.5, 0.75, 0.12), ("line", 0.25, 0.5, 0.75, 0.5, 0.12)]
ROBOT = [("disc", 0.5, 0.3, 0.13), ("poly", [(0.3, 0.46), (0.7, 0.46), (0.66, 0.85), (0.34, 0.85)])]
ARROWS = [("line", 0.2, 0.5, 0.8, 0.5, 0.05), ("poly", [(0.85, 0.5), (0.7, 0.4), (0.7, 0.6)]),
          ("poly", [(0.15, 0.5), (0.3, 0.4), (0.3, 0.6)])]
EYE = [("ring", 0.5, 0.5, 0.25, 0.06), ("disc", 0.5, 0.5, 0.1)]
CLAW = [("line", 0.3, 0.8, 0.38, 0.2, 0.05), ("line", 0.5, 0.82, 0.52, 0.18, 0.05), ("line", 0.7, 0.8, 0.66, 0.2, 0.05)]
SPIKES = [("poly", [(0.15, 0.8), (0.27, 0.35), (0.39, 0.8)]), ("poly", [(0.38, 0.8), (0.5, 0.22), (0.62, 0.8)]),
          ("poly", [(0.61, 0.8), (0.73, 0.35), (0.85, 0.8)])]
RAPTOR = [("poly", [(0.2, 0.6), (0.45, 0.45), (0.7, 0.25), (0.85, 0.3), (0.7, 0.42), (0.62, 0.62), (0.68, 0.85),
                    (0.55, 0.85), (0.5, 0.65), (0.35, 0.7)])]
WRENCH = [("line", 0.3, 0.75, 0.62, 0.38, 0.09), ("ring", 0.67, 0.32, 0.13, 0.07)]
GRENADE = [("disc", 0.5, 0.58, 0.24), ("poly", [(0.43, 0.22), (0.57, 0.22), (0.57, 0.34), (0.43, 0.34)])]
ORB = [("ring", 0.5, 0.5, 0.3, 0.06), ("disc", 0.5, 0.5, 0.12)]
CLOCK = [("ring", 0.5, 0.5, 0.3, 0.06), ("line", 0.5, 0.5, 0.5, 0.28, 0.05), ("line", 0.5, 0.5, 0.66, 0.58, 0.05)]


def both(a, b):
    return a + b


ICONS = {
    "SwordUnlock": ("sword", SWORD), "BlockSwords": ("sword", both(SWORD, [("ring", 0.5, 0.5, 0.42, 0.04)])),
    "BlockArrows": ("sword", ARROWS), "FireSword": ("fire", SWORD), "UnbalanceOpponentSword": ("sword", both(SWORD, BOLT[:0] + [("line", 0.2, 0.3, 0.35, 0.45, 0.04)])),
    "UnbalanceOpponentHeavySword": ("sword", both(SWORD, [("line", 0.2, 0.3, 0.35, 0.45, 0.05), ("line", 0.8, 0.3, 0.65, 0.45, 0.05)])),
    "Claws": ("sword", CLAW), "FireClaws": ("fire", CLAW), "DualWieldingSwordHammer": ("sword", both(SWORD, [("line", 0.22, 0.2, 0.22, 0.8, 0.05), ("line", 0.78, 0.2, 0.78, 0.8, 0.05)])),
    "KickUnlock": ("kick", BOOT), "KickPower": ("kick", both(BOOT, [("line", 0.12, 0.7, 0.28, 0.7, 0.04)])),
    "GetUp": ("kick", ROBOT), "GoodForm": ("kick", both(ROBOT, [("ring", 0.5, 0.55, 0.4, 0.03)])),
    "Dash": ("move", ARROWS[:2]), "JumpAtEnemy": ("kick", both(ROBOT, [("line", 0.15, 0.85, 0.3, 0.5, 0.04)])),
    "RaptorTamer": ("multi", both(RAPTOR, [("ring", 0.5, 0.5, 0.42, 0.03)])),
    "BowUnlock": ("bow", BOW), "ArrowWidth": ("bow", [("line", 0.15, 0.5, 0.75, 0.5, 0.14), ("poly", [(0.9, 0.5), (0.72, 0.3), (0.72, 0.7)])]),
    "FireArrow": ("fire", BOW), "AimTime": ("bow", CLOCK), "SeekingArrows": ("bow", EYE), "ShootDownArrows": ("bow", both(ARROWS, [("ring", 0.5, 0.5, 0.4, 0.04)])),
    "FireGrenade": ("fire", GRENADE), "Hammer": ("hammer", HAMMER), "FireHammer": ("fire", HAMMER), "EmpHammer": ("emp", HAMMER),
    "HammerSpikeWave": ("hammer", SPIKES), "SpearUnlock": ("spear", SPEAR), "UnbalanceOpponentSpear": ("spear", both(SPEAR, [("line", 0.2, 0.3, 0.35, 0.45, 0.04)])),
    "FireSpear": ("fire", SPEAR), "EMPSpear": ("emp", SPEAR), "Jetpack": ("move", JET), "SmashJump": ("move", both(JET, SPIKES[:1])),
    "EnergyCapacity": ("energy", BATTERY), "EnergyRecharge": ("energy", BOLT), "EnergyLaser": ("energy", [("line", 0.15, 0.8, 0.85, 0.2, 0.08), ("disc", 0.15, 0.8, 0.08)]),
    "FlameBreath": ("fire", FLAME), "SummonAlly": ("energy", both(ROBOT, PLUS[:0] + [("line", 0.78, 0.15, 0.78, 0.38, 0.05), ("line", 0.66, 0.27, 0.9, 0.27, 0.05)])),
    "Armor": ("armor", SHIELD), "FireResistance": ("armor", both(SHIELD, [("line", 0.3, 0.3, 0.7, 0.7, 0.05)])),
    "GiveArmor": ("armor", both(SHIELD, [("line", 0.5, 0.38, 0.5, 0.62, 0.06), ("line", 0.38, 0.5, 0.62, 0.5, 0.06)])),
    "ShieldSize": ("armor", [("poly", [(0.15, 0.15), (0.85, 0.15), (0.8, 0.58), (0.5, 0.9), (0.2, 0.58)])]),
    "ShieldBash": ("armor", both(SHIELD, [("line", 0.05, 0.5, 0.2, 0.5, 0.05)])), "Size": ("armor", [("disc", 0.5, 0.26, 0.16), ("poly", [(0.22, 0.46), (0.78, 0.46), (0.72, 0.9), (0.28, 0.9)])]),
    "RaptorMount": ("multi", RAPTOR), "KillsAbsorbsUpgrades": ("multi", ORB), "Clone": ("consumable", both(ROBOT, [("line", 0.78, 0.15, 0.78, 0.38, 0.05), ("line", 0.66, 0.27, 0.9, 0.27, 0.05)])),
    "Repair": ("consumable", WRENCH), "CoopClone": ("consumable", both(ROBOT, [("disc", 0.2, 0.35, 0.09), ("disc", 0.8, 0.35, 0.09)])),
}


def inside(shape, x, y):
    kind = shape[0]
    if kind == "disc":
        _, cx, cy, r = shape
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "ring":
        _, cx, cy, r, w = shape
        d = math.hypot(x - cx, y - cy)
        return abs(d - r) <= w / 2
    if kind == "line":
        _, x0, y0, x1, y1, w = shape
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy or 1)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= w / 2
    if kind == "poly":
        pts = shape[1]
        hit = False
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    raise ValueError(kind)


def draw(branch, glyph, level):
    base = BRANCH[branch]
    pixels = bytearray()
    pips = [(0.5 + (i - (level - 1) / 2) * 0.14, 0.9) for i in range(level)] if level > 1 else []
    for py in range(SIZE):
        pixels.append(0)  # filter type of the row
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE
                    y = (py + (sy + 0.5) / SAMPLES) / SIZE
                    d = math.hypot(x - 0.5, y - 0.5)
                    if d > 0.48:
                        continue
                    shade = 1.0 - 0.35 * d
                    colour = [c * shade for c in base]
                    if d > 0.44:
                        colour = [c * 0.55 for c in base]
                    if any(inside(s, x, y) for s in glyph):
                        colour = [245, 245, 245]
                    if any(math.hypot(x - cx, y - cy) <= 0.045 for cx, cy in pips):
                        colour = [255, 225, 90]
                    acc[0] += colour[0]
                    acc[1] += colour[1]
                    acc[2] += colour[2]
                    acc[3] += 255
            n = SAMPLES * SAMPLES
            cover = acc[3] / n
            if cover > 0:
                k = acc[3] / 255
                pixels += bytes([int(acc[0] / k), int(acc[1] / k), int(acc[2] / k), int(cover)])
            else:
                pixels += bytes([0, 0, 0, 0])
    return bytes(pixels)


def png(raw):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser()
    parser.add_argument("--catalogue", default=os.path.join(root, "data/upgrades/UpgradeDescriptions.json"))
    parser.add_argument("--out", default=os.path.join(root, "data/ui/icons/upgrades"))
    args = parser.parse_args()
    with open(args.catalogue, encoding="utf-8") as f:
        catalogue = json.load(f)
    os.makedirs(args.out, exist_ok=True)
    names = {}
    for entry in catalogue["Upgrades"]:
        names[entry.get("Icon", entry["UpgradeType"])] = (entry["UpgradeType"], entry.get("Level", 1))
    for name, (upgrade_type, level) in sorted(names.items()):
        branch, glyph = ICONS[upgrade_type]
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(png(draw(branch, glyph, level)))
    print(f"{len(names)} icons in {args.out}")


if __name__ == "__main__":
    main()
