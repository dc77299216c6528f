#pragma once
// The mind-space mortar walkers' grenade: a shockwave that knocks robots over.
#include "combat/projectiles/Grenade.h"

class ShockwaveGrenade : public Grenade {
 public:
  float KnockbackRange = 6.0f;
  float ForceMultiplier = 1.5f;

 protected:
  void CreateDetonationEffect() override;
};
