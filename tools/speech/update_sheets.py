#!/usr/bin/env python3
"""Writes the speech sheets data/speech/<sheet>-<code>.tsv of every language
from the English sheets <sheet>-en.tsv.

A sentence's translation lives in data/speech/translations/<code>.tsv as
"<sequence>#<sentence index>", tab, text; a sentence without one keeps its
English text, so every language has every sequence. Rerun after editing an
English sheet or a translation; the output is deterministic.

    python3 tools/speech/update_sheets.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2] / "data"
SPEECH = ROOT / "speech"


def languages():
    table = json.loads((ROOT / "text" / "languages.json").read_text(encoding="utf-8"))
    codes = [entry["LanguageCode"] for entry in table]
    return [code for code in codes if code != "en"]


def translations(code):
    path = SPEECH / "translations" / (code + ".tsv")
    found = {}
    if path.exists():
        for line in path.read_text(encoding="utf-8").split("\n"):
            cells = line.split("\t")
            if len(cells) == 2 and not line.startswith("#"):
                found[cells[0].strip()] = cells[1].strip()
    return found


def main():
    for english in sorted(SPEECH.glob("*-en.tsv")):
        sheet = english.name[: -len("-en.tsv")]
        lines = english.read_text(encoding="utf-8").split("\n")
        for code in languages():
            texts = translations(code)
            out, sequence, index = [], "", 0
            for line in lines:
                cells = line.split("\t")
                if len(cells) < 4 or line.startswith("#"):
                    out.append(line)
                    continue
                if cells[0].strip():
                    sequence, index = cells[0].strip(), 0
                if cells[1].strip():
                    cells[2] = texts.get("%s#%d" % (sequence, index), cells[2])
                    index += 1
                out.append("\t".join(cells))
            (SPEECH / ("%s-%s.tsv" % (sheet, code))).write_text("\n".join(out), encoding="utf-8")
    print("wrote the speech sheets of", ", ".join(languages()))


if __name__ == "__main__":
    main()
