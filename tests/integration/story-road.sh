#!/usr/bin/env bash
# A story chapter as a player meets it: vornak-headless plays it from the
# title screen in a fresh data folder, twice with the same seed; both runs
# exit 0 and tell the same road, which passes the chapter's scenes, its
# speech with subtitles and its end panel into the next chapter. A chapter
# the chapter select offers only once the earlier ones are beaten starts
# from a save that has them done (saves/story-before-chapter-<chapter>).
# The last chapter's space battle ends in the credits and the title screen.
#   story-road.sh <vornak-headless> <chapter>
set -uo pipefail
headless=$1
chapter=$2
source "$(dirname "$0")/road-runs.sh"

saves="$(dirname "$0")/saves/story-before-chapter-$chapter"
[[ -d $saves ]] && road_saves=$saves
road_runs "the story road of chapter $chapter" 2 "$headless" --story-road="$chapter" -seed=1

case $chapter in
  1) expected=("chapter select" "chapter 1" "level Story-Awakening" "speech EmperorSpeech1"
               "progress 1" "level Story-Escape" "speech GhostLowerForcefield" "cutscene entered"
               "progress 2" "speech GhostVictory1" "panel GhostWinUI" "panel button clicked"
               "next chapter begins in Story-Foundry") ;;
  2) expected=("chapter select" "chapter 2" "level Story-Foundry" "speech EmperorSpeechCentuari" "progress 3"
               "progress 4" "level Story-GarbageChase" "a garbage robot picks the player up"
               "the player drops into the hideout" "progress 5" "panel EndChapter2Panel" "panel button clicked"
               "next chapter begins in Story-Hideout") ;;
  3) expected=("chapter select" "chapter 3" "level Story-Hideout" "speech StoryC3Intro"
               "upgrades for the first human: Next human" "upgrades for the second human: START MISSION"
               "cutscene exited" "the first human walks out of the hideout" "level Story-Tower" "progress 6"
               "the ally waves at the transfer tutorial" "the mind moves into the ally" "speech StoryC3SpeechBox1"
               "speech StoryC3OverseerLevel6" "the elevator is blown apart" "up to the war cubes"
               "level Story-TowerTop" "speech StoryC3_End_BluescreenIntro" "progress 7" "cutscene entered"
               "speech StoryC3_End_EmperorInterrupts" "panel EndChapter3Panel" "panel button clicked"
               "next chapter begins in Story-BattleCruiser") ;;
  4) expected=("chapter select" "chapter 4" "level Story-BattleCruiser" "cutscene entered"
               "speech StoryC3_End_BluescreenTransferStart" "cutscene exited" "on the deck of the battle cruiser"
               "the hacked screen stops the transfer" "continue clicked" "the mind moves into Swordsman Mk2"
               "progress 8" "progress 9" "progress 10" "panel EndChapter4Panel" "panel button clicked"
               "next chapter begins in Story-SpaceBattle") ;;
  5) expected=("chapter select" "chapter 5" "level Story-SpaceBattle" "gravity off" "boarded the"
               "lesson: lasers" "the laser fired" "lesson: missiles" "the laser is refused in the missile lesson"
               "a missile flies" "lesson: evasive manoeuvres" "the tutorial is finished" "progress 11"
               "destroyed " "progress 12" "the player's robot is back" "credits roll"
               "the credits offer their exit" "back at the title screen") ;;
  *) fail "no road is written down for chapter $chapter"; expected=() ;;
esac
road_tells "the story road of chapter $chapter" "${expected[@]}" && road_repeats "chapter $chapter"
road_verdict
