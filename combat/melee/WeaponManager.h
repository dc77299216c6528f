#pragma once
// The scene's table of weapon animations: per weapon the animator controllers
// of a robot's upper body and legs.
//
// What is here so far: the controllers and the question which of them are
// combat controllers; the model variants come with the weapons code.
#include <memory>

#include "core/Singleton.h"
#include "engine/animation/AnimatorController.h"

class WeaponManager : public Singleton<WeaponManager> {
 public:
  using Controller = std::shared_ptr<const engine::AnimatorController>;

  Controller DefaultUpperBodyAnimator, HammerUpperBodyAnimator, SpearUpperBodyAnimator;
  Controller Multiplayer_DefaultUpperBodyAnimator, Multiplayer_HammerUpperBodyAnimator,
      Multiplayer_SpearUpperBodyAnimator;
  Controller DefaultLegsAnimator;

  // The default, hammer and spear upper-body sets (both) and the legs.
  bool IsCombatAnimationController(const engine::AnimatorController* controller) const {
    if (controller == nullptr) return false;
    for (const Controller* known : {&DefaultUpperBodyAnimator, &HammerUpperBodyAnimator, &SpearUpperBodyAnimator,
                                    &Multiplayer_DefaultUpperBodyAnimator, &Multiplayer_HammerUpperBodyAnimator,
                                    &Multiplayer_SpearUpperBodyAnimator, &DefaultLegsAnimator})
      if (known->get() == controller) return true;
    return false;
  }
};
