#!/usr/bin/env python3
"""Synthesises the game's own sound effects and music loops into data/audio/
and writes data/audio/AudioLibrary.tsv, the table that maps every audio
library entry to its clip files. Entries without a sound of their own point
at a short silent clip, so each can be replaced one by one by a new file and
a new row. Output is deterministic (fixed seed): rerunning changes nothing.

    python3 tools/sounds/generate_sounds.py [--out data/audio]
"""
import argparse
import math
import os
import random
import struct
import wave

RATE = 22050


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def envelope(i, n, attack=0.005, release=None):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    if release is None:
        return a * (1.0 - i / n)
    return a * math.exp(-t / release)


def tone(seconds, freq, end_freq=None, shape="sine", release=None, volume=0.6):
    n = int(seconds * RATE)
    end_freq = end_freq or freq
    phase = 0.0
    out = []
    for i in range(n):
        f = freq + (end_freq - freq) * i / n
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
        elif shape == "saw":
            v = 2.0 * ((phase / (2 * math.pi)) % 1.0) - 1.0
        else:
            v = math.sin(phase)
        out.append(v * envelope(i, n, release=release) * volume)
    return out


def noise(rng, seconds, release=0.1, lowpass=0.5, volume=0.7):
    n = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(n):
        last += (rng.uniform(-1, 1) - last) * lowpass
        out.append(last * envelope(i, n, attack=0.002, release=release) * volume)
    return out


def mix(*layers):
    n = max(len(layer) for layer in layers)
    return [sum(layer[i] for layer in layers if i < len(layer)) for i in range(n)]


