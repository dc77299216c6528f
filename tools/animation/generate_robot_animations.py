#!/usr/bin/env python3
"""Writes the humanoid robot's animation content into data/animation/: the
upper-body clips ("MechUpper_..."), the legs clips ("MechLegs_..."), the
camera-rig clips ("MechCamera_...") and the animator controllers that play
them (upper body: default, hammer, spear, dual sword-and-hammer, claws, the
crawling sets and the multiplayer sets; legs; camera rig).

Clips are a few keys on the bones of the humanoid model (see
data/models/HumanoidRobot.json): the upper animator sits on the model's root
and drives "Hips/Spine/Torso/..."; the legs animator sits on
"Hips/Spine/Legs" and drives "LegR" and "LegL"; the camera animator sits on
the camera holder and drives "CameraParent". Clips carry the events the
robot model relays: a strike starts its swing and then finishes its cut, a
kick switches its probe on and then off, a run puts its feet down.

Output is deterministic: rerunning changes nothing.

    python3 tools/animation/generate_robot_animations.py [--out data/animation]
"""
import argparse
import json
import os

TORSO = "Hips/Spine/Torso"
SPINE = "Hips/Spine"
ARM_R = TORSO + "/ArmR"
ARM_L = TORSO + "/ArmL"
HEAD = TORSO + "/Head"
HIPS = "Hips"


def r(value):
    return round(value, 4)


class Clip:
    def __init__(self, name, length, loop=False):
        # The file's name; the clip's own name (what durations are cached
        # under) is the same unless a set renames it.
        self.name = name
        self.clip_name = name
        self.length = length
        self.loop = loop
        self.curves = []
        self.events = []

    def euler(self, path, axis, keys):
        self.curves.append({"path": path, "property": "localEulerAngles." + axis,
                            "keys": [[r(t), r(v)] for t, v in keys]})
        return self

    def position(self, path, axis, keys):
        self.curves.append({"path": path, "property": "localPosition." + axis,
                            "keys": [[r(t), r(v)] for t, v in keys]})
        return self

    def event(self, time, function):
        self.events.append({"time": r(time), "function": function})
        return self

    def json(self):
        out = {"name": self.clip_name, "length": r(self.length), "loop": self.loop, "curves": self.curves}
        if self.events:
            out["events"] = sorted(self.events, key=lambda e: e["time"])
        return out


# ---- emotes ------------------------------------------------------------------
# The emote table (data/templates/EmoteManager.json) names the emotes; each has
# an upper-body clip "MechUpper_Emote_<id>" and, when it moves the legs, a legs
# clip "MechLegs_Emote_<id>". Emotes the table holds and this list lacks get a
# still pose.

EMOTE_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "templates",
                           "EmoteManager.json")

EMOTE_UPPER = {
    "Wave": (1.6, [("ARM_L", "z", [(0, 0), (0.3, -150), (0.6, -120), (0.9, -150), (1.2, -120), (1.6, 0)])]),
    "Cheer": (1.4, [("ARM_L", "z", [(0, 0), (0.3, -160), (1.1, -160), (1.4, 0)]),
                    ("ARM_R", "z", [(0, 0), (0.3, 160), (1.1, 160), (1.4, 0)])]),
    "Salute": (1.5, [("ARM_R", "x", [(0, -20), (0.3, -120), (1.2, -120), (1.5, -20)]),
                     ("ARM_R", "z", [(0, 0), (0.3, 40), (1.2, 40), (1.5, 0)])]),
    "Shrug": (1.2, [("ARM_L", "z", [(0, 0), (0.3, -40), (0.9, -40), (1.2, 0)]),
                    ("ARM_R", "z", [(0, 0), (0.3, 40), (0.9, 40), (1.2, 0)]),
                    ("HEAD", "z", [(0, 0), (0.3, 12), (0.9, 12), (1.2, 0)])]),
    "Point": (1.3, [("ARM_R", "x", [(0, -20), (0.3, -90), (1.0, -90), (1.3, -20)])]),
    "Bowing": (1.6, [("TORSO", "x", [(0, 0), (0.5, 45), (1.1, 45), (1.6, 0)])]),
    "Dance": (2.0, [("TORSO", "z", [(0, 0), (0.5, 15), (1.0, -15), (1.5, 15), (2.0, 0)]),
                    ("ARM_L", "z", [(0, 0), (0.5, -90), (1.0, -30), (1.5, -90), (2.0, 0)]),
                    ("ARM_R", "z", [(0, 0), (0.5, 30), (1.0, 90), (1.5, 30), (2.0, 0)])]),
    "Sit": (2.5, [("TORSO", "x", [(0, 0), (0.5, 10), (2.5, 10)])]),
    "Taunt": (1.8, [("ARM_R", "x", [(0, -20), (0.4, -80), (0.6, -60), (0.8, -80), (1.0, -60), (1.8, -20)])]),
    "Crown": (1.8, [("ARM_L", "z", [(0, 0), (0.4, -170), (1.4, -170), (1.8, 0)]),
                    ("ARM_R", "z", [(0, 0), (0.4, 170), (1.4, 170), (1.8, 0)]),
                    ("HEAD", "x", [(0, 0), (0.4, -10), (1.4, -10), (1.8, 0)])]),
}

