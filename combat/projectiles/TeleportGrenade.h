#pragma once
// A grenade that brings its thrower to where it goes off.
#include "combat/projectiles/Grenade.h"

class TeleportGrenade : public Grenade {
 protected:
  void CreateDetonationEffect() override;
};
