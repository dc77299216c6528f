#pragma once
// A stun grenade: an EMP blast that strips the armour of the robots around,
// stuns them and pushes them away level with the ground.
#include "combat/projectiles/Grenade.h"

class StunGrenade : public Grenade {
 public:
  float Range = 5.0f;
  float StunDuration = 2.0f;
  float KnockbackVelocity = 8.0f;
  float KnockbackDistance = 2.0f;

  // The push of a robot at `chest` from a blast at `position`: the unit
  // direction with its vertical part dropped (not made unit again).
  static engine::Vector3 GetPushDirection(const engine::Vector3& position, const engine::Vector3& chest);

 protected:
  void CreateDetonationEffect() override;
};
