#!/usr/bin/env python3
"""Writes the language sheets data/text/ui-<code>.tsv from the English sheet.

Each sheet holds the translated keys first, then a line
"# untranslated: English text" and every key not yet translated with its
English text, so the game never shows a placeholder. Translations live in
data/text/translations/<code>.tsv (key, tab, text); run this after adding
English keys or translations.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2] / "data" / "text"
MARKER = "# untranslated: English text"


def read_sheet(path):
    entries = {}
    if not path.exists():
        return entries
    for line in path.read_text(encoding="utf-8").split("\n"):
        cells = line.split("\t")
        if len(cells) != 2 or not line.strip() or line.startswith("#"):
            continue
        entries.setdefault(cells[0].strip(), cells[1].strip())
    return entries


def main():
    english = read_sheet(ROOT / "ui-en.tsv")
    languages = json.loads((ROOT / "languages.json").read_text(encoding="utf-8"))
    for language in languages:
        code = language["LanguageCode"]
        if code == "en":
            continue
        translated = read_sheet(ROOT / "translations" / f"{code}.tsv")
        lines = [f"# The interface texts in {code}: a key, a tab, the text.", ""]
        lines += [f"{key}\t{translated[key]}" for key in english if key in translated]
        lines += ["", MARKER]
        lines += [f"{key}\t{text}" for key, text in english.items() if key not in translated]
        (ROOT / f"ui-{code}.tsv").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