EMOTE_LEGS = {
    "Bowing": (1.6, [("LEG_R", "x", [(0, 0), (0.5, -20), (1.1, -20), (1.6, 0)])]),
    "Dance": (2.0, [("LEG_R", "x", [(0, 0), (0.5, -40), (1.0, 0), (2.0, 0)]),
                    ("LEG_L", "x", [(0, 0), (1.0, 0), (1.5, -40), (2.0, 0)])]),
    "Sit": (2.5, [("LEG_R", "x", [(0, 0), (0.5, -90), (2.5, -90)]), ("LEG_L", "x", [(0, 0), (0.5, -90), (2.5, -90)])]),
    "Taunt": (1.8, [("LEG_R", "x", [(0, 0), (0.4, -30), (0.8, 0), (1.8, 0)])]),
}


def emote_table():
    with open(EMOTE_TABLE) as table:
        return [e for e in json.load(table)["Emotes"] if e.get("EmoteID")]


def emote_clip(prefix, emote_id, moves):
    length, keys = moves.get(emote_id, (1.0, []))
    bones = {"ARM_L": ARM_L, "ARM_R": ARM_R, "HEAD": HEAD, "TORSO": TORSO, "LEG_R": "LegR", "LEG_L": "LegL"}
    if not keys:
        keys = [("TORSO" if prefix == "MechUpper_" else "LEG_R", "x", [(0, 0), (length, 0)])]
    return pose(prefix + "Emote_" + emote_id, length, [(bones[b], axis, values) for b, axis, values in keys])


def emote_upper_clips():
    return [emote_clip("MechUpper_", e["EmoteID"], EMOTE_UPPER) for e in emote_table()]


def emote_legs_clips():
    return [emote_clip("MechLegs_", e["EmoteID"], EMOTE_LEGS) for e in emote_table() if e.get("HasLegsAnimation")]


# ---- upper body --------------------------------------------------------------

def upper_idle(name, arm_lift=-15.0, length=2.0):
    # A slow breath: the torso rises and falls, the sword arm rests forward.
    c = Clip(name, length, loop=True)
    c.euler(TORSO, "x", [(0, 0), (length / 2, 2.0), (length, 0)])
    c.euler(ARM_R, "x", [(0, arm_lift), (length / 2, arm_lift - 4), (length, arm_lift)])
    c.euler(ARM_L, "x", [(0, -8), (length / 2, -10), (length, -8)])
    return c


def strike(name, side, length, swing_start, cut_end, heavy=False, arm="R", hook="OnSwordSwingStarted",
           extra_events=()):
    """A blade swing: wind up, sweep across, recover. `side` is the way the
    blade travels: "Right" sweeps from the robot's left to its right."""
    c = Clip(name, length)
    arm_path = ARM_R if arm == "R" else ARM_L
    reach = 1.4 if heavy else 1.0
    if side in ("Right", "Left"):
        # A level slash: the arm held out to the side and a little down, the
        # blade flat, swept across at the height of an opponent's upper arm
        # (a chop comes down along a hanging arm and only splits it).
        start, end = (70.0, -70.0) if side == "Right" else (-70.0, 70.0)
        out = 70.0 if arm == "R" else -70.0
        c.euler(arm_path, "x", [(0, -20), (swing_start, 0), (cut_end, 0), (length, -20)])
        c.euler(arm_path, "z", [(0, 0), (swing_start, out), (cut_end, out), (length, 0)])
        c.euler(arm_path, "y", [(0, 0), (swing_start, start * reach), (cut_end, end * reach), (length, 0)])
        c.euler(TORSO, "y", [(0, 0), (swing_start, start * 0.35), (cut_end, end * 0.35), (length, 0)])
    elif side == "Forward":
        c.euler(arm_path, "x", [(0, -20), (swing_start, -170 * reach), (cut_end, -40), (length, -20)])
        c.euler(TORSO, "x", [(0, 0), (swing_start, -10), (cut_end, 15 * reach), (length, 0)])
    elif side == "Back":
        c.euler(arm_path, "y", [(0, 0), (swing_start, -120), (cut_end, 120), (length, 0)])
        c.euler(TORSO, "y", [(0, 0), (swing_start, -90), (cut_end, 180), (length, 360)])
    elif side == "AirCleave":
        c.euler(arm_path, "x", [(0, -20), (swing_start, -190), (cut_end, 10), (length, -20)])
        c.euler(TORSO, "x", [(0, 0), (cut_end, 25), (length, 0)])
    c.event(swing_start, hook).event(cut_end, "OnSwordCutFinished")
    for time, function in extra_events:
        c.event(time, function)
    return c


