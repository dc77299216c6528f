#!/usr/bin/env python3
"""Writes the designer values of the humanoid enemy kinds to
data/templates/Robots/Mech_<Kind>.json: each kind starts from the first
swordsman's values (data/templates/Robots/Mech_Swordsman1.json) and takes its
own kind, name, audience fields, speed and fighting preset from the table
below. Run from the repository root: python3 tools/enemies/make_enemy_templates.py
"""
import json
import os

ROBOTS = os.path.join("data", "templates", "Robots")

# kind name: (enemy kind value, shown name, spawn name, cost, min tier, max tier, max speed, AI preset)
KINDS = {
    "Swordsman2": (4, "Swordsman Mk2", "swordsman2", 150, 2, 4, 6.8, "Sword"),
    "Swordsman3": (5, "Swordsman Mk3", "swordsman3", 220, 3, 5, 7.0, "Sword"),
    "Swordsman4": (21, "Swordsman Mk4", "swordsman4", 300, 4, 6, 7.2, "Sword"),
    "Swordsman5": (25, "Swordsman Mk5", "swordsman5", 400, 5, 7, 7.4, "Sword"),
    "Bowman1": (2, "Archer", "archer", 100, 1, 3, 6.0, "Bow"),
    "Bowman2": (6, "Archer Mk2", "archer2", 150, 2, 4, 6.2, "Bow"),
    "Bowman3": (7, "Archer Mk3", "archer3", 220, 3, 5, 6.4, "Bow"),
    "Bowman4": (22, "Archer Mk4", "archer4", 300, 4, 6, 6.6, "Bow"),
    "Bowman5": (26, "Archer Mk5", "archer5", 400, 5, 7, 6.8, "Bow"),
    "Bowman2_Stationary": (15, "Sentry Archer", "", -1, 0, 0, 0.0, "StationaryBow"),
    "Bowman4_Stationary": (23, "Sentry Archer Mk4", "", -1, 0, 0, 0.0, "StationaryBow"),
    "Sprinter1": (11, "Sprinter", "sprinter", 120, 1, 4, 9.0, "Sword"),
    "Sprinter2": (12, "Sprinter Mk2", "sprinter2", 200, 3, 6, 9.5, "Sword"),
    "SprinterBowman": (13, "Sprinting Archer", "sprintarcher", 200, 3, 6, 9.0, "Bow"),
    "Hammer1": (16, "Hammer Bot", "hammer", 160, 2, 4, 5.8, "Hammer"),
    "Hammer2": (17, "Hammer Bot Mk2", "hammer2", 240, 3, 5, 6.0, "Hammer"),
    "Hammer3": (18, "Hammer Bot Mk3", "hammer3", 320, 4, 6, 6.2, "Hammer"),
    "Hammer5": (47, "Hammer Bot Mk5", "hammer5", 450, 5, 7, 6.4, "Hammer"),
    "JetpackHammer": (19, "Jetpack Hammer Bot", "jetpackhammer", 350, 4, 7, 6.2, "Jetpack"),
    "Spear1": (34, "Spear Bot", "spear", 140, 2, 4, 6.6, "Spear"),
    "Spear2": (35, "Spear Bot Mk2", "spear2", 210, 3, 5, 6.8, "Spear"),
    "Spear3": (36, "Spear Bot Mk3", "spear3", 290, 4, 6, 7.0, "Spear"),
    "Spear4": (37, "Spear Bot Mk4", "spear4", 370, 5, 7, 7.2, "Spear"),
    "Spear5": (48, "Spear Bot Mk5", "spear5", 450, 6, 7, 7.4, "Spear"),
    "JetpackSpear1": (38, "Jetpack Spear Bot", "jetpackspear", 330, 4, 7, 6.8, "Jetpack"),
    "JetpackSpear2": (39, "Jetpack Spear Bot Mk2", "jetpackspear2", 420, 5, 7, 7.0, "Jetpack"),
    "KickBot": (24, "Kick Bot", "kickbot", 120, 1, 4, 7.0, "Sword"),
    "KickBot2": (50, "Kick Bot Mk2", "kickbot2", 200, 3, 6, 7.4, "Sword"),
    "BusinessSword": (28, "Business Swordsman", "", -1, 0, 0, 6.8, "Sword"),
    "BusinessHammer": (30, "Business Hammer Bot", "", -1, 0, 0, 6.0, "Hammer"),
    "BusinessJetpack": (32, "Business Jetpack Bot", "", -1, 0, 0, 6.8, "Jetpack"),
    "ArmorBot": (29, "Armour Bot", "", -1, 0, 0, 5.5, "Hammer"),
    "CheerBot": (33, "Cheer Bot", "", -1, 0, 0, 6.0, "Sword"),
    "FleetOverseer": (31, "Fleet Overseer", "", -1, 0, 0, 6.0, "Sword"),
    "FleetCaptain": (45, "Fleet Captain", "", -1, 0, 0, 7.0, "Sword"),
    "FleetCaptain2": (68, "Fleet Captain II", "", -1, 0, 0, 7.0, "Hammer"),
    "FleetCaptain3": (69, "Fleet Captain III", "", -1, 0, 0, 7.2, "Spear"),
    "FleetCaptain4": (70, "Fleet Captain IV", "", -1, 0, 0, 7.2, "Bow"),
    "FleetCaptain5": (71, "Fleet Captain V", "", -1, 0, 0, 7.4, "Jetpack"),
    "FleetCaptain6": (72, "Fleet Captain VI", "", -1, 0, 0, 7.4, "Sword"),
    "PlayerDummy": (46, "Training Dummy", "", -1, 0, 0, 0.0, "StationaryBow"),
    "Zombie1": (73, "Scrap Walker", "", -1, 0, 0, 4.0, "Sword"),
    "Zombie2": (74, "Scrap Walker Mk2", "", -1, 0, 0, 4.5, "Sword"),
    "Zombie3": (75, "Scrap Walker Mk3", "", -1, 0, 0, 5.0, "Hammer"),
    "Zombie4": (76, "Scrap Walker Mk4", "", -1, 0, 0, 5.5, "Spear"),
}


def main():
    with open(os.path.join(ROBOTS, "Mech_Swordsman1.json")) as f:
        base = json.load(f)
    for kind, (value, name, spawn, cost, low, high, speed, preset) in KINDS.items():
        values = dict(base)
        values.update({
            "CharacterType": value,
            "CharacterName": name,
            "SpawnID": spawn,
            "SpawnCost": cost,
            "MinTwitchAutoSpawnTier": low,
            "MaxTwitchAutoSpawnTier": high,
            "MaxSpeed": speed,
            "AIPreset": preset,
        })
        with open(os.path.join(ROBOTS, "Mech_" + kind + ".json"), "w") as f:
            json.dump(values, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
