#!/usr/bin/env python3
"""Writes the two default touch layouts, data/input/touch/MobilePhoneUILayout.json
and data/input/touch/MobileTabletUILayout.json, from where
data/ui/touch_controls.json places the controls. Phones take those places as
they are; on a tablet the hands rest further in from the edges, so every
control moves a quarter of the way towards the middle of its side and the
bottom-row controls come up a little. Run from the repository root after
moving controls in data/ui/touch_controls.json."""
import json

# Layout record key -> the control's path in data/ui/touch_controls.json.
CONTROLS = [
    ("MovementJoystickAnchoredPos", "RobotControls/MovementJoystick"),
    ("WeaponsBarAnchoredPos", "RobotControls/WeaponsBar"),
    ("AttackButtonAnchoredPos", "RobotControls/AttackButton"),
    ("JumpButtonAnchoredPos", "RobotControls/JumpButton"),
    ("JetpackButtonAnchoredPos", "RobotControls/JetpackButton"),
    ("JetpackKickButtonAnchoredPos", "RobotControls/JetpackKickButton"),
    ("SecondaryAttackButtonAnchoredPos", "RobotControls/SecondaryAttackButton"),
    ("SpecialAttackButtonAnchoredPos", "RobotControls/SpecialAttackButton"),
    ("TransferButtonAnchoredPos", "RobotControls/TransferButton"),
    ("EmoteButtonAnchoredPos", "RobotControls/EmoteButtonParent"),
    ("AutotargetButtonAnchoredPos", "RobotControls/AutotargetButton"),
    ("SpaceshipFlightJoystickAnchoredPos", "SpaceshipControls/SpaceshipFlightJoystick"),
    ("ThrustersButtonAnchoredPos", "SpaceshipControls/ThrustersButton"),
    ("LasersButtonAnchoredPos", "SpaceshipControls/LasersButton"),
    ("MissilesButtonAnchoredPos", "SpaceshipControls/MissilesButton"),
    ("BarrelRollLeftButtonAnchoredPos", "SpaceshipControls/BarrelRollLeftButton"),
    ("BarrelRollRightButtonAnchoredPos", "SpaceshipControls/BarrelRollRightButton"),
]
TABLET_INWARD = 1.25  # anchored offsets from the screen edge grow by this much
TABLET_RAISE = 30.0   # canvas units the bottom row comes up


def layout(elements, tablet):
    record = {"Version": 2}
    for key, path in CONTROLS:
        x, y = elements[path]["anchoredPosition"]
        if tablet:
            x, y = x * TABLET_INWARD, y * TABLET_INWARD
            if elements[path]["anchorMin"][1] == 0:
                y += TABLET_RAISE
        record[key] = {"x": round(x, 1), "y": round(y, 1)}
    return record


def main():
    elements = json.load(open("data/ui/touch_controls.json", encoding="utf-8"))["elements"]
    for name, tablet in (("MobilePhoneUILayout", False), ("MobileTabletUILayout", True)):
        with open(f"data/input/touch/{name}.json", "w", encoding="utf-8") as out:
            json.dump(layout(elements, tablet), out, indent=2)
            out.write("\n")


if __name__ == "__main__":
    main()