def pose(name, length, keys, loop=False, events=()):
    c = Clip(name, length, loop)
    for path, axis, values in keys:
        c.euler(path, axis, values)
    for time, function in events:
        c.event(time, function)
    return c


def upper_clips(suffix="", weapon="Sword"):
    """The clips of one upper-body set; strike clips carry the suffix of the set."""
    clips = []
    heavy_extra = ()
    if weapon == "Hammer":
        heavy_extra = ((0.55, "CreateSpikeWave"),)
    for side in ("Right", "Left", "Forward"):
        clips.append(strike("MechUpper_Strike%s%s" % (side, suffix), side, 0.7, 0.18, 0.45))
        extra = heavy_extra + (((0.3, "OnHeavyAttackExtraDash"),) if side == "Forward" else ())
        clips.append(strike("MechUpper_Strike%s_Heavy%s" % (side, suffix), side, 1.0, 0.3, 0.65, heavy=True,
                            extra_events=extra))
        clips.append(strike("MechUpper_StrikeCharge%s%s" % (side, suffix), side, 0.6, 0.12, 0.42))
    clips.append(strike("MechUpper_StrikeBack" + suffix, "Back", 0.9, 0.2, 0.6))
    clips.append(strike("MechUpper_StrikeAirCleave" + suffix, "AirCleave", 1.1, 0.45, 0.8,
                        extra_events=((0.35, "OnAirCleaveIntroFinished"),)))
    return clips


def shared_upper_clips():
    """Upper-body clips every set shares (blocks, reactions, bow, grenades, poses)."""
    c = []
    c.append(upper_idle("MechUpper_Idle_Sword"))
    c.append(pose("MechUpper_ReadyStrike", 0.4, [(ARM_R, "x", [(0, -20), (0.4, -100)]), (TORSO, "y", [(0, 0), (0.4, 25)])]))
    for name, y, x in (("BlockLeft", 50, -70), ("BlockRight", -50, -70), ("BlockUpLeft", 30, -140),
                       ("BlockUpRight", -30, -140)):
        c.append(pose("MechUpper_" + name, 0.5, [(ARM_R, "x", [(0, -20), (0.15, x), (0.5, -20)]),
                                                 (ARM_R, "y", [(0, 0), (0.15, y), (0.5, 0)])]))
    for name, y in (("KnockAwaySwordLeft", 80), ("KnockAwaySwordRight", -80)):
        c.append(pose("MechUpper_" + name, 0.8, [(ARM_R, "y", [(0, 0), (0.2, y), (0.8, 0)]),
                                                 (TORSO, "y", [(0, 0), (0.2, y * 0.4), (0.8, 0)])]))
    c.append(pose("MechUpper_BounceSword", 0.4, [(ARM_R, "x", [(0, -85), (0.1, -30), (0.4, -20)])]))
    for name, path, axis, v in (("HitReactionForwards", TORSO, "x", 20), ("HitReactionBackwards", TORSO, "x", -20),
                                ("HitReactionLeft", TORSO, "z", 20), ("HitReactionRight", TORSO, "z", -20)):
        c.append(pose("MechUpper_" + name, 0.5, [(path, axis, [(0, 0), (0.1, v), (0.5, 0)])]))
    c.append(pose("MechUpper_DroppedBow_SwitchToSword", 0.8, [(ARM_L, "x", [(0, -60), (0.3, 0)]),
                                                              (ARM_R, "x", [(0, 0), (0.8, -20)])]))
    c.append(pose("MechUpper_AimGrenade", 0.5, [(ARM_R, "x", [(0, -20), (0.5, -160)])], loop=True))
    c.append(pose("MechUpper_ThrowGrenade", 0.5, [(ARM_R, "x", [(0, -160), (0.2, -60), (0.5, -20)])]))
    c.append(pose("MechUpper_Bow_DrawBack", 0.6, [(ARM_L, "x", [(0, -10), (0.3, -90)]),
                                                  (ARM_R, "x", [(0, -10), (0.6, -90)]),
                                                  (ARM_R, "y", [(0, 0), (0.6, 40)])]))
    c.append(pose("MechUpper_Bow_Release", 0.4, [(ARM_R, "y", [(0, 40), (0.1, 60), (0.4, 0)])]))
    c.append(pose("MechUpper_ShieldBash", 0.7, [(ARM_L, "x", [(0, -60), (0.2, -90), (0.5, -60)]),
                                                (TORSO, "y", [(0, 0), (0.2, -20), (0.7, 0)])],
                  events=((0.15, "EnableShieldBashKickProbe"), (0.45, "DisableShieldBashKickProbe"))))
    c.append(pose("MechUpper_KickJetpackSideLeftBlockArrows", 0.8, [(ARM_R, "y", [(0, 0), (0.3, 90), (0.8, 0)])]))
    c.append(pose("MechUpper_GrabbedForUpgrade", 1.0, [(ARM_R, "z", [(0, 0), (1.0, 60)]),
                                                       (ARM_L, "z", [(0, 0), (1.0, -60)])], loop=True))
    c.append(pose("MechUpper_Stunned_Upright", 1.0, [(HEAD, "z", [(0, -10), (0.5, 10), (1.0, -10)])], loop=True))
    c.append(pose("MechUpper_Idle_Dangling", 1.2, [(ARM_R, "z", [(0, 20), (0.6, 30), (1.2, 20)]),
                                                   (ARM_L, "z", [(0, -20), (0.6, -30), (1.2, -20)])], loop=True))
    c.append(pose("MechUpper_FallDown_Intro", 0.5, [(TORSO, "x", [(0, 0), (0.5, -30)])]))
    # A kick: the arms swing against the kicking leg for balance, the sword or bow held clear.
    for name, z in (("KickSideLeft", 25), ("KickSideRight", -25), ("KickJetpackSideLeft", 25)):
        for held in (("_Sword", "_Bow") if name != "KickJetpackSideLeft" else ("_Sword",)):
            c.append(pose("MechUpper_" + name + held, 0.7, [(TORSO, "z", [(0, 0), (0.2, z), (0.45, z), (0.7, 0)]),
                                                           (ARM_L, "z", [(0, -8), (0.2, -8 - z), (0.7, -8)])]))
    # Lying after a kick and getting up: the torso rises from the floor.
    for name, z in (("Fallen_HitReaction", 0), ("Fallen_RollUp", 0), ("Fallen_RollBack", 0), ("Fallen_RollLeft", 30),
                    ("Fallen_RollRight", -30)):
        c.append(pose("MechUpper_" + name, 0.8, [(TORSO, "x", [(0, -60), (0.4, -25), (0.8, 0)]),
                                                 (TORSO, "z", [(0, z), (0.8, 0)])]))
    c.extend(emote_upper_clips())
    # The channelled abilities: a wind-up, then a pose held while the ability's flag is on.
    for intro, hold, length, moves in ABILITY_UPPER_POSES:
        c.append(pose("MechUpper_" + intro, length, [(path, axis, [(0, 0), (length, v)]) for path, axis, v in moves]))
        c.append(pose("MechUpper_" + hold, 1.0, [(path, axis, [(0, v), (1.0, v)]) for path, axis, v in moves],
                      loop=True))
    c.append(pose("MechUpper_Victory", 1.5, [(ARM_R, "x", [(0, -20), (0.5, -170), (1.5, -170)])]))
    c.append(pose("MechUpper_Constructing", 1.0, [(TORSO, "y", [(0, 0), (1.0, 0)])], loop=True,
                  events=((0.2, "PlayWeldingSound"), (0.5, "EngageBussinessFlamethrowers"))))
    return c


