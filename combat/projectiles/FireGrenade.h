#pragma once
// A fire grenade: a laser-like blast, then the arrow grenade's flaming arrows.
#include "combat/projectiles/ArrowGrenade.h"

class FireGrenade : public ArrowGrenade {
 protected:
  void CreateDetonationEffect() override;
};
