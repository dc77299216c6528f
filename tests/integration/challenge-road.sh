#!/usr/bin/env bash
# A built-in challenge as a player meets it: vornak-headless opens the
# challenge list from the title screen in a fresh data folder, plays the
# challenge to its complete screen and goes back to the title, where the list
# shows it completed; three times with the same seed, and all three tell the
# same road.
#   challenge-road.sh <vornak-headless>
set -uo pipefail
headless=$1
source "$(dirname "$0")/road-runs.sh"

road_runs "the challenge road" 3 "$headless" --challenge-road -seed=1
road_tells "the challenge road" "title screen" "challenge list" "challenge started SwordsOnly" "level SwordsOnly-1" \
  "level won SwordsOnly-1" "level won SwordsOnly-2" "level won SwordsOnly-3" "challenge won SwordsOnly" \
  "complete screen shown" "main menu clicked" "back at the title screen" "the list shows SwordsOnly completed" &&
  road_repeats "the challenge road"
road_verdict
