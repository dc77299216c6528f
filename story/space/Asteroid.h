#pragma once
// An asteroid of the space-combat scenes.
//
// What is here so far: whether it has taken damage (it tells the bus
// "AsteroidDamaged" when it does), whether it can, and its on-screen target
// marker; its flight, looks and break-up come with the space-combat code.

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Behaviour.h"

class Asteroid : public engine::Behaviour {
 public:
  bool _hasTakenDamage = false;

  // A hit: an asteroid that can take damage marks itself and tells the bus.
  void TakeDamage() {
    if (!_canTakeDamage) return;
    _hasTakenDamage = true;
    if (GlobalEventManager* bus = GlobalEventManager::Instance()) bus->Dispatch(GlobalEvents::AsteroidDamaged);
  }
  void SetCanTakeDamage(bool canTakeDamage) { _canTakeDamage = canTakeDamage; }
  bool CanTakeDamage() const { return _canTakeDamage; }
  void TryCreateLocationMarker() {
    if (!_hasTakenDamage) _hasLocationMarker = true;
  }
  void DestroyLocationMarker() { _hasLocationMarker = false; }
  bool HasLocationMarker() const { return _hasLocationMarker; }

 private:
  bool _canTakeDamage = true;
  bool _hasLocationMarker = false;
};
