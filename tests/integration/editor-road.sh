#!/usr/bin/env bash
# The level maker's road as a player meets it: vornak-headless enters the
# level editor from its title card in a fresh data folder, makes a new level,
# places two boxes and an enemy spawner from the library, moves, turns and
# types a box into place, wires a trigger zone to the spawner, records a
# keyframe animation, saves, playtests and beats the level, comes back to it
# with the camera where it was and the level as it was saved, and exports it
# as a challenge from the Challenges window; three times with the same seed,
# and all three tell the same road.
#   editor-road.sh <vornak-headless>
set -uo pipefail
headless=$1
source "$(dirname "$0")/road-runs.sh"

road_runs "the editor road" 3 "$headless" --editor-road -seed=1
road_tells "the editor road" "Level editor card clicked" "editor entered with level MyLevel" \
  "New makes level MyLevel_2 with 0 objects" "library folder Geometry clicked" \
  "placed Prefabs/LevelObjects/Geometry/TileFull with index 1, its base at (2.00, 0.00, 0.00)" \
  "placed Prefabs/LevelObjects/Geometry/TileFull with index 2, its base at (6.00, 0.00, 0.00)" \
  "library folder EnemySpawns clicked" "placed Prefabs/LevelObjects/EnemySpawns/Sword1 with index 3" \
  "configuration 1 counts 1 enemies costing 100" \
  "a click on index 1 selects 1 object(s)" "the X arrow moves index 1 from (2.00, 0.00, 0.00) to" \
  "the Y wheel turns index 1 from 0.0 to" "typing -2.5 into the inspector's position Z puts index 1 at z = -2.50" \
  "library folder Triggers clicked" "placed trigger zone A with index 4" \
  "the spawner's trigger zone A is switched on" "New animation makes \"Animation 1\"" \
  "the playhead pressed to frame 60" \
  "at frame 60 the X arrow moves index 1 from .*; \"Animation 1\" keys its position at frames 0, 60$" \
  "Save writes MyLevel_2 with 5 objects, the save button shows it saved" "Play starts the playtest of MyLevel_2" \
  "the trigger zone A fired as the player passed" "the playtest of MyLevel_2 is beaten" \
  "the pause menu's Back to level editor clicked" \
  "back in the editor with level MyLevel_2 at configuration 0, the camera at .*, where it was$" \
  "the reopened level holds 5 objects, as saved" \
  "New challenge makes a challenge titled \"Road challenge\", described \"One box moves, one robot waits.\"" \
  "the challenge plays MyLevel_2" "Playtest challenge exports \"Road challenge\" and starts it with 1 level(s)" "end" &&
  road_repeats "the editor road"
road_verdict