def dual_clips(crawling):
    """Sword in the right hand, hammer in the left; crawling robots drag themselves."""
    sfx = "_Crawling" if crawling else ""
    clips = []
    for side in ("Right", "Left", "Forward"):
        clips.append(strike("MechUpper_Dual_Strike%s%s" % (side, sfx), side, 0.8, 0.2, 0.5,
                            hook="OnDualWieldingSwingStarted"))
        clips.append(strike("MechUpper_Dual_Strike%s_Heavy%s" % (side, sfx), side, 1.1, 0.3, 0.7, heavy=True,
                            hook="OnDualWieldingSwingStarted",
                            extra_events=((0.4, "OnSecondaryWeaponSwingStarted"),)))
    # The slam of both weapons fells everyone near, the slammer too.
    clips.append(strike("MechUpper_Dual_StrikeBack" + sfx, "Forward", 1.2, 0.35, 0.75, heavy=True,
                        hook="OnDualWieldingSwingStarted", extra_events=((0.7, "SpawnDualWieldingSlamShockwave"),)))
    if crawling:
        clips.append(pose("MechUpper_Dual_Crawl", 1.0, [(ARM_R, "x", [(0, -60), (0.5, -120), (1.0, -60)]),
                                                        (ARM_L, "x", [(0, -120), (0.5, -60), (1.0, -120)])],
                          loop=True))
    return clips


def claw_clips(crawling):
    sfx = "_Crawling" if crawling else ""
    clips = []
    for side, arm in (("Right", "R"), ("Left", "L"), ("Forward", "R")):
        clips.append(strike("MechUpper_Claw_Strike%s%s" % (side, sfx), side, 0.6, 0.15, 0.4, arm=arm))
        clips.append(strike("MechUpper_Claw_Strike%s_Heavy%s" % (side, sfx), side, 0.9, 0.25, 0.6, heavy=True,
                            arm=arm, extra_events=((0.5, "OnSecondaryWeaponSwingStarted"),)))
    clips.append(strike("MechUpper_Claw_StrikeBack" + sfx, "Back", 0.9, 0.2, 0.6))
    if crawling:
        clips.append(pose("MechUpper_Claw_Crawl", 0.9, [(ARM_R, "x", [(0, -40), (0.45, -140), (0.9, -40)]),
                                                        (ARM_L, "x", [(0, -140), (0.45, -40), (0.9, -140)])],
                          loop=True, events=((0.4, "OnClawCrawlingDragJumpImpulse"),)))
    return clips


