#pragma once
// The input handler of the player's robot for every device family: touch
// controls, gamepads and keyboard. It writes the robot's keys from the local
// player's actions, the attack stick's press flags and the jetpack stick's
// dash, switches the aim assist's locked target by button, mouse wheel or
// right-stick flick, and computes the look axes (the bow-aim sensitivity while
// aiming a bow).

#include "engine/core/Ref.h"
#include "input/ControllerInputHandler.h"

class AutoAimController;

class TouchScreenControllerInputHandler : public ControllerInputHandler {
 public:
  static constexpr float RIGHT_STICK_FLICK_THRESHOLD = 0.8f;
  static constexpr float RIGHT_STICK_FLICK_RESET_THRESHOLD = 0.3f;
  static constexpr float SCROLL_TARGET_SWITCH_COOLDOWN = 0.2f;

  TouchScreenControllerInputHandler(Character* character, FirstPersonMover* firstPersonMover);

  void HandleDefaultMapCategory(const Player* player, float lookVertical, float lookHorizontal,
                                float desiredRotationAmount) override;
  void HandleSpaceshipMapCategory(const Player* player) override;
  float GetHorizontalLookAxis(float lookSensitivityMultiplier, const Player* player,
                              engine::Vector3 angularVelocity) override;
  float GetVerticalLookAxis(int lookInvertMultiplier, float lookSensitivityMultiplier, const Player* player,
                            engine::Vector3 angularVelocity) override;

  // The jetpack stick wants a dash this frame (read once).
  void SetIsDashFromThumbstick() { _isDashFromThumbstick = true; }
  AutoAimController* GetAutoAimController() const { return _autoAimController.get(); }

 private:
  void switchTargets(const Player& player);
  float effectiveSensitivity(float lookSensitivityMultiplier) const;
  bool aimAssistOn() const;

  engine::Ref<AutoAimController> _autoAimController;
  bool _isDashFromThumbstick = false;
  bool _isRightStickFlickArmed = true;
  float _lastScrollTargetSwitchTime = 0.0f;
};
