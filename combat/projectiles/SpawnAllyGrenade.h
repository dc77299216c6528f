#pragma once
// A grenade that calls in an allied robot where it goes off.
#include "combat/projectiles/Grenade.h"
#include "core/persistence/records/EnemyType.h"

class SpawnAllyGrenade : public Grenade {
 public:
  ::EnemyType EnemyType = ::EnemyType::None;

 protected:
  void CreateDetonationEffect() override;
};
