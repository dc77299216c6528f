#pragma once
// A homing missile of the space-combat chapter. What is here so far: its
// detonation when a weapon hits it, which ends it; its flight and blast come
// with the space-combat code.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class BattleCruiserMissile : public engine::Behaviour {
 public:
  virtual void DetonateFromWeaponContact() {
    _hasDetonated = true;
    gameObject()->SetActive(false);
  }
  bool HasDetonated() const { return _hasDetonated; }

 private:
  bool _hasDetonated = false;
};
