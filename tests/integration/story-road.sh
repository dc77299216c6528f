#!/usr/bin/env bash
# A story chapter as a player meets it: vornak-headless plays it from the
# title screen in a fresh data folder, twice with the same seed; both runs
# exit 0 and tell the same road, which passes the chapter's scenes, its
# speech with subtitles and its end panel into the next chapter.
#   story-road.sh <vornak-headless> <chapter>
set -uo pipefail
headless=$1
chapter=$2
source "$(dirname "$0")/road-runs.sh"

road_runs "the story road of chapter $chapter" 2 "$headless" --story-road="$chapter" -seed=1

case $chapter in
  1) expected=("chapter select" "chapter 1" "level Story-Awakening" "speech EmperorSpeech1"
               "progress 1" "level Story-Escape" "speech GhostLowerForcefield" "cutscene entered"
               "progress 2" "speech GhostVictory1" "panel GhostWinUI" "panel button clicked"
               "next chapter begins in Story-Foundry") ;;
  *) fail "no road is written down for chapter $chapter"; expected=() ;;
esac
road_tells "the story road of chapter $chapter" "${expected[@]}" && road_repeats "chapter $chapter"
road_verdict
