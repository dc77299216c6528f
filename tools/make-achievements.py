#!/usr/bin/env python3
"""Writes the game's achievement definitions and their pictures.

data/achievements/GameplayAchievements.json lists every achievement with its
kind and parameters (enumerations by number); its English name and
description are appended to data/text/ui-en.tsv when missing (run
tools/text/update_sheets.py afterwards). Each picture is a 64x64 PNG badge
drawn here: a ring in the kind's colour around a glyph made from the id.
"""
import json
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[1]
DATA = ROOT / "data" / "achievements"
SHEET = ROOT / "data" / "text" / "ui-en.tsv"

# id, kind, name, description, parameters, extra fields
ACHIEVEMENTS = [
    ("firstSteps", "SimpleEventAchievement", "Who Made This?", "Click the Vornak logo on the title screen.",
     {"TargetEvent": 2}, {}),
    ("makerCurious", "SimpleEventAchievement", "Behind the Curtain", "Visit the makers of the arena.",
     {"TargetEvent": 1}, {}),
    ("cloneRepulsed", "SimpleEventAchievement", "No Entry", "Watch the garbage force field repel a clone.",
     {"TargetEvent": 3}, {"IsHidden": True}),
    ("emperorRepulsed", "SimpleEventAchievement", "Royal Rejection", "Be pushed back by the Emperor himself.",
     {"TargetEvent": 4}, {"IsHidden": True, "IsHiddenUntilChapter5Released": True}),
    ("pacifist", "BeatLevelWithoutKillingAnyone", "Pacifist", "Win a level without your team killing anyone.",
     {}, {}),
    ("beatChap1OnHard", "BeatStoryChaperOnDifficultyAchievement", "Hardened", "Finish chapter 1 on Hard.",
     {"TargetDifficulty": 1, "TriggerForMetagameProgress": 2, "LevelIDForLastMeasurement": ""}, {}),
    ("beatChap3OnInsane", "BeatStoryChaperOnDifficultyAchievement", "Centauri Crusher",
     "Destroy Alpha Centauri on Insane.",
     {"TargetDifficulty": 2, "TriggerForMetagameProgress": 5, "LevelIDForLastMeasurement": ""}, {}),
    ("beatChap5OnInsane", "BeatStoryChaperOnDifficultyAchievement", "Unbreakable",
     "Defeat the story on Insane.",
     {"TargetDifficulty": 2, "TriggerForMetagameProgress": 12, "LevelIDForLastMeasurement": ""},
     {"IsHiddenUntilChapter5Released": True}),
    ("swordsOnly", "CompleteChallengeAchievement", "Blade Purist", "Complete the Swords Only challenge.",
     {"ChallengeID": "SwordsOnly"}, {}),
    ("gauntlet", "CompleteChallengeAchievement", "Ran the Gauntlet", "Complete the Gauntlet challenge.",
     {"ChallengeID": "Gauntlet"}, {}),
    ("climbToGold", "CompleteChallengeAchievement", "Gold Climber", "Complete the Climb to Gold challenge.",
     {"ChallengeID": "ClimbToGold"}, {}),
    ("againstTheClock", "CompleteChallengeAchievement", "Beat the Clock", "Complete the Against the Clock challenge.",
     {"ChallengeID": "AgainstTheClock"}, {}),
    ("dieAfterFive", "DieInEndlessModeAchievement", "High Five", "Lose an endless run after exactly 5 won levels.",
     {"MatchesNumLevelsWon": 5}, {}),
    ("emoteReply", "EmoteResponseAchievement", "Polite Robot", "Answer another player's emote close by.",
     {"ValidEmoteIDs": ["Wave", "Cheer", "Salute", "Point"], "MaxDistance": 10.0, "MaxTime": 5.0},
     {"IsHiddenUntilMultiplayerIsAvailable": True}),
    ("warCubes", "FoundWarCubesAchievement", "Cube Hunter", "Activate a war cube in story mode.", {}, {"IsHidden": True}),
    ("everyUpgrade", "GetEveryUpgradeAchievement", "Fully Loaded", "Unlock every upgrade in one run.", {}, {}),
    ("coopKick3", "GetRepeatableUpgradeAchievement", "Team Kicker", "Raise kick power to level 3 in co-op.",
     {"TargetUpgrade": 6, "TargetLevel": 3}, {"IsHiddenUntilMultiplayerIsAvailable": True}),
    ("garbageJuggler", "HitGarbageOnGroundAchievement", "Garbage Juggler", "Strike severed pieces 5 times in a row.",
     {"NumAttackIDsToTrigger": 5, "WaitBeforeResettingAttackIDs": 3.0}, {}),
    ("cleanRoom", "KillAllGarbageBotsAchievement", "Clean Room", "Destroy the last garbage robot in the room.", {},
     {}),
    ("cloneKiller", "KillCloneAchievement", "Identity Crisis", "Destroy one of your own clones.", {}, {}),
    ("swordsman100", "KillEnemiesWithWeaponAchievement", "Hundred Cuts", "Kill 100 robots with the sword.",
     {"DamageTypes": [1], "OnlyEnemyCategory": 0, "RequireJetpacking": False}, {"TargetProgress": 100}),
    ("archer50", "KillEnemiesWithWeaponAchievement", "Sharpshooter", "Kill 50 robots with arrows.",
     {"DamageTypes": [3, 14], "OnlyEnemyCategory": 0, "RequireJetpacking": False}, {"TargetProgress": 50}),
    ("hammerSpidertrons", "KillEnemiesWithWeaponAchievement", "Bug Squasher", "Smash 10 spidertrons with a hammer.",
     {"DamageTypes": [2], "OnlyEnemyCategory": 2, "RequireJetpacking": False}, {"TargetProgress": 10}),
    ("jetpackSword", "KillEnemiesWithWeaponAchievement", "Air Knight", "Kill 10 robots with the sword while jetpacking.",
     {"DamageTypes": [1], "OnlyEnemyCategory": 0, "RequireJetpacking": True}, {"TargetProgress": 10}),
    ("midAirKill", "KillEnemyInMidAirAchievement", "Sky High", "Kill a robot while you are both in the air.",
     {"DistanceAboveGround": 2.0, "DamageTypes": [1, 2, 3, 20]}, {}),
    ("mindSpidertron", "MindTransferIntoEnemyAchievement", "Eight Legs", "Move your mind into a Spidertron 5000.",
     {"TargetType": 8}, {}),
    ("doubleKill", "OneAttackManyDeathsAchievement", "Two Birds", "Kill 2 robots with one swing.",
     {"NumDeaths": 2}, {}),
    ("tripleKill", "OneAttackManyDeathsAchievement", "Clean Sweep", "Kill 3 robots with one swing.",
     {"NumDeaths": 3}, {}),
    ("reachGold", "ReachEndlessModeTierAchievement", "Gold League", "Reach the Gold tier in endless mode.",
     {"TargetTier": 3, "IsCoopAchievement": False}, {}),
    ("reachInsanium", "ReachEndlessModeTierAchievement", "Insanium", "Reach the Insanium tier in endless mode.",
     {"TargetTier": 7, "IsCoopAchievement": False}, {}),
    ("coopDiamond", "ReachEndlessModeTierAchievement", "Diamond Duo", "Reach the Diamond tier in endless co-op.",
     {"TargetTier": 4, "IsCoopAchievement": True}, {"IsHiddenUntilMultiplayerIsAvailable": True}),
    ("secondPlace", "SecondPlaceInLastBotStandingAchievement", "So Close", "Finish second in last bot standing.", {},
     {"IsHiddenUntilMultiplayerIsAvailable": True}),
    ("lastBot", "WinLastBotStandingGame", "Last Bot Standing", "Win a game of last bot standing.", {},
     {"IsHiddenUntilMultiplayerIsAvailable": True}),
    ("oneLeg", "WinLevelWithOneLegAchievement", "Hop to It", "Win 2 levels in a row with a damaged leg.",
     {"NumLevels": 2}, {}),
]

