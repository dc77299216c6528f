#pragma once
// The suspicion marker that floats over a stealth robot while it looks for
// the player: "Detecting" with the first meter while it may have seen
// something, "Appear" with the second while it investigates. It gives itself
// back to its pool as soon as the robot is gone, dead, detached, switched to
// its AI or in any other state.

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "robots/LookForPlayerState.h"

class FirstPersonMover;

class StealthCharacterStateUIIndicator : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::Image> MaybeSawSomethingFillImage;
  engine::Ref<engine::Image> InvestigatingFillImage;

  // The marker's object with both meters, for the stealth AI's pool.
  static StealthCharacterStateUIIndicator* Create(engine::RectTransform* parent);

  void Initialize(FirstPersonMover* character);
  void DestroySelf();

 protected:
  void Update() override;

 private:
  engine::Ref<FirstPersonMover> _character;
  bool _hasPlayedActiveInvesitgationAnim = false;
};

// A HUD display of the sword's swing: two rectangles placed in the layout;
// nothing moves them.
class SwordSwingDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> SwordIndicatorTransform;
  engine::Ref<engine::RectTransform> SwordRingTransform;
};