def music_loop(rng, seconds, root, minor):
    steps = [0, 3, 7, 10] if minor else [0, 4, 7, 12]
    beat = 0.25
    out = []
    for b in range(int(seconds / beat)):
        note = root * 2 ** (steps[(b * 3 + b // 4) % len(steps)] / 12)
        bar = tone(beat, note, shape="saw", release=0.12, volume=0.25)
        if b % 2 == 0:
            bar = mix(bar, tone(beat, 60, 40, release=0.08, volume=0.5))
        if b % 4 == 2:
            bar = mix(bar, noise(rng, beat, release=0.04, lowpass=0.9, volume=0.3))
        out.extend(bar)
    return out


def sounds(rng):
    """Named clips: file stem -> samples. Stems describe the sound."""
    s = {}
    s["ui-move"] = tone(0.06, 880, shape="square", volume=0.2)
    s["ui-press"] = tone(0.09, 660, 990, shape="square", volume=0.25)
    s["ui-back"] = tone(0.09, 660, 440, shape="square", volume=0.25)
    for k in range(3):
        s[f"sword-swing-{k + 1}"] = noise(rng, 0.25, release=0.09, lowpass=0.15 + 0.05 * k, volume=0.6)
        s[f"sword-impact-{k + 1}"] = mix(noise(rng, 0.3, release=0.05, lowpass=0.8), tone(0.3, 1200 + 300 * k, 900, release=0.1, volume=0.3))
        s[f"sword-block-{k + 1}"] = mix(tone(0.4, 2200 + 200 * k, release=0.12, volume=0.35), tone(0.4, 3300 + 250 * k, release=0.08, volume=0.2))
        s[f"hammer-impact-{k + 1}"] = mix(noise(rng, 0.45, release=0.12, lowpass=0.3), tone(0.45, 90 - 10 * k, 50, release=0.15, volume=0.6))
        s[f"robot-foot-step-{k + 1}"] = mix(noise(rng, 0.12, release=0.03, lowpass=0.4, volume=0.4), tone(0.12, 140 + 15 * k, 90, release=0.03, volume=0.3))
        s[f"body-part-hit-ground-{k + 1}"] = mix(noise(rng, 0.25, release=0.06, lowpass=0.35), tone(0.25, 180 - 20 * k, 100, release=0.06, volume=0.35))
        s[f"arrow-impact-ground-{k + 1}"] = noise(rng, 0.15, release=0.03, lowpass=0.6, volume=0.5)
        s[f"laser-impact-{k + 1}"] = mix(tone(0.25, 1800 - 200 * k, 300, shape="saw", release=0.08, volume=0.3), noise(rng, 0.2, release=0.05, lowpass=0.9, volume=0.3))
        s[f"fire-crackle-{k + 1}"] = noise(rng, 1.5, release=0.8, lowpass=0.25, volume=0.35)
        s[f"lava-plop-{k + 1}"] = tone(0.2, 220 + 40 * k, 90, release=0.06, volume=0.5)
        s[f"armor-destroyed-{k + 1}"] = mix(noise(rng, 0.5, release=0.15, lowpass=0.7), tone(0.5, 700, 200, shape="square", release=0.12, volume=0.2))
        s[f"kick-impact-{k + 1}"] = mix(noise(rng, 0.2, release=0.05, lowpass=0.4), tone(0.2, 110, 60, release=0.05, volume=0.5))
    s["arrow-fly-by"] = noise(rng, 0.4, release=0.2, lowpass=0.1, volume=0.4)
    s["jump-up"] = tone(0.2, 200, 420, release=0.08, volume=0.4)
    s["jump-pad"] = tone(0.4, 180, 900, shape="square", release=0.15, volume=0.3)
    s["bow-draw"] = tone(0.6, 120, 260, shape="saw", release=0.4, volume=0.2)
    s["bow-release"] = mix(noise(rng, 0.2, release=0.05, lowpass=0.3), tone(0.2, 300, 150, release=0.05, volume=0.3))
    s["round-victory"] = mix(tone(0.9, 523, release=0.5, volume=0.3), tone(0.9, 659, release=0.5, volume=0.25), tone(0.9, 784, release=0.5, volume=0.25))
    s["round-defeat"] = mix(tone(1.0, 392, 330, release=0.5, volume=0.3), tone(1.0, 466, 392, release=0.5, volume=0.25))
    s["audience-cheering"] = noise(rng, 2.0, release=1.5, lowpass=0.5, volume=0.4)
    s["jetpack-activate"] = noise(rng, 0.4, release=0.2, lowpass=0.3, volume=0.5)
    s["jetpack-loop"] = [v * 0.4 for v in noise(rng, 1.0, release=100.0, lowpass=0.3)]
    s["dash"] = noise(rng, 0.3, release=0.1, lowpass=0.2, volume=0.6)
    s["laser-on-idle"] = tone(1.0, 110, shape="saw", release=100.0, volume=0.2)
    s["laser-warmup"] = tone(1.0, 200, 1200, shape="saw", release=100.0, volume=0.2)
    s["explosion"] = mix(noise(rng, 1.2, release=0.35, lowpass=0.2, volume=0.9), tone(1.2, 70, 30, release=0.3, volume=0.6))
    s["error-beep"] = tone(0.25, 220, shape="square", volume=0.25)
    s["clone-activate"] = tone(0.7, 300, 1200, release=0.4, volume=0.3)
    s["upgrade-button"] = tone(0.15, 990, 1320, shape="square", volume=0.2)
    s["silence"] = [0.0] * int(0.1 * RATE)
    s["combat-music"] = music_loop(rng, 8.0, 110.0, True)
    s["victory-music"] = music_loop(rng, 4.0, 196.0, False)
    s["upgrade-room-music"] = music_loop(rng, 8.0, 146.8, False)
    # The walkers: a shell leaving its launch tube, the gun spinning up and its
    # rattle (a loop of short shots), and a crystal blowing up.
    s["mortar-launch"] = mix(noise(rng, 0.5, release=0.15, lowpass=0.25, volume=0.7), tone(0.5, 95, 45, release=0.15, volume=0.6))
    s["machine-gun-charge-up"] = tone(0.6, 140, 900, shape="saw", release=0.1, volume=0.25)
    shot = mix(noise(rng, 0.05, release=0.02, lowpass=0.7, volume=0.6), tone(0.05, 160, 90, release=0.02, volume=0.4))
    gap = [0.0] * (int(0.1 * RATE) - len(shot))
    s["machine-gun-loop"] = (shot + gap) * 10
    s["crystal-explosion"] = mix(noise(rng, 1.4, release=0.45, lowpass=0.3, volume=0.9), tone(1.4, 60, 25, release=0.4, volume=0.6), tone(0.6, 1500, 400, release=0.2, volume=0.2))
    return s


def seq(*parts):
    out = []
    for part in parts:
        out.extend(part)
    return out


def gap(seconds):
    return [0.0] * int(seconds * RATE)


def louder(samples, gain):
    return [v * gain for v in samples]


def more_sounds(rng):
    """The second set of clips. It draws from its own random sequence, so the
    clips above stay as they were."""
    s = {}
    # Fire weapons: the plain sounds with a crackle on top.
    s["fire-sword-swing-begin"] = mix(noise(rng, 0.3, release=0.1, lowpass=0.18, volume=0.55), noise(rng, 0.3, release=0.15, lowpass=0.7, volume=0.2))
    s["fire-sword-swing-cleave"] = mix(noise(rng, 0.45, release=0.15, lowpass=0.12, volume=0.65), noise(rng, 0.45, release=0.2, lowpass=0.7, volume=0.25))
    for k in range(2):
        s[f"fire-sword-impact-{k + 1}"] = mix(noise(rng, 0.35, release=0.06, lowpass=0.8), tone(0.35, 1100 + 250 * k, 700, release=0.1, volume=0.25), noise(rng, 0.35, release=0.2, lowpass=0.3, volume=0.3))
        s[f"fire-sword-environment-impact-{k + 1}"] = mix(noise(rng, 0.3, release=0.05, lowpass=0.75), tone(0.3, 1400 + 200 * k, 1000, release=0.08, volume=0.25), noise(rng, 0.4, release=0.25, lowpass=0.3, volume=0.3))
        s[f"emperor-sword-environment-impact-{k + 1}"] = mix(noise(rng, 0.5, release=0.1, lowpass=0.5), tone(0.5, 600 - 80 * k, 300, release=0.15, volume=0.4), tone(0.5, 70, 40, release=0.15, volume=0.4))
    s["fire-sword-impact-crunch"] = mix(noise(rng, 0.3, release=0.08, lowpass=0.95, volume=0.8), tone(0.3, 150, 80, release=0.08, volume=0.3))
    s["fire-bow-launch"] = mix(noise(rng, 0.25, release=0.05, lowpass=0.3), tone(0.25, 320, 140, release=0.05, volume=0.3), noise(rng, 0.4, release=0.2, lowpass=0.7, volume=0.25))
    s["fire-bow-whoosh"] = mix(noise(rng, 0.5, release=0.25, lowpass=0.08, volume=0.5), noise(rng, 0.5, release=0.3, lowpass=0.7, volume=0.2))
    s["fire-bow-ground-impact"] = mix(noise(rng, 0.3, release=0.05, lowpass=0.6, volume=0.5), noise(rng, 0.8, release=0.4, lowpass=0.3, volume=0.3))
    s["flame-breath"] = louder(noise(rng, 1.2, release=100.0, lowpass=0.2), 0.5)
    s["fire-trap-ignition"] = mix(noise(rng, 0.7, release=0.3, lowpass=0.15, volume=0.8), tone(0.7, 60, 120, release=0.3, volume=0.4))
    s["welding"] = mix(louder(noise(rng, 1.5, release=100.0, lowpass=0.9), 0.25), tone(1.5, 2400, shape="square", release=100.0, volume=0.04))
    # Swords and hammers.
    s["sword-block-fall-over"] = mix(tone(0.5, 2000, 1600, release=0.15, volume=0.3), noise(rng, 0.5, release=0.12, lowpass=0.4, volume=0.4), tone(0.5, 120, 70, release=0.1, volume=0.4))
    s["dual-wield-smash"] = mix(noise(rng, 0.8, release=0.2, lowpass=0.25, volume=0.8), tone(0.8, 90, 35, release=0.2, volume=0.6))
    s["emperor-hammer-environment"] = mix(noise(rng, 0.7, release=0.2, lowpass=0.25), tone(0.7, 55, 28, release=0.25, volume=0.8))
    s["hammer-spike-slam"] = mix(noise(rng, 0.6, release=0.15, lowpass=0.35), tone(0.6, 80, 40, release=0.2, volume=0.6), tone(0.6, 1700, 1500, release=0.1, volume=0.15))
    s["mag-boot-step"] = mix(tone(0.15, 900, 700, shape="square", release=0.03, volume=0.15), noise(rng, 0.15, release=0.03, lowpass=0.5, volume=0.35))
    # Mind space: glassy.
    s["mind-space-sword-impact"] = mix(tone(0.5, 2600, 2400, release=0.15, volume=0.3), tone(0.5, 3900, release=0.1, volume=0.15), noise(rng, 0.3, release=0.05, lowpass=0.9, volume=0.25))
    s["mind-space-environment-sword-impact"] = mix(tone(0.4, 1900, 1800, release=0.12, volume=0.3), tone(0.4, 2850, release=0.08, volume=0.15))
    s["mind-space-hammer-environment"] = mix(tone(0.6, 700, 500, release=0.2, volume=0.35), tone(0.6, 1050, release=0.15, volume=0.2), noise(rng, 0.4, release=0.08, lowpass=0.5, volume=0.3))
    s["mind-space-bullet-hit"] = mix(tone(0.25, 2200, 1500, release=0.06, volume=0.3), noise(rng, 0.2, release=0.04, lowpass=0.9, volume=0.25))
    # Lasers, mortars, shields and energy.
    s["anti-arrow-laser"] = tone(0.25, 2400, 600, shape="saw", release=0.08, volume=0.25)
    s["laser-turn-on"] = tone(0.5, 100, 420, shape="saw", release=0.3, volume=0.25)
    s["laser-warmup-beep"] = tone(0.1, 1000, release=0.05, volume=0.3)
    s["laser-fly-by"] = tone(0.45, 950, 480, shape="saw", release=0.2, volume=0.2)
    s["auto-laser-targeting"] = seq(tone(0.07, 1500, shape="square", volume=0.18), gap(0.05), tone(0.07, 1500, shape="square", volume=0.18), gap(0.05), tone(0.07, 1800, shape="square", volume=0.18))
    s["mortar-fire-short"] = mix(noise(rng, 0.3, release=0.08, lowpass=0.3, volume=0.7), tone(0.3, 110, 55, release=0.08, volume=0.5))
    s["mortar-projectile-land"] = mix(noise(rng, 0.25, release=0.05, lowpass=0.35, volume=0.5), tone(0.25, 140, 70, release=0.05, volume=0.5))
    s["mortar-explosion"] = mix(noise(rng, 1.0, release=0.3, lowpass=0.25, volume=0.9), tone(1.0, 80, 35, release=0.25, volume=0.6))
    s["forcefield-repulse"] = mix(tone(0.4, 200, 1200, release=0.15, volume=0.35), noise(rng, 0.4, release=0.1, lowpass=0.2, volume=0.3))
    s["forcefield-overload"] = mix(tone(0.8, 320, 60, shape="saw", release=0.3, volume=0.3), noise(rng, 0.8, release=0.3, lowpass=0.5, volume=0.35))
    s["push-energy"] = mix(tone(0.4, 420, 150, release=0.15, volume=0.35), noise(rng, 0.4, release=0.12, lowpass=0.1, volume=0.4))
    s["summon-ally-start"] = mix(tone(0.8, 300, 1200, release=0.4, volume=0.25), tone(0.8, 450, 1800, release=0.4, volume=0.15))
    s["repair-complete"] = seq(tone(0.15, 660, release=0.08, volume=0.3), tone(0.3, 880, release=0.15, volume=0.3))
    s["random-upgrade-selection"] = seq(*[tone(0.04, 700 + 60 * k, shape="square", volume=0.15) + gap(0.04) for k in range(8)])
    # The arena: doors, the lift, flares and the emperor's fall.
    s["door-open"] = mix(louder(noise(rng, 0.8, release=100.0, lowpass=0.05), 0.6), tone(0.8, 80, 120, shape="saw", release=0.5, volume=0.15))
    s["door-close"] = mix(noise(rng, 0.6, release=0.15, lowpass=0.08, volume=0.6), tone(0.6, 90, 50, release=0.12, volume=0.5))
    s["lift-started"] = mix(tone(0.3, 100, 60, release=0.08, volume=0.5), noise(rng, 0.6, release=0.4, lowpass=0.05, volume=0.5), tone(0.6, 45, 65, shape="saw", release=0.5, volume=0.15))
    s["lift-travel"] = mix(tone(2.0, 55, shape="saw", release=100.0, volume=0.12), louder(noise(rng, 2.0, release=100.0, lowpass=0.04), 0.4))
    s["lift-arrived"] = mix(tone(0.4, 110, 55, release=0.1, volume=0.6), noise(rng, 0.4, release=0.1, lowpass=0.3, volume=0.4), tone(0.9, 784, release=0.4, volume=0.12))
    s["jetpack-disengage"] = mix(noise(rng, 0.35, release=0.12, lowpass=0.3, volume=0.5), tone(0.35, 300, 120, release=0.1, volume=0.2))
    s["emperor-explosion"] = mix(noise(rng, 1.6, release=0.5, lowpass=0.2, volume=0.9), tone(1.6, 60, 22, release=0.45, volume=0.7))
    s["emperor-sparks"] = seq(*[noise(rng, 0.06, release=0.015, lowpass=0.95, volume=0.5) + gap(0.03 + 0.02 * (k % 3)) for k in range(8)])
    s["emperor-land"] = mix(tone(0.9, 55, 25, release=0.3, volume=0.9), noise(rng, 0.9, release=0.25, lowpass=0.2, volume=0.7))
    s["overseer-jump-prep"] = mix(tone(0.4, 300, 150, release=0.2, volume=0.3), noise(rng, 0.4, release=0.2, lowpass=0.15, volume=0.3))
    s["overseer-high-jump"] = mix(tone(0.5, 150, 600, release=0.2, volume=0.35), noise(rng, 0.5, release=0.2, lowpass=0.2, volume=0.4))
    # Stealth guards.
    s["stealth-maybe-saw"] = tone(0.3, 740, release=0.12, volume=0.25)
    s["stealth-investigating"] = seq(tone(0.15, 587, release=0.08, volume=0.25), tone(0.25, 784, release=0.12, volume=0.25))
    s["stealth-activated"] = seq(*[tone(0.1, 880 if k % 2 == 0 else 660, shape="square", volume=0.2) for k in range(6)])
    s["stealth-deactivated"] = seq(tone(0.15, 784, release=0.08, volume=0.25), tone(0.25, 523, release=0.12, volume=0.25))
    # Interface and presentation.
    s["tutorial-button-appears"] = tone(0.12, 600, 900, release=0.05, volume=0.3)
    s["difficulty-shift-horn"] = mix(tone(1.0, 146.8, shape="saw", release=0.6, volume=0.25), tone(1.0, 220, shape="saw", release=0.6, volume=0.2))
    s["dog-slide-in"] = mix(tone(0.4, 300, 700, release=0.2, volume=0.2), noise(rng, 0.4, release=0.15, lowpass=0.1, volume=0.35))
    s["dog-vote-up"] = tone(0.2, 440, 880, shape="square", volume=0.2)
    s["dog-vote-down"] = tone(0.2, 440, 220, shape="square", volume=0.2)
    s["dog-vote-up-zap"] = mix(tone(0.3, 800, 2400, shape="saw", release=0.12, volume=0.2), noise(rng, 0.3, release=0.08, lowpass=0.9, volume=0.25))
    s["sound-volume-test"] = tone(0.5, 440, release=0.3, volume=0.4)
    s["vornak-riser"] = [v * (i / (2.0 * RATE)) for i, v in enumerate(mix(noise(rng, 2.0, release=100.0, lowpass=0.2, volume=0.6), tone(2.0, 80, 640, shape="saw", release=100.0, volume=0.15)))]
    s["vornak-intro"] = mix(tone(2.5, 55, shape="saw", release=1.2, volume=0.25), tone(2.5, 82.4, shape="saw", release=1.2, volume=0.2), tone(2.5, 65.4, release=1.2, volume=0.25), noise(rng, 0.4, release=0.2, lowpass=0.2, volume=0.5))
    s["hacking-intro"] = seq(*[tone(0.08, f, shape="square", volume=0.15) for f in (330, 440, 330, 494, 330, 523)])
    s["hacking-success"] = seq(*[tone(0.1, f, shape="square", volume=0.18) for f in (523, 659, 784)], tone(0.3, 1047, shape="square", release=0.15, volume=0.18))
    for k in range(5):
        s[f"countdown-beep-{k + 1}"] = tone(0.15, 520 + 90 * k, shape="square", release=0.08, volume=0.22)
    s["credits-music"] = music_loop(rng, 8.0, 130.8, False)
    s["photo-clip-music"] = music_loop(rng, 4.0, 174.6, True)
    return s


def online_sounds(rng):
    """The online menus' clips, on a generator of their own so the clips above stay as they are."""
    s = {}
    s["multiplayer-intro-music"] = music_loop(rng, 8.0, 123.5, True)
    return s


def editor_sounds(rng):
    """The level editor's clips, on a generator of their own so the clips above stay as they are."""
    s = {}
    # A new animation track: two short rising blips.
    s["level-editor-track-created"] = mix(
        tone(0.09, 660.0, 880.0, release=0.05, volume=0.35),
        seq(gap(0.06), tone(0.08, 990.0, 1320.0, release=0.05, volume=0.3)))
    return s


# Entry -> stems (several for an array entry). Every other entry gets "silence".
ENTRIES = {
    "MultiplayerIntroMusic": ["multiplayer-intro-music"],
    "LevelEditorTrackCreated": ["level-editor-track-created"],
    "CombatMusic": ["combat-music"],
    "VictoryMusic": ["victory-music"],
    "UpgradeRoomMusic": ["upgrade-room-music"],
    "UISelectionMove": ["ui-move"],
    "UISelectionPress": ["ui-press"],
    "UISelectionBack": ["ui-back"],
    "BeginSwordSwings": ["sword-swing-1", "sword-swing-2"],
    "SwordSwingsVertical": ["sword-swing-2", "sword-swing-3"],
    "SwordSwingHorizontal": ["sword-swing-1"],
    "SwordSwingAirCleave": ["sword-swing-3"],
    "SwordImpacts": ["sword-impact-1", "sword-impact-2", "sword-impact-3"],
    "SwordBlocks": ["sword-block-1", "sword-block-2", "sword-block-3"],
    "SwordHitShield": ["sword-block-2"],
    "SwordEnvironmentImpacts": ["sword-impact-2", "sword-impact-3"],
    "SwordHitGround": ["body-part-hit-ground-1"],
    "BodyPartsHitGround": ["body-part-hit-ground-1", "body-part-hit-ground-2", "body-part-hit-ground-3"],
    "ArrowFlyBy": ["arrow-fly-by"],
    "ArrowImpactGround": ["arrow-impact-ground-1", "arrow-impact-ground-2", "arrow-impact-ground-3"],
    "ArrowHitSword": ["sword-block-1"],
    "FootstepRobot": ["robot-foot-step-1", "robot-foot-step-2", "robot-foot-step-3"],
    "KickSwoosh": ["sword-swing-1"],
    "KickImpact": ["kick-impact-1", "kick-impact-2", "kick-impact-3"],
    "HammerImpacts": ["hammer-impact-1", "hammer-impact-2"],
    "HammerImpacts2": ["hammer-impact-3"],
    "HammerHitEnvironment": ["hammer-impact-2", "hammer-impact-3"],
    "HammerHitShield": ["hammer-impact-1"],
    "FirePersonOnFireSounds": ["fire-crackle-1", "fire-crackle-2", "fire-crackle-3"],
    "FireSwordImpactsSecondary": ["fire-crackle-2"],
    "FireSwordSwing": ["sword-swing-2"],
    "LavaEnemyPlop": ["lava-plop-1", "lava-plop-2", "lava-plop-3"],
    "ArmorDestroyed": ["armor-destroyed-1", "armor-destroyed-2", "armor-destroyed-3"],
    "LaserImpacts": ["laser-impact-1", "laser-impact-2"],
    "LaserImpacts2": ["laser-impact-3"],
    "LaserOnIdle": ["laser-on-idle"],
    "LaserWarmup": ["laser-warmup"],
    "JumpUp": ["jump-up"],
    "JumpPadAcivate": ["jump-pad"],
    "BowDraw": ["bow-draw"],
    "BowRelease": ["bow-release"],
    "RoundVictory": ["round-victory"],
    "RoundDefeat": ["round-defeat"],
    "AudienceCheering": ["audience-cheering"],
    "JetpackActivate": ["jetpack-activate"],
    "JetpackLoop": ["jetpack-loop"],
    "DashActivate": ["dash"],
    "DashActivateNoJetpack": ["dash"],
    "ActivateClone": ["clone-activate"],
    "UpgradeButtonClicked": ["upgrade-button"],
    "ErrorBeep": ["error-beep"],
    "Explosion1": ["explosion"],
    "Explosion2": ["explosion"],
    "Explosion3": ["explosion"],
    "MortarFire": ["mortar-launch"],
    "Spidertron7000MachineGunChargeUp": ["machine-gun-charge-up"],
    "BattleCruiserGatlingFireLoop": ["machine-gun-loop"],
    "MortarWalkerExplosion": ["crystal-explosion"],
    "MindSpaceSpiderExplosion": ["crystal-explosion"],
    "AnnounceRepairComplete": ["repair-complete"],
    "AntiArrowLaser": ["anti-arrow-laser"],
    "AutoLaserTargeting": ["auto-laser-targeting"],
    "BRUpgradeDropCountdown1": ["countdown-beep-1"],
    "BRUpgradeDropCountdown2": ["countdown-beep-2"],
    "BRUpgradeDropCountdown3": ["countdown-beep-3"],
    "BRUpgradeDropCountdown4": ["countdown-beep-4"],
    "BRUpgradeDropCountdown5": ["countdown-beep-5"],
    "BeginFireSwordSwing": ["fire-sword-swing-begin"],
    "C5_CreditsMusic": ["credits-music"],
    "DifficultyShiftHorn": ["difficulty-shift-horn"],
    "DogSlideIn": ["dog-slide-in"],
    "DogVoteDown": ["dog-vote-down"],
    "DogVoteUp": ["dog-vote-up"],
    "DogVoteUpZap": ["dog-vote-up-zap"],
    "DoorClose": ["door-close"],
    "DoorOpen": ["door-open"],
    "DualWieldingSmashExplosion": ["dual-wield-smash"],
    "EmperorExplosion": ["emperor-explosion"],
    "EmperorLand": ["emperor-land"],
    "EmperorSparks": ["emperor-sparks"],
    "FireBowGroundImpacts": ["fire-bow-ground-impact"],
    "FireBowLaunch": ["fire-bow-launch"],
    "FireBowWhooshes": ["fire-bow-whoosh"],
    "FireFlameBreath": ["flame-breath"],
    "FireSwordEnvironmentImpacts": ["fire-sword-environment-impact-1", "fire-sword-environment-impact-2"],
    "FireSwordImpacts": ["fire-sword-impact-1", "fire-sword-impact-2"],
    "FireSwordImpactsCrunch": ["fire-sword-impact-crunch"],
    "FireSwordSwingCleave": ["fire-sword-swing-cleave"],
    "FireTrapIgnition": ["fire-trap-ignition"],
    "ForcefieldOverload": ["forcefield-overload"],
    "ForcefieldRepulse": ["forcefield-repulse"],
    "HackingIntro": ["hacking-intro"],
    "HackingSucess": ["hacking-success"],
    "HammerHitEnvironment_Emperor": ["emperor-hammer-environment"],
    "HammerSpikeSlamImpact": ["hammer-spike-slam"],
    "JetpackDisengage": ["jetpack-disengage"],
    "LaserFlyBy": ["laser-fly-by"],
    "LaserTurnOn": ["laser-turn-on"],
    "LaserWarmupBeep": ["laser-warmup-beep"],
    "LiftArrived": ["lift-arrived"],
    "LiftStarted": ["lift-started"],
    "LiftTravel": ["lift-travel"],
    "MagBootsStep": ["mag-boot-step"],
    "MindSpaceBulletHit": ["mind-space-bullet-hit"],
    "MindSpaceEnvironmentSwordImpact": ["mind-space-environment-sword-impact"],
    "MindSpaceHammerHitEnvironment": ["mind-space-hammer-environment"],
    "MindSpaceSwordImpact": ["mind-space-sword-impact"],
    "MortarExplosion": ["mortar-explosion"],
    "MortarFireShort": ["mortar-fire-short"],
    "MortarProjectileLand": ["mortar-projectile-land"],
    "OverseerHighJump": ["overseer-high-jump"],
    "OverseerJumpPrep": ["overseer-jump-prep"],
    "PhotoClipMusic": ["photo-clip-music"],
    "PushEnergy": ["push-energy"],
    "RandomUpgradeSelection": ["random-upgrade-selection"],
    "SoundVolumeTest": ["sound-volume-test"],
    "StealthActivated": ["stealth-activated"],
    "StealthDeactivated": ["stealth-deactivated"],
    "StealthInvestigating": ["stealth-investigating"],
    "StealthMaybeSawSomething": ["stealth-maybe-saw"],
    "SummonAllyStart": ["summon-ally-start"],
    "SwordBlockFallOver": ["sword-block-fall-over"],
    "SwordEnvironmentImpacts_Emperor": ["emperor-sword-environment-impact-1", "emperor-sword-environment-impact-2"],
    "TutorialButtonAppears": ["tutorial-button-appears"],
    "VornakIntro": ["vornak-intro"],
    "VornakRiser": ["vornak-riser"],
    "Welding": ["welding"],
}

# Pitch variation per entry (the rest plays at its pitch).
PITCH = {"FootstepRobot": 0.1, "SwordImpacts": 0.08, "BodyPartsHitGround": 0.1, "KickImpact": 0.1,
         "FireSwordImpacts": 0.08, "MagBootsStep": 0.1}


def entry_names():
    """Every entry of the library, read from its entry list header."""
    here = os.path.dirname(os.path.abspath(__file__))
    header = os.path.join(here, "..", "..", "core", "audio", "AudioLibraryEntries.h")
    names = []
    with open(header, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("X(") and ")" in line:
                names.append(line[2:line.index(")")])
    return names


def main():
    parser = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "data", "audio"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    rng = random.Random(20261226)
    clips = sounds(rng)
    clips.update(more_sounds(random.Random(20261229)))
    clips.update(online_sounds(random.Random(20261230)))
    clips.update(editor_sounds(random.Random(20261231)))
    for stem, samples in clips.items():
        write_wav(os.path.join(args.out, stem + ".wav"), samples)
    names = entry_names()
    unknown = set(ENTRIES) - set(names)
    if unknown:
        raise SystemExit("not library entries: " + ", ".join(sorted(unknown)))
    with open(os.path.join(args.out, "AudioLibrary.tsv"), "w", encoding="utf-8") as table:
        table.write("# Written by tools/sounds/generate_sounds.py; replace a clip by editing its row.\n")
        table.write("entry\tclip\tpitch_variation\n")
        for name in names:
            for stem in ENTRIES.get(name, ["silence"]):
                table.write(f"{name}\t{stem}.wav\t{PITCH.get(name, 0)}\n")


if __name__ == "__main__":
    main()
