#pragma once
// The level's automated laser blasts.
//
// What is here so far: which robots an active blast targets; the blasts
// themselves come with the hazards code.

#include <algorithm>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "robots/Character.h"

class AutomatedLaserManager : public Singleton<AutomatedLaserManager> {
 public:
  // Whether an active blast targets the robot (false without a manager).
  static bool IsTargetedByLaser(const Character* character) {
    const AutomatedLaserManager* manager = Instance();
    if (manager == nullptr || character == nullptr) return false;
    return std::any_of(manager->_targets.begin(), manager->_targets.end(),
                       [character](const engine::Ref<engine::Object>& t) { return t.get() == character; });
  }
  void AddTarget(engine::Object* target) { _targets.emplace_back(target); }
  void RemoveTarget(engine::Object* target) {
    std::erase_if(_targets, [target](const engine::Ref<engine::Object>& t) { return !t || t.get() == target; });
  }

 private:
  std::vector<engine::Ref<engine::Object>> _targets;
};