# (wind-up state, held state, wind-up seconds, joint angles held, the flag that holds the pose):
# the laser leans back and opens the chest, the flame breath leans the head forward, the summon
# raises both arms.
ABILITY_UPPER_POSES = [
    ("Fire_Laser_Intro", "Fire_Laser", 0.4, [(TORSO, "x", -15), (ARM_R, "z", 35), (ARM_L, "z", -35)]),
    ("BreatheFire_Windup", "BreatheFire", 0.3, [(HEAD, "x", 20), (TORSO, "x", 10)]),
    ("SummonAlly_Windup", "SummonAlly", 0.5, [(ARM_R, "x", -150), (ARM_L, "x", -150)]),
]
ABILITY_FLAGS = {"Fire_Laser": "IsFiringLaser", "BreatheFire": "IsBreathingFlames", "SummonAlly": "IsSummoningAlly"}

UPPER_PARAMETERS = [
    ("CycleOffset", "float"), ("AttackDirection", "float"), ("AttackSpeed", "float", 1),
    ("IsHeavyAttack", "bool"), ("StrikeLeft", "bool"), ("StrikeRight", "bool"), ("StrikeAirCleave", "bool"),
    ("IsJetpackSwingEnabled", "bool"), ("BounceSword", "bool"), ("HasBow", "bool"), ("HasHammer", "bool"),
    ("HasSword", "bool"), ("HasSpear", "bool"), ("HasShield", "bool"), ("HasDualWielding", "bool"),
    ("HasClaws", "bool"), ("HasJetPack", "bool"), ("HasNockedArrow", "bool"), ("HasDamagedLeftArm", "bool"),
    ("HasDamagedRightArm", "bool"), ("IsCrawling", "bool"), ("IsDangling", "bool"), ("IsFalling", "bool"),
    ("IsStunned", "bool"), ("IsGrabbedForUpgrade", "bool"), ("IsJetPackEngaged", "bool"), ("IsMindSpace", "bool"),
    ("IsMoving", "bool"), ("IsJumping", "bool"), ("HammerIdleRight", "float"), ("BowDrawMultiplier", "float", 1),
    ("UnbalancedRecoverSpeed", "float", 1), ("IsFiringLaser", "bool"), ("IsBreathingFlames", "bool"),
    ("IsSummoningAlly", "bool"),
]

LEGS_PARAMETERS = [
    ("AttackSpeed", "float", 1), ("IsMoving", "bool"), ("IsMovingBack", "bool"), ("RunSpeed", "float", 1),
    ("IsJumping", "bool"), ("IsFalling", "bool"), ("IsStunned", "bool"), ("IsRiding", "bool"),
    ("IsOneLeggedRight", "bool"), ("IsOneLeggedLeft", "bool"), ("IsGrabbedForUpgrade", "bool"),
    ("IsJetPackEngaged", "bool"), ("IsCrawling", "bool"), ("CycleOffset", "float"), ("IsFiringLaser", "bool"),
]

CAMERA_PARAMETERS = [
    ("HasBow", "bool"), ("HasSpear", "bool"), ("HasNockedArrow", "bool"), ("HasJetPack", "bool"),
    ("UpgradingInMultiplayer", "bool"), ("IsSlowMoAiming", "bool"),
]


def parameters(table):
    out = []
    for entry in table:
        p = {"name": entry[0], "type": entry[1]}
        if len(entry) > 2:
            p["default"] = entry[2]
        out.append(p)
    return out


def state(name, clip, back_to=None, speed_parameter=None, loop_state=False, cycle_offset=None, exit_time=0.95,
          fade=0.1):
    s = {"name": name, "clip": clip}
    if speed_parameter:
        s["speedParameter"] = speed_parameter
    if cycle_offset:
        s["cycleOffsetParameter"] = cycle_offset
    if back_to and not loop_state:
        s["transitions"] = [{"to": back_to, "exitTime": exit_time, "fixedDuration": fade}]
    return s


