#!/usr/bin/env python3
"""Synthesises the robots' emote voices into data/speech/Audio/ (the clip of
sentence 0 of each sequence, "<sequence>0.wav") and writes the English speech
sheet data/speech/Emotes-en.tsv of the sequences
"PlayerEmote_Voice<voice>_<emote id>", each one sentence of the speaker
"PlayerEmote<voice>" (tools/speech/update_sheets.py writes the other
languages' sheets from it). The
emotes come from data/templates/EmoteManager.json; voices are numbered from 1
to NumVoiceAlternatives - 1. A voice is a robot's babble: one square-wave
syllable per word of the subtitle, each voice with its own pitch and timbre.
Output is deterministic: rerunning changes nothing.

    python3 tools/sounds/generate_emote_voices.py [--out data/speech]
"""
import argparse
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generate_sounds import RATE, write_wav  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# Our own lines, one per emote.
LINES = {
    "Wave": "Hello there!",
    "Cheer": "Yes! Yes! Yes!",
    "Salute": "At your service.",
    "Point": "You, over there!",
    "Shrug": "Whatever.",
    "Bowing": "Thank you, thank you.",
    "Dance": "Beep boop, bop!",
    "Taunt": "Come and get me!",
    "Sit": "Taking a little break.",
    "Crown": "Bow to the champion!",
}

# Per voice: base pitch (Hz), vibrato depth, duty of the square wave.
VOICES = {1: (220.0, 0.04, 0.5), 2: (330.0, 0.08, 0.3), 3: (150.0, 0.02, 0.6), 4: (440.0, 0.1, 0.25)}


def syllable(rng, freq, vibrato, duty, seconds):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    glide = rng.uniform(-0.25, 0.25)
    for i in range(n):
        t = i / n
        f = freq * (1.0 + glide * t) * (1.0 + vibrato * math.sin(2 * math.pi * 7 * i / RATE))
        phase = (phase + f / RATE) % 1.0
        v = 1.0 if phase < duty else -1.0
        env = min(1.0, i / (0.01 * RATE)) * min(1.0, (n - i) / (0.02 * RATE))
        out.append(v * env * 0.35)
    return out


def babble(voice, emote_id, text):
    rng = random.Random("%d-%s" % (voice, emote_id))
    freq, vibrato, duty = VOICES.get(voice, VOICES[1])
    out = []
    for word in text.split():
        out += syllable(rng, freq * rng.uniform(0.85, 1.25), vibrato, duty, 0.07 + 0.025 * len(word.strip(",.!?")))
        out += [0.0] * int(0.04 * RATE)
        if word[-1] in ",.!?":
            out += [0.0] * int(0.08 * RATE)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "speech"))
    args = parser.parse_args()
    with open(os.path.join(ROOT, "data", "templates", "EmoteManager.json")) as table:
        catalogue = json.load(table)
    emotes = [e["EmoteID"] for e in catalogue["Emotes"] if e.get("EmoteID")]
    voices = range(1, max(2, catalogue.get("NumVoiceAlternatives", 2)))
    folder = os.path.join(args.out, "Audio")
    os.makedirs(folder, exist_ok=True)
    rows = ["# Written by tools/sounds/generate_emote_voices.py; replace a voice by editing its row.",
            "# Rows: sequence, speaker, subtitle, pause after the clip (seconds), tab-separated."]
    for voice in voices:
        for emote_id in emotes:
            text = LINES.get(emote_id, emote_id + "!")
            sequence = "PlayerEmote_Voice%d_%s" % (voice, emote_id)
            write_wav(os.path.join(folder, sequence + "0.wav"), babble(voice, emote_id, text))
            rows.append("%s\tPlayerEmote%d\t%s\t0" % (sequence, voice, text))
    with open(os.path.join(args.out, "Emotes-en.tsv"), "w") as out:
        out.write("\n".join(rows) + "\n")
    print("wrote %d emote voices" % (len(rows) - 2))


if __name__ == "__main__":
    main()
