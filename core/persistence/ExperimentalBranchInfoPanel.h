#pragma once
// Shortcuts for testers of an experimental build: reset saved data, complete
// achievements, the story or the challenges, switch to the development
// matchmaker, change the full-screen resolution and force the touch controls.

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class ExperimentalBranchInfoPanel : public engine::Behaviour {
 public:
  struct Resolution {
    int Width = 0;
    int Height = 0;
  };

  // The panel's dog, which barks at every button.
  engine::Ref<engine::Animator> DogAnimator;
  engine::Ref<engine::Toggle> ForceTouchInputToggle;
  // The text under the selected control, where the matchmaker button reports.
  engine::Ref<engine::Text> SelectedControlLabel;

  // The display's size when the panel was first shown, landscape.
  static inline Resolution OriginalResolution{0, 0};
  // The input layer's debug switch that forces the on-screen touch controls.
  static inline bool ForceTouchControls = false;

  void OnResetDataClicked();
  void OnCompleteAllAchievementsClicked();
  void OnCompleteNextAchievementClicked();
  void OnCompleteStoryModeClicked();
  void OnCompleteAllChallengesClicked();
  void OnUseDevMatchmakerClicked();
  void OnNativeResolutionClicked() { setResolution(1); }  // each button barks first
  void OnHalfResolutionClicked() { setResolution(2); }
  void OnQuarterResolutionClicked() { setResolution(4); }
  void OnForceTouchInputToggleChanged(bool value) { ForceTouchControls = value; }

 protected:
  void Awake() override;

 private:
  void bark();
  void setResolution(int divisor);
};