def upper_controller(name, strike_clips, shared, idle="Idle_Sword"):
    """A set: every state named after the clip it plays (without prefix and
    set suffix); one-shot states go back to the idle."""
    import re
    states = []
    seen = set()

    def add(state_name, clip_name, looping):
        if state_name in seen:
            return
        seen.add(state_name)
        is_strike = state_name.startswith("Strike")
        states.append(state(state_name, clip_name, back_to=idle, loop_state=looping,
                            speed_parameter="AttackSpeed" if is_strike else None,
                            cycle_offset="CycleOffset" if state_name == idle else None))

    for clip in strike_clips + shared:
        base = clip.name[len("MechUpper_"):]
        renamed = re.match(r"^(Dual_|Claw_)", base) is not None
        base = re.sub(r"^(Dual_|Claw_)", "", base)
        for suffix in ("_Multiplayer", "_Hammer", "_Spear", "_Crawling"):
            if base.endswith(suffix):
                base = base[: -len(suffix)]
        if renamed or clip.name.endswith("_Crawling"):
            # The set's own clip answers to the state's name when its length is looked up.
            clip.clip_name = "MechUpper_" + base
        add(base, clip.name, clip.loop)
    # An ability's wind-up leads into its held pose, which lasts while the ability's flag is on.
    by_name = {s["name"]: s for s in states}
    for intro, hold, _, _ in ABILITY_UPPER_POSES:
        if intro in by_name and hold in by_name:
            by_name[intro]["transitions"] = [{"to": hold, "exitTime": 0.95, "fixedDuration": 0.1}]
            by_name[hold]["transitions"] = [{"to": idle, "fixedDuration": 0.2,
                                             "conditions": [{"parameter": ABILITY_FLAGS[hold], "mode": "ifNot"}]}]
    return {"name": name, "parameters": parameters(UPPER_PARAMETERS),
            "layers": [{"name": "Base Layer", "defaultState": idle, "states": states}]}


# ---- legs --------------------------------------------------------------------

LEG_R = "LegR"
LEG_L = "LegL"


def legs_clips():
    c = []
    c.append(pose("MechLegs_Idle", 2.0, [(LEG_R, "x", [(0, 0), (2.0, 0)]), (LEG_L, "x", [(0, 0), (2.0, 0)])],
                  loop=True))
    run = Clip("MechLegs_Run", 0.6, loop=True)
    run.euler(LEG_R, "x", [(0, -35), (0.3, 35), (0.6, -35)])
    run.euler(LEG_L, "x", [(0, 35), (0.3, -35), (0.6, 35)])
    run.event(0.05, "OnFootAboutToBeDownRight").event(0.1, "OnFootDownRight")
    run.event(0.35, "OnFootAboutToBeDownLeft").event(0.4, "OnFootDownLeft")
    c.append(run)
    back = Clip("MechLegs_RunBack", 0.7, loop=True)
    back.euler(LEG_R, "x", [(0, 25), (0.35, -25), (0.7, 25)])
    back.euler(LEG_L, "x", [(0, -25), (0.35, 25), (0.7, -25)])
    back.event(0.1, "OnFootDownRight").event(0.45, "OnFootDownLeft")
    c.append(back)
    c.append(pose("MechLegs_Jump", 0.5, [(LEG_R, "x", [(0, 0), (0.2, -30), (0.5, -10)]),
                                          (LEG_L, "x", [(0, 0), (0.2, 20), (0.5, 5)])]))
    c.append(pose("MechLegs_Dash", 0.35, [(LEG_R, "x", [(0, 0), (0.1, -50), (0.35, 0)]),
                                           (LEG_L, "x", [(0, 0), (0.1, 40), (0.35, 0)])]))
    c.append(pose("MechLegs_Dangling", 1.2, [(LEG_R, "x", [(0, 10), (0.6, -10), (1.2, 10)]),
                                              (LEG_L, "x", [(0, -10), (0.6, 10), (1.2, -10)])], loop=True))
    c.append(pose("MechLegs_Jetpack_Idle", 1.0, [(LEG_R, "x", [(0, 15), (1.0, 15)]),
                                                  (LEG_L, "x", [(0, 5), (1.0, 5)])], loop=True))
    kicks = (("KickSideRight", LEG_R, "z", 80, "RightLeg"), ("KickSideLeft", LEG_L, "z", -80, "LeftLeg"),
             ("KickForwardSideLeft", LEG_L, "x", -90, "LeftLeg"), ("KickBackSideRight", LEG_R, "x", 70, "RightLeg"),
             ("KickJetpackSideLeft", LEG_L, "z", -70, "LeftLeg"),
             ("KickJetpackSideLeft_Sword", LEG_L, "z", -70, "LeftLeg"),
             ("SpinKickForward", LEG_R, "x", -100, "RightLeg"))
    for name, leg, axis, angle, probe in kicks:
        c.append(pose("MechLegs_" + name, 0.7, [(leg, axis, [(0, 0), (0.2, angle), (0.45, angle), (0.7, 0)])],
                      events=((0.18, "Enable%sKickProbe" % probe), (0.45, "Disable%sKickProbe" % probe))))
    c.append(pose("MechLegs_FallDown_Intro", 0.5, [(LEG_R, "x", [(0, 0), (0.5, -40)]),
                                                    (LEG_L, "x", [(0, 0), (0.5, -40)])]))
    for name in ("Fallen_HitReaction", "Fallen_RollUp", "Fallen_RollBack", "Fallen_RollLeft", "Fallen_RollRight"):
        c.append(pose("MechLegs_" + name, 0.8, [(LEG_R, "x", [(0, -60), (0.4, -20), (0.8, 0)]),
                                                 (LEG_L, "x", [(0, -60), (0.4, -30), (0.8, 0)])]))
    c.append(pose("MechLegs_Stunned_Upright", 1.0, [(LEG_R, "z", [(0, 3), (0.5, -3), (1.0, 3)])], loop=True))
    c.append(pose("MechLegs_GrabbedForUpgrade", 1.0, [(LEG_R, "x", [(0, 0), (1.0, 10)]),
                                                       (LEG_L, "x", [(0, 0), (1.0, 10)])], loop=True))
    for side in ("Right", "Left"):
        c.append(pose("MechLegs_Strike%s_Heavy" % side, 1.0, [(LEG_R, "x", [(0, 0), (0.3, -30), (1.0, 0)])]))
    c.extend(emote_legs_clips())
    c.append(pose("MechLegs_Victory", 1.5, [(LEG_R, "x", [(0, 0), (1.5, 0)])]))
    return c


