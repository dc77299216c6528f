#!/usr/bin/env python3
"""Writes data/input/InputConfiguration.json: the game's actions and default
maps (keyboard, mouse, gamepad by standard template element, on-screen
controls). Run from the repository root after changing the tables below."""
import json

BUTTON, AXIS = "button", "axis"
DEFAULT, UI, SPACESHIP = 0, 2, 3

ACTIONS = [
    # touch and gamepad
    (49, "Swing Weapon Mobile", DEFAULT, BUTTON), (50, "Secondary Weapon Mobile", DEFAULT, BUTTON),
    (51, "Special Attack Mobile", DEFAULT, BUTTON), (52, "Jetpack Mobile", DEFAULT, BUTTON),
    (84, "Jetpack Kick Mobile", DEFAULT, BUTTON), (53, "Use Mobile", DEFAULT, BUTTON),
    (54, "Jump Mobile", DEFAULT, BUTTON), (55, "Switch to Weapon 1 Mobile", DEFAULT, BUTTON),
    (56, "Switch to Weapon 2 Mobile", DEFAULT, BUTTON), (57, "Switch to Weapon 3 Mobile", DEFAULT, BUTTON),
    (58, "Switch to Weapon 4 Mobile", DEFAULT, BUTTON), (59, "Transfer Consciousness Mobile", DEFAULT, BUTTON),
    (60, "Next Weapon Mobile", DEFAULT, BUTTON), (61, "Next Ability Mobile", DEFAULT, BUTTON),
    (62, "Move Vertical Mobile", DEFAULT, AXIS), (63, "Move Horizontal Mobile", DEFAULT, AXIS),
    (64, "Look Vertical Mobile", DEFAULT, AXIS), (65, "Look Horizontal Mobile", DEFAULT, AXIS),
    (66, "Reset Look Mobile", DEFAULT, BUTTON), (67, "Vote Up Mobile", DEFAULT, BUTTON),
    (68, "Vote Down Mobile", DEFAULT, BUTTON), (69, "Rotate Weapon Mobile", DEFAULT, AXIS),
    (70, "Skip Level Mobile", DEFAULT, BUTTON), (71, "Emote Mobile", DEFAULT, BUTTON),
    (72, "Change Locked Target Mobile", DEFAULT, BUTTON), (73, "Enable Locking On Target Mobile", DEFAULT, BUTTON),
    (80, "Targeting Select Mobile", DEFAULT, AXIS), (83, "Attack Direction Mobile", DEFAULT, AXIS),
    # keyboard
    (0, "Move Vertical", DEFAULT, AXIS), (1, "Move Horizontal", DEFAULT, AXIS),
    (2, "Swing Weapon", DEFAULT, BUTTON), (3, "Secondary Attack", DEFAULT, BUTTON),
    (4, "Jump", DEFAULT, BUTTON), (5, "Special Attack", DEFAULT, BUTTON),
    (6, "Look Vertical", DEFAULT, AXIS), (7, "Look Horizontal", DEFAULT, AXIS),
    (8, "Jetpack", DEFAULT, BUTTON), (12, "Switch to Weapon 1", DEFAULT, BUTTON),
    (13, "Switch to Weapon 2", DEFAULT, BUTTON), (14, "Switch to Weapon 3", DEFAULT, BUTTON),
    (35, "Switch to Weapon 4", DEFAULT, BUTTON), (38, "Switch to Weapon 5", DEFAULT, BUTTON),
    (15, "Transfer Consciousness", DEFAULT, BUTTON), (16, "Use", DEFAULT, BUTTON),
    (17, "Next Weapon", DEFAULT, BUTTON), (18, "Next Ability", DEFAULT, BUTTON),
    (30, "Vote Up", DEFAULT, BUTTON), (31, "Vote Down", DEFAULT, BUTTON),
    (33, "Rotate Weapon", DEFAULT, AXIS), (36, "Skip Level", DEFAULT, BUTTON),
    (37, "Emote", DEFAULT, BUTTON), (46, "Reset Look", DEFAULT, BUTTON),
    (47, "Change Locked Target", DEFAULT, BUTTON), (48, "Enable Locking On Target", DEFAULT, BUTTON),
    # spaceship
    (40, "Ship Roll Left", SPACESHIP, BUTTON), (41, "Ship Roll Right", SPACESHIP, BUTTON),
    (42, "Ship Fire Laser", SPACESHIP, BUTTON), (43, "Ship Fire Rockets", SPACESHIP, BUTTON),
    # menus
    (20, "UI Horizontal", UI, AXIS), (23, "UI Vertical", UI, AXIS), (21, "UI Submit", UI, BUTTON),
    (24, "UI Cancel", UI, BUTTON), (29, "Pause", UI, BUTTON), (45, "Player Stat Panel", UI, BUTTON),
]


