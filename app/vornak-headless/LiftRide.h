#pragma once
// What the scripted runs of the real game share on the way through the arena:
// the way from the title screen into an endless game, the lift and the main
// player as they stand now, and the ride that carries the player on the lift
// (the director holds him on its floor).
#include <functional>

#include "engine/core/Routine.h"

class ArenaLift;
class Character;

namespace engine {
struct Vector3;
}

namespace vornak::headless {

// The arena's lift, or null before the arena is built.
ArenaLift* ArenaLiftNow();
// The main player's robot, or null while there is none.
Character* MainPlayerNow();

// Waits for the title screen of the game's start, then half a second more.
engine::Routine WaitForTitleScreen();
// From the title screen: starts an endless game and waits until the player's
// robot stands in the built start area, out of its construction bay.
engine::Routine StartEndlessFromTitle();

// While the new robot is built in the start area's bay (the construction
// cutscene holds its input), waits for the build to end, at most 15 s.
engine::Routine WaitForConstruction();

// Waits for the lift to rest, then keeps the player on its floor until it
// starts (at most 10 s of game time) and while it travels. Ends when it
// has arrived; where the player goes from there is the caller's.
engine::Routine CarryPlayerOnLift();

class RoadHands;

// A player standing in the resting lift keeps to its middle (the caller's
// steering toward the point given) until it leaves, at most 10 s of game
// time, lets go of the keys and rides along until it has arrived.
engine::Routine RideAlongInLift(RoadHands& hands, std::function<void(const engine::Vector3&)> steerTo);

}  // namespace vornak::headless
