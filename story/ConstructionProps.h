#pragma once
// The scaffolding and flame jets shown while a robot is being built: its flame
// jets and the props moved off the robot while they burn, and the animator
// controllers the robot's model plays meanwhile (the legs' own controller is
// kept to be given back, and the model does not change its upper controller
// by itself until the construction gives it back).

#include <memory>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "robots/RepairIncinerator.h"

class CharacterModel;
class FirstPersonMover;

class ConstructionProps : public engine::Behaviour {
 public:
  std::vector<engine::Ref<RepairIncinerator>> Incinerators;
  std::shared_ptr<const engine::AnimatorController> UpperConstructionController;
  std::shared_ptr<const engine::AnimatorController> LowerConstructionController;

  // Remembers the robot and its model and gives the model's animators the
  // construction controllers (the legs' own one kept).
  void OverrideAnimationControllers(FirstPersonMover* robot);
  // The legs get their own controller back.
  void RestoreLegsAnimator();
  // Unless the robot has left the network game, its model chooses its upper
  // controller again and the robot's weapon parameters are set on it.
  void RestoreUpperAnimator();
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
  engine::Ref<FirstPersonMover> _robot;
  engine::Ref<CharacterModel> _model;
  std::shared_ptr<const engine::AnimatorController> _legsController;
};
