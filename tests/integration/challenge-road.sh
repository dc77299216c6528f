#!/usr/bin/env bash
# Challenges as a player meets them: vornak-headless opens the challenge list
# from the title screen, plays a built-in challenge to its complete screen and
# goes back to the title, where the list shows it completed; then it opens the
# level editor's Challenges window and plays the challenge the editor road
# made and exported, to its playtest's complete screen. The editor road runs
# first in a data folder of its own; its level files and editor records (the
# levels, the challenges, the editor's settings, not its game runs) start each
# challenge run's fresh data folder. Three challenge runs with the same seed,
# and all three tell the same road.
#   challenge-road.sh <vornak-headless>
set -uo pipefail
headless=$1
source "$(dirname "$0")/road-runs.sh"

road_runs "the editor road" 1 "$headless" --editor-road -seed=1
road_tells "the editor road" "Playtest challenge exports \"Road challenge\" and starts it with 1 level(s)"
made="$work/made"
mkdir -p "$made"
[[ -f "$work/data-1/levelData" ]] && cp "$work/data-1/levelData" "$made/"
if [[ -f "$work/data-1/saveVornak" ]]; then
  python3 - "$work/data-1/saveVornak" "$made/saveVornak" <<'PY'
import json, sys
saved = json.load(open(sys.argv[1], encoding="utf-8"))
kept = {key: saved[key] for key in ("ChallengeEditorData", "EditorConfigData") if key in saved}
json.dump(kept, open(sys.argv[2], "w", encoding="utf-8"), indent=2)
PY
fi
rm -rf "$work"/data-* "$work"/cache-*
road_saves="$made"

road_runs "the challenge road" 3 "$headless" --challenge-road -seed=1
road_tells "the challenge road" "title screen" "challenge list" "challenge started SwordsOnly" "level SwordsOnly-1" \
  "level won SwordsOnly-1" "level won SwordsOnly-2" "level won SwordsOnly-3" "challenge won SwordsOnly" \
  "complete screen shown" "main menu clicked" "back at the title screen" "the list shows SwordsOnly completed" \
  "level editor entered" "the Challenges window shows \"Road challenge\"" "challenge started \"Road challenge\"" \
  "level won workshop-ChallengeEditorPlaytest-level0" \
  "the playtest's complete screen of \"Road challenge\" shown" &&
  road_repeats "the challenge road"
road_verdict
