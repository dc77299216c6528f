#pragma once
// A ship's shield in the space-combat chapter. What is here so far: its power
// and the damage shots deal to it; it reads as up for half a second after its
// power is gone, and shatters when the power drops below 0. The look and the
// difficulty scaling come with the space-combat code.
#include "core/Singleton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "story/space/BattleCruiserController.h"

class BattleCruiserShields : public engine::Behaviour {
 public:
  engine::Ref<BattleCruiserController> _owner;
  float ShieldPower = 100.0f;

  bool HasShieldPower() const {
    return ShieldPower > 0.0f || (_timeShieldLost >= 0.0f && engine::Time::time() < _timeShieldLost + 0.5f);
  }
  void DealDamageToShield(float amount) {
    const bool hadPower = ShieldPower > 0.0f;
    ShieldPower -= amount;
    if (hadPower && ShieldPower <= 0.0f) _timeShieldLost = engine::Time::time();
    if (ShieldPower < 0.0f) _isShattered = true;
  }
  bool IsShattered() const { return _isShattered; }

 private:
  float _timeShieldLost = -1.0f;
  bool _isShattered = false;
};
