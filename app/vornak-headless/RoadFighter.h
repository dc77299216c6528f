#pragma once
// The player's feet and sword on the roads that play levels: the robot
// steered to a point with the mouse and W, the ride on the lift, and the
// sword against every enemy of the level in turn. An enemy the sword has not
// felled after a while, and a player who did not reach the lift on foot, are
// seen to by the director, and the road says so.

#include <string>

#include "RoadHands.h"
#include "RoadSteering.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace vornak::headless {

// Prints the road's line "road: <line>" at once.
void SayRoad(const std::string& line);

// Waits for a robot of the player's that has stepped out of its
// construction bay (at most 30 s for it to stand, 15 s for the build), then
// a second more.
engine::Routine WaitForPlayerOutOfBay();

// Lock-on keeps the robot square to the robot it locked, which defeats the
// sword's aim: V switches it off, once (switchedOff tells it was done).
engine::Routine SwitchLockOnOff(RoadHands& hands, bool& switchedOff);

class RoadFighter {
 public:
  RoadHands& Hands() { return _hands; }
  // The mind has moved into another robot: how far the mouse turns it is learnt anew.
  void NewBody() { _steering = RoadSteering(); }
  // Degrees between the robot's yaw and its aim at the last steering step.
  float AimError() const { return _aimError; }

  // One frame of steering towards a point with the mouse and W; true once within `within`.
  bool SteerTowards(const engine::Vector3& target, float within, float yawOffset = 0.0f);
  // Steers towards a point until within reach, at most `seconds`, then lets go.
  engine::Routine WalkTo(engine::Vector3 target, float within, float seconds);
  // Into the resting lift and along on its ride; `where` names the floor it leaves.
  engine::Routine RideLift(const char* where);
  // From the arena of the won level down to the upgrade room until the next
  // level stands (at most 60 s), then out of the lift, so that walking in
  // again sends it up.
  engine::Routine DownToTheNextLevel(std::string wonLevelID);
  // The sword against every enemy in turn, until none stands or the player falls; an enemy still standing after
  // `swordSeconds` is struck down by the director. Enemies still held by the level's scene (hidden, or falling into
  // the arena) are waited for.
  engine::Routine Fight(float swordSeconds = kSwordSeconds);
  // V, once: lock-on keeps the robot square to the enemy it has locked, which defeats the sword's aim.
  engine::Routine LockOnOff();

 private:
  static constexpr float kSwordSeconds = 15.0f;
  // Below this height the player stands under the arena (start area, upgrade room).
  static constexpr float kBelowTheArena = -10.0f;
  // The sword's aim, as the main road found it: the lead left of the opponent (m), the distance a strike
  // starts at (m) and the aim it needs (degrees).
  static constexpr float kStrikeLead = 1.0f;
  static constexpr float kStrikeDistance = 2.0f;
  static constexpr float kStrikeAim = 10.0f;
  RoadHands _hands;
  RoadSteering _steering;
  float _aimError = 0.0f;
  bool _lockOnSwitchedOff = false;
};

}  // namespace vornak::headless