KIND_COLOURS = {}


def colour_for(kind):
    if kind not in KIND_COLOURS:
        h = zlib.crc32(kind.encode()) & 0xFFFFFF
        KIND_COLOURS[kind] = (80 + (h & 0x7F), 80 + ((h >> 8) & 0x7F), 80 + ((h >> 16) & 0x7F))
    return KIND_COLOURS[kind]


def png(width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def badge(achievement_id, kind):
    size = 64
    ring = colour_for(kind)
    seed = zlib.crc32(achievement_id.encode())
    pixels = [0] * (size * size * 4)
    for y in range(size):
        for x in range(size):
            dx, dy = x - 31.5, y - 31.5
            d = (dx * dx + dy * dy) ** 0.5
            i = (y * size + x) * 4
            if d > 31:
                continue
            if d > 25:
                r, g, b = ring
            else:
                # a 5x5 mirrored glyph from the id's bits, on a dark face
                gx, gy = int((x - 7) / 10), int((y - 7) / 10)
                on = False
                if 0 <= gx < 5 and 0 <= gy < 5:
                    col = gx if gx < 3 else 4 - gx
                    on = (seed >> (gy * 3 + col)) & 1 == 1
                r, g, b = (235, 235, 225) if on else (30, 32, 40)
            pixels[i:i + 4] = [r, g, b, 255]
    return png(size, size, pixels)


def main():
    DATA.mkdir(parents=True, exist_ok=True)
    entries = []
    texts = []
    for achievement_id, kind, name, description, parameters, extra in ACHIEVEMENTS:
        entry = {"Kind": kind, "AchievementID": achievement_id, "Name": f"achievement_{achievement_id}_name",
                 "Description": f"achievement_{achievement_id}_description",
                 "GPGSAchievementID": f"vornak_{achievement_id}", "Image": f"achievements/{achievement_id}.png"}
        entry.update(extra)
        entry.update(parameters)
        entries.append(entry)
        texts.append((entry["Name"], name))
        texts.append((entry["Description"], description))
        (DATA / f"{achievement_id}.png").write_bytes(badge(achievement_id, kind))
    (DATA / "GameplayAchievements.json").write_text(json.dumps(entries, indent=2) + "\n", encoding="utf-8")
    sheet = SHEET.read_text(encoding="utf-8")
    known = {line.split("\t")[0] for line in sheet.split("\n") if "\t" in line}
    missing = [f"{key}\t{text}" for key, text in texts if key not in known]
    for key, text in (("Upgrade:", "Upgrade:"), ("A nice trophy!", "A nice trophy!"), ("Emote:", "Emote:"),
                      ("skinReward", "New robot: {0}"), ("???", "???")):
        if key not in known:
            missing.append(f"{key}\t{text}")
    if missing:
        if not sheet.endswith("\n"):
            sheet += "\n"
        sheet += "\n".join(missing) + "\n"
        SHEET.write_text(sheet, encoding="utf-8")


if __name__ == "__main__":
    main()
