#pragma once
// A hacking grenade: it has no effect yet and says so in the log.
#include "combat/projectiles/Grenade.h"
#include "engine/Log.h"

class HackingGrenade : public Grenade {
 protected:
  void CreateDetonationEffect() override { engine::Debug::Log("TODO!"); }
};
