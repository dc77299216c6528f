#pragma once
// The story road's third and fourth chapters, each played by the player's keys and mouse once
// chapter 3 has been clicked in the chapter select: in the hideout both
// humans' upgrades are chosen on the upgrade screen ("NEXT HUMAN", then
// "START MISSION"), the first human is built and walks out through the
// hideout's door; in the fleet beacon the robot walks into the beacon, moves
// its mind into the waving ally with T, sets off the speech box, steps into
// the elevator that the barrage blows apart, walks up to the war cubes, fights
// the guards they wake and leaves for the main frame, where it fights the
// guards there and walks into the end cutscene up to the chapter's panel.
// Chapter 4 starts on the battle cruiser's deck: the flashback is waited out,
// the robot walks into the zone of its first transfer, the hacked screen that
// interrupts it is continued with its button, the mind's new robot fights the
// cruiser's guards and walks on to the arrival in the solar system, up to the
// chapter's panel.

#include "engine/core/Routine.h"

namespace vornak::headless {

class RoadFighter;

// Plays the chapter from the chapter select's click up to its end panel.
engine::Routine PlayTowerAssaultRoad(RoadFighter& fighter);
// Plays chapter 4 from the chapter select's click up to its end panel.
engine::Routine PlayBattleCruiserRoad(RoadFighter& fighter);

}  // namespace vornak::headless
