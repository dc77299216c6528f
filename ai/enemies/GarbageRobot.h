#pragma once
// The robot that collects severed parts and carries them to the garbage
// chute, driven by its replicated GarbageBotState.
//
// What is here so far: the server's toggle of holding on a primary-attack
// press and the choice of the parts it picks up; movement, particles, speech
// and the chute drop come with the enemy code.

#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"
#include "net/schema/states/GarbageBotState.h"

class GarbageRobot {
 public:
  // Server: a frame whose keys have the primary attack pressed flips holding
  // and clears the key. A client's copy changes nothing. True when flipped.
  static bool ApplyPrimaryAttack(IGarbageBotState& state, bool& primaryAttackPressed, bool isServer) {
    if (!isServer || !primaryAttackPressed) return false;
    primaryAttackPressed = false;
    state.SetIsHoldingGarbage(!state.IsHoldingGarbage());
    return true;
  }
  // Indexes of the unclaimed parts within the pick-up radius of the attach
  // point or of the state's target location, in the given order, at most maxPieces.
  static std::vector<std::size_t> PickUpAllGarbageInRange(const IGarbageBotState& state,
                                                          const engine::Vector3& attachPoint, float radius,
                                                          std::size_t maxPieces,
                                                          const std::vector<engine::Vector3>& unclaimedParts) {
    std::vector<std::size_t> picked;
    for (std::size_t i = 0; i < unclaimedParts.size() && picked.size() < maxPieces; ++i) {
      const engine::Vector3& p = unclaimedParts[i];
      if (engine::Vector3::Distance(p, attachPoint) <= radius ||
          engine::Vector3::Distance(p, state.GarbageTargetLocation()) <= radius)
        picked.push_back(i);
    }
    return picked;
  }
};
