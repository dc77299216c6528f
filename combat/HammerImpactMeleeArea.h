#pragma once
// The damaging area of a hammer head. So far the knock-back it gives a struck
// robot, which the replay of a received hammer blow also applies.
#include "engine/math/Vector3.h"
#include "robots/Character.h"

class HammerImpactMeleeArea {
 public:
  // The robot flies 20 m/s along the blow's horizontal direction; a blow with
  // no horizontal part stops it.
  static void AddKnockBackVelocity(Character* character, const engine::Vector3& impactDirection) {
    if (character == nullptr) return;
    const engine::Vector3 horizontal(impactDirection.x, 0.0f, impactDirection.z);
    const float length = horizontal.magnitude();
    character->SetVelocity(length <= 1e-5f ? engine::Vector3::zero() : horizontal / length * 20.0f);
  }
};