def legs_controller(clips):
    states = []
    for clip in clips:
        base = clip.name[len("MechLegs_"):]
        s = state(base, clip.name, back_to="Idle", loop_state=clip.loop,
                  speed_parameter="RunSpeed" if base in ("Run", "RunBack") else None,
                  cycle_offset="CycleOffset" if base == "Idle" else None)
        states.append(s)
    by_name = {s["name"]: s for s in states}
    # Walking: the legs follow the move flags.
    by_name["Idle"]["transitions"] = [
        {"to": "Run", "fixedDuration": 0.1, "conditions": [{"parameter": "IsMoving"},
                                                          {"parameter": "IsMovingBack", "mode": "ifNot"}]},
        {"to": "RunBack", "fixedDuration": 0.1, "conditions": [{"parameter": "IsMovingBack"}]},
    ]
    by_name["Run"]["transitions"] = [
        {"to": "Idle", "fixedDuration": 0.15, "conditions": [{"parameter": "IsMoving", "mode": "ifNot"}]},
        {"to": "RunBack", "fixedDuration": 0.1, "conditions": [{"parameter": "IsMovingBack"}]},
    ]
    by_name["RunBack"]["transitions"] = [
        {"to": "Idle", "fixedDuration": 0.15, "conditions": [{"parameter": "IsMovingBack", "mode": "ifNot"}]},
    ]
    return {"name": "MechLegs", "parameters": parameters(LEGS_PARAMETERS),
            "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": states}]}


# ---- camera rig --------------------------------------------------------------

CAM = "CameraParent"


def camera_clips():
    c = []
    c.append(Clip("MechCamera_Sword", 1.0, loop=True).position(CAM, "z", [(0, 0), (1.0, 0)]))
    death = Clip("MechCamera_DeathCamera", 2.0)
    death.position(CAM, "z", [(0, 0), (2.0, -6)]).position(CAM, "y", [(0, 0), (2.0, 2.5)])
    death.euler(CAM, "x", [(0, 0), (2.0, 20)])
    c.append(death)
    c.append(Clip("MechCamera_GrabbedForUpgrade", 1.0).position(CAM, "z", [(0, 0), (1.0, -3)])
             .position(CAM, "y", [(0, 0), (1.0, 1)]))
    c.append(Clip("MechCamera_AimingBow", 0.3).position(CAM, "x", [(0, 0), (0.3, 0.4)]))
    c.append(Clip("MechCamera_Dash", 0.3).position(CAM, "z", [(0, 0), (0.1, -0.4), (0.3, 0)]))
    c.append(Clip("MechCamera_ActivateClone", 1.2).position(CAM, "y", [(0, -0.6), (1.2, 0)]))
    # Firing the energy laser: the camera draws back a little and comes in again over the laser's time.
    c.append(Clip("MechCamera_UsingLaser", 3.0).position(CAM, "z", [(0, 0), (0.5, -1.2), (2.5, -1.2), (3.0, 0)]))
    c.append(Clip("MechCamera_UpgradingInMultiplayer", 1.0, loop=True).position(CAM, "z", [(0, -4), (1.0, -4)]))
    return c


def camera_controller(clips):
    states = []
    for clip in clips:
        base = clip.name[len("MechCamera_"):]
        one_shot_back = None if base in ("DeathCamera", "GrabbedForUpgrade") else "Sword"
        states.append(state(base, clip.name, back_to=one_shot_back, loop_state=clip.loop))
    by_name = {s["name"]: s for s in states}
    by_name["Sword"]["transitions"] = [
        {"to": "UpgradingInMultiplayer", "fixedDuration": 0.2,
         "conditions": [{"parameter": "UpgradingInMultiplayer"}]}]
    by_name["UpgradingInMultiplayer"]["transitions"] = [
        {"to": "Sword", "fixedDuration": 0.3,
         "conditions": [{"parameter": "UpgradingInMultiplayer", "mode": "ifNot"}]}]
    return {"name": "MechCamera", "parameters": parameters(CAMERA_PARAMETERS),
            "layers": [{"name": "Base Layer", "defaultState": "Sword", "states": states}]}


# ---- construction ------------------------------------------------------------
# While a robot is built it hangs in its scaffolding: the construction props
# lend its upper body and legs controllers of their own ("MechUpper_Construction",
# "MechLegs_Construction") whose states are named as the props play them, and
# the camera rig looks the robot over.

