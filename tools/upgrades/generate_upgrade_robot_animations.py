#!/usr/bin/env python3
"""Writes the upgrade robot's animation content into data/animation/: its
clips ("UpgradeRobot_...") and the animator controller "UpgradeRobot" that
plays them.

The animator sits on the robot's model (the station's "Model" child) and
drives "Spine/ArmR" (the arm whose hand holds the player) and "Spine/Head".
States: "Idle" and "Beckon" (bool "HasUpgrades"), "GrabPlayer" (bool
"GrabPlayer": lift the player into the hand, then move the camera),
"Holding" (until "GrabPlayer" goes off), and the three finishes the station
plays by name: "PerformUpgrade" (weld, then set the player down),
"MakeClone" (build a clone, then set him down) and "PerformRepair" (make a
repair clone, burn the held robot, drop him, switch to the clone's camera,
announce). Clips call the upgrade robot animator's events by name.

Output is deterministic: rerunning changes nothing.

    python3 tools/upgrades/generate_upgrade_robot_animations.py [--out data/animation]
"""
import argparse
import json
import os

ARM = "Spine/ArmR"
HEAD = "Spine/Head"


def r(value):
    return round(value, 4)


class Clip:
    def __init__(self, name, length, loop=False):
        self.name = name
        self.length = length
        self.loop = loop
        self.curves = []
        self.events = []

    def euler(self, path, axis, keys):
        self.curves.append({"path": path, "property": "localEulerAngles." + axis,
                            "keys": [[r(t), r(v)] for t, v in keys]})
        return self

    def event(self, time, function):
        self.events.append({"time": r(time), "function": function})
        return self

    def json(self):
        return {"name": self.name, "length": r(self.length), "loop": self.loop,
                "curves": self.curves, "events": sorted(self.events, key=lambda e: e["time"])}


def clips():
    out = []
    out.append(Clip("UpgradeRobot_Idle", 2.0, loop=True)
               .euler(HEAD, "y", [(0, -8), (1.0, 8), (2.0, -8)]))
    out.append(Clip("UpgradeRobot_Beckon", 1.2, loop=True)
               .euler(ARM, "x", [(0, -20), (0.6, -55), (1.2, -20)])
               .euler(HEAD, "x", [(0, 0), (0.6, 6), (1.2, 0)]))
    # Reach down, close the hand, lift; the camera flies in once he is up.
    out.append(Clip("UpgradeRobot_GrabPlayer", 1.4)
               .euler(ARM, "x", [(0, 0), (0.5, 60), (0.8, 60), (1.4, -35)])
               .event(1.2, "ReparentPlayerCamera"))
    out.append(Clip("UpgradeRobot_Holding", 2.0, loop=True)
               .euler(ARM, "x", [(0, -35), (1.0, -38), (2.0, -35)]))
    # The other hand welds; the holding arm lowers and lets go.
    out.append(Clip("UpgradeRobot_PerformUpgrade", 2.6)
               .euler(ARM, "x", [(0, -35), (1.8, -35), (2.3, 40), (2.6, 0)])
               .euler(HEAD, "x", [(0, 0), (0.3, 15), (1.7, 15), (2.0, 0)])
               .event(0.3, "StartWelding")
               .event(1.7, "StopWelding")
               .event(2.3, "ReleasePlayerAfterUpgrade"))
    out.append(Clip("UpgradeRobot_MakeClone", 2.4)
               .euler(ARM, "x", [(0, -35), (1.6, -35), (2.1, 40), (2.4, 0)])
               .euler(HEAD, "y", [(0, 0), (0.5, 40), (1.4, 40), (1.8, 0)])
               .event(2.1, "ReleasePlayerAfterClone"))
    # The repair clone walks in while the held robot burns.
    out.append(Clip("UpgradeRobot_PerformRepair", 4.0)
               .euler(ARM, "x", [(0, -35), (2.4, -35), (2.7, 50), (4.0, 0)])
               .euler(HEAD, "x", [(0, 0), (1.0, 20), (2.4, 20), (3.0, 0)])
               .event(0.2, "RepairCreateRepairClone")
               .event(0.8, "RepairStartFlameKilling")
               .event(2.2, "StopFlameKilling")
               .event(2.7, "RepairDropAndKillPlayer")
               .event(3.0, "RepairCreateAndSwitchToCloneCamera")
               .event(3.8, "RepairSayRepairCompleted"))
    return out


def controller():
    back_to_idle = [{"to": "Idle", "exitTime": 1.0, "duration": 0.1}]
    grab = {"to": "GrabPlayer", "fixedDuration": 0.15, "conditions": [{"parameter": "GrabPlayer", "mode": "if"}]}
    return {
        "parameters": [{"name": "GrabPlayer", "type": "bool"}, {"name": "HasUpgrades", "type": "bool"}],
        "layers": [{
            "name": "Base Layer",
            "defaultState": "Idle",
            "states": [
                {"name": "Idle", "clip": "UpgradeRobot_Idle",
                 "transitions": [grab, {"to": "Beckon", "fixedDuration": 0.3,
                                        "conditions": [{"parameter": "HasUpgrades", "mode": "if"}]}]},
                {"name": "Beckon", "clip": "UpgradeRobot_Beckon",
                 "transitions": [grab, {"to": "Idle", "fixedDuration": 0.3,
                                        "conditions": [{"parameter": "HasUpgrades", "mode": "ifNot"}]}]},
                {"name": "GrabPlayer", "clip": "UpgradeRobot_GrabPlayer",
                 "transitions": [{"to": "Holding", "exitTime": 1.0, "duration": 0.05}]},
                {"name": "Holding", "clip": "UpgradeRobot_Holding",
                 "transitions": [{"to": "Idle", "fixedDuration": 0.3,
                                  "conditions": [{"parameter": "GrabPlayer", "mode": "ifNot"}]}]},
                {"name": "PerformUpgrade", "clip": "UpgradeRobot_PerformUpgrade", "transitions": back_to_idle},
                {"name": "MakeClone", "clip": "UpgradeRobot_MakeClone", "transitions": back_to_idle},
                {"name": "PerformRepair", "clip": "UpgradeRobot_PerformRepair", "transitions": back_to_idle},
            ],
        }],
    }


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "data", "animation"))
    args = parser.parse_args()
    for clip in clips():
        write(os.path.join(args.out, "clips", clip.name + ".json"), clip.json())
    write(os.path.join(args.out, "controllers", "UpgradeRobot.json"), controller())


if __name__ == "__main__":
    main()
