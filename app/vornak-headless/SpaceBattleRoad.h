#pragma once
// The story road's last chapter, the space battle, played by the player's
// keys and mouse once chapter 5 has been clicked in the chapter select: the
// level's camera flight and boarding are waited out, the three lessons are
// answered (the laser fired, refused in the missile lesson while a missile
// flies, the rolls and the boost pressed), the enemy cruisers are hunted down
// with the mouse, W, the laser and missiles, and once the story is beaten the
// credits are fast-forwarded and left by their exit button for the title.

#include "engine/core/Routine.h"

namespace vornak::headless {

class RoadHands;

// Plays the chapter from the chapter select's click to the title after the credits.
engine::Routine PlaySpaceBattleRoad(RoadHands& hands);
// Whether the last road played the battle won, the credits and the way back to the title.
bool SpaceBattleRoadPlayed();

}  // namespace vornak::headless