def construction_clips():
    upper = [
        pose("MechUpper_ConstructionSequence", 10.0,
             [(ARM_R, "z", [(0, 60), (5.5, 60), (6.0, 20), (10.0, 0)]),
              (ARM_L, "z", [(0, -60), (5.5, -60), (6.0, -20), (10.0, 0)]),
              (HEAD, "x", [(0, 25), (3.0, 25), (4.0, 0), (10.0, 0)])]),
        pose("MechUpper_BusinessConstruction", 6.0,
             [(ARM_R, "z", [(0, 45), (5.0, 45), (6.0, 0)]), (ARM_L, "z", [(0, -45), (5.0, -45), (6.0, 0)])]),
        pose("MechUpper_BusinessConstruction_Fatal", 6.0,
             [(ARM_R, "z", [(0, 45), (6.0, 80)]), (ARM_L, "z", [(0, -45), (6.0, -80)]),
              (HEAD, "x", [(0, 0), (6.0, 40)])]),
    ]
    legs = [
        pose("MechLegs_ConstructionSequence", 10.0,
             [(LEG_R, "x", [(0, 0), (5.75, 0), (6.0, -25), (7.0, 0), (10.0, 0)]),
              (LEG_L, "x", [(0, 0), (5.75, 0), (6.0, 25), (7.0, 0), (10.0, 0)])]),
        pose("MechLegs_BusinessConstruction", 6.0, [(LEG_R, "x", [(0, 0), (6.0, 0)]), (LEG_L, "x", [(0, 0), (6.0, 0)])]),
    ]
    camera = Clip("MechCamera_ConstructionSequence", 10.0)
    camera.position(CAM, "z", [(0, -2.5), (5.75, -2.5), (6.5, 0), (10.0, 0)])
    camera.position(CAM, "y", [(0, 0.8), (5.75, 0.8), (6.5, 0), (10.0, 0)])
    return upper, legs, camera


def construction_controller(name, clips, prefix, table):
    # The parameters of the set it stands in for: the robot keeps setting them.
    states = [state(clip.name[len(prefix):], clip.name) for clip in clips]
    return {"name": name, "parameters": parameters(table),
            "layers": [{"name": "Base Layer", "defaultState": states[0]["name"], "states": states}]}


# ---- output ------------------------------------------------------------------

def write(path, data):
    with open(path, "w") as out:
        json.dump(data, out, indent=1, sort_keys=False)
        out.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "data", "animation"))
    args = parser.parse_args()
    clips_dir = os.path.join(args.out, "clips")
    controllers_dir = os.path.join(args.out, "controllers")
    os.makedirs(clips_dir, exist_ok=True)
    os.makedirs(controllers_dir, exist_ok=True)

    shared = shared_upper_clips()
    sets = {
        "MechUpper_Default": upper_clips(),
        "MechUpper_Hammer": upper_clips("_Hammer", "Hammer"),
        "MechUpper_Spear": upper_clips("_Spear"),
        "MechUpper_DualSwordHammer": dual_clips(False),
        "MechUpper_DualSwordHammer_Crawling": dual_clips(True),
        "MechUpper_Claws": claw_clips(False),
        "MechUpper_Claws_Crawling": claw_clips(True),
    }
    written = {}
    for clip in shared:
        written[clip.name] = clip
    for name, strikes in sets.items():
        for clip in strikes:
            written[clip.name] = clip
        write(os.path.join(controllers_dir, name + ".json"), upper_controller(name, strikes, shared))
        # Online versus play runs its own sets over the same clips.
        if name in ("MechUpper_Default", "MechUpper_Hammer", "MechUpper_Spear"):
            write(os.path.join(controllers_dir, name + "_Multiplayer.json"),
                  upper_controller(name + "_Multiplayer", strikes, shared))
    legs = legs_clips()
    for clip in legs:
        written[clip.name] = clip
    write(os.path.join(controllers_dir, "MechLegs.json"), legs_controller(legs))
    built_upper, built_legs, built_camera = construction_clips()
    for clip in built_upper + built_legs:
        written[clip.name] = clip
    write(os.path.join(controllers_dir, "MechUpper_Construction.json"),
          construction_controller("MechUpper_Construction", built_upper, "MechUpper_", UPPER_PARAMETERS))
    write(os.path.join(controllers_dir, "MechLegs_Construction.json"),
          construction_controller("MechLegs_Construction", built_legs, "MechLegs_", LEGS_PARAMETERS))
    camera = camera_clips() + [built_camera]
    for clip in camera:
        written[clip.name] = clip
    write(os.path.join(controllers_dir, "MechCamera.json"), camera_controller(camera))
    for name, clip in sorted(written.items()):
        write(os.path.join(clips_dir, name + ".json"), clip.json())
    print("wrote %d clips and %d controllers" % (len(written), len(sets) + 3 + 2 + 2))


if __name__ == "__main__":
    main()
