#pragma once
// The mortar shell: thrown by the player's grenade weapon, the bomb dropper
// and mortar walkers. It explodes into shrapnel and knocks robots over.
#include "combat/projectiles/Grenade.h"

class MortarProjectile : public Grenade {
 public:
  int NumShrapnelsToCreate = 12;
  float KnockbackRange = 5.0f;

 protected:
  void CreateDetonationEffect() override;
};