def el(action, element, negative=False, **extra):
    e = {"action": action, "element": element}
    if negative:
        e["contribution"] = "negative"
    e.update(extra)
    return e


KEYBOARD_DEFAULT = [
    el(0, "W"), el(0, "S", True), el(1, "D"), el(1, "A", True), el(4, "Space"), el(5, "F"),
    el(8, "LeftShift"), el(16, "E"), el(15, "T"), el(12, "Alpha1"), el(13, "Alpha2"), el(14, "Alpha3"),
    el(35, "Alpha4"), el(38, "Alpha5"), el(17, "Q"), el(18, "R"), el(30, "PageUp"), el(31, "PageDown"),
    el(36, "End"), el(37, "LeftAlt"), el(48, "V"), el(73, "V"),
]
MOUSE_DEFAULT = [el(7, 0), el(6, 1), el(33, 2), el(69, 2), el(2, 3), el(3, 4)]
KEYBOARD_UI = [
    el(29, "P"), el(45, "Tab"), el(21, "Return"), el(20, "RightArrow"), el(20, "LeftArrow", True),
    el(23, "UpArrow"), el(23, "DownArrow", True),
]
KEYBOARD_SPACESHIP = [el(40, "Q"), el(41, "E"), el(42, "Space")]
MOUSE_SPACESHIP = [el(42, 3), el(43, 4)]
# Standard gamepad template: 0/1 left stick, 2/3 right stick, 4 A, 5 B, 7 X, 8 Y, 10 LB, 11 LT,
# 12 RB, 13 RT, 14 back, 15 start, 17/18 stick presses, 19-22 d-pad up, right, down, left.
PAD_DEFAULT = [
    el(63, 0), el(62, 1), el(65, 2), el(64, 3), el(54, 4), el(53, 5), el(49, 7), el(49, 13), el(50, 8),
    el(52, 10), el(51, 11), el(60, 12), el(66, 17), el(73, 18), el(71, 19), el(80, 20), el(80, 22, True),
    el(59, 21),
]
PAD_UI = [el(21, 4), el(24, 5), el(29, 15), el(45, 14), el(20, 0), el(23, 1)]
PAD_SPACESHIP = [el(40, 10), el(41, 12), el(42, 13), el(43, 11)]
# On-screen controls: what the touch widgets write.
CUSTOM_DEFAULT = [
    el(63, 0, axis=True, name="Move Stick X"), el(62, 1, axis=True, name="Move Stick Y"),
    el(65, 2, axis=True, name="Look Pad X"), el(64, 3, axis=True, name="Look Pad Y"),
    el(83, 4, axis=True, name="Attack Stick X"), el(54, 5, name="Jump Button"), el(52, 6, name="Jetpack Button"),
    el(50, 7, name="Kick Button"), el(51, 8, name="Ability Button"), el(53, 9, name="Use Button"),
    el(60, 10, name="Next Weapon Button"), el(59, 11, name="Transfer Button"),
    el(80, 12, name="Target Right Button"), el(80, 13, True, name="Target Left Button"),
    el(71, 14, name="Emote Button"), el(84, 15, name="Jetpack Kick Button"),
    el(55, 16, name="Weapon 1 Button"), el(56, 17, name="Weapon 2 Button"), el(57, 18, name="Weapon 3 Button"),
    el(58, 19, name="Weapon 4 Button"), el(73, 20, name="Auto Target Toggle"), el(66, 21, name="Reset Look Button"),
]
CUSTOM_SPACESHIP = [
    el(40, 30, name="Roll Left Button"), el(41, 31, name="Roll Right Button"),
    el(42, 32, name="Laser Button"), el(43, 33, name="Rockets Button"),
]
CUSTOM_UI = [el(29, 40, name="Menu Button")]

MAPS = [
    ("keyboard", DEFAULT, KEYBOARD_DEFAULT), ("keyboard", UI, KEYBOARD_UI), ("keyboard", SPACESHIP, KEYBOARD_SPACESHIP),
    ("mouse", DEFAULT, MOUSE_DEFAULT), ("mouse", SPACESHIP, MOUSE_SPACESHIP),
    ("joystick", DEFAULT, PAD_DEFAULT), ("joystick", UI, PAD_UI), ("joystick", SPACESHIP, PAD_SPACESHIP),
    ("custom", DEFAULT, CUSTOM_DEFAULT), ("custom", SPACESHIP, CUSTOM_SPACESHIP), ("custom", UI, CUSTOM_UI),
]

config = {
    "actions": [{"id": i, "name": n, "category": c, "type": t} for (i, n, c, t) in ACTIONS],
    "maps": [{"controller": ctl, "category": cat, "elements": els} for (ctl, cat, els) in MAPS],
}
with open("data/input/InputConfiguration.json", "w") as f:
    json.dump(config, f, indent=1)
    f.write("\n")
