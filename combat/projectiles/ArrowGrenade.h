#pragma once
// A grenade that bursts into flaming arrows, one toward the chest of every
// robot around (the thrower too, when it stands within the radius).
#include "combat/projectiles/Grenade.h"

class ArrowGrenade : public Grenade {
 public:
  float ExplosionRadius = 6.0f;

 protected:
  void CreateDetonationEffect() override;
  void fireArrowsAround();
};
