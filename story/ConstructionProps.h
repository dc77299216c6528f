#pragma once
// The scaffolding and flame jets shown while a robot is being built.
//
// What is here so far: its flame jets and the props moved off the robot while
// they burn; installing the construction animators comes with the story code.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "robots/RepairIncinerator.h"

class ConstructionProps : public engine::Behaviour {
 public:
  std::vector<engine::Ref<RepairIncinerator>> Incinerators;
  // Props moved from the robot to its parent while the jets burn.
  std::vector<engine::Ref<engine::Transform>> UnparentForIncineration;

  void UnparentThingsForIncineration() {
    _unparented.clear();
    for (const engine::Ref<engine::Transform>& prop : UnparentForIncineration) {
      engine::Transform* moved = prop.get();
      if (moved == nullptr) continue;
      _unparented.push_back({moved, moved->parent()});
      engine::Transform* robot = transform()->parent();
      moved->SetParent(robot != nullptr ? robot->parent() : nullptr, true);
    }
  }
  void RestoreUnparentedIncinerationObjects() {
    for (const Moved& entry : _unparented)
      if (entry.prop) entry.prop->SetParent(entry.home.get(), true);
    _unparented.clear();
  }

 private:
  struct Moved {
    engine::Ref<engine::Transform> prop;
    engine::Ref<engine::Transform> home;
  };
  std::vector<Moved> _unparented;
};
