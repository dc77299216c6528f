#pragma once
// A flame jet of the construction props that welds a robot together.
//
// What is here so far: switching the jet on and off (its object) and putting
// it away; the ignition sound and its fade come with the robot's combat code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class RepairIncinerator : public engine::Behaviour {
 public:
  // The jet's object, shown while it burns.
  engine::Ref<engine::GameObject> FlameJet;

  void StartIncinerating() {
    _isIncinerating = true;
    if (engine::GameObject* jet = FlameJet.get()) jet->SetActive(true);
  }
  void StopIncincerating() {
    _isIncinerating = false;
    if (engine::GameObject* jet = FlameJet.get()) jet->SetActive(false);
  }
  void Disable() { StopIncincerating(); }
  bool IsIncinerating() const { return _isIncinerating; }

 private:
  bool _isIncinerating = false;
};
