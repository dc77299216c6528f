#pragma once
// What the grenade kinds share when they go off: the upright robots around
// the blast, knocked over away from it.
#include <vector>

#include "engine/math/Vector3.h"

class Character;
class FirstPersonMover;

struct GrenadeBlast {
  // The living humanoid robots within the range that stand, do not ride and are active.
  static std::vector<FirstPersonMover*> RobotsAround(const engine::Vector3& position, float range);
  // Every robot around is sent falling straight away from the point (no
  // direction when it stands on it).
  static void KnockDownAround(const engine::Vector3& position, float range, float powerMultiplier);
  static void PlayExplosionSound(const engine::Vector3& position);
};
