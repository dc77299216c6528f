#pragma once
// The plain input handler: every action to its robot key one to one, with no
// touch controls and no target switching.

#include "input/ControllerInputHandler.h"

class DefaultDeviceInputController : public ControllerInputHandler {
 public:
  using ControllerInputHandler::ControllerInputHandler;

  void HandleDefaultMapCategory(const Player* player, float lookVertical, float lookHorizontal,
                                float desiredRotationAmount) override;
  void HandleSpaceshipMapCategory(const Player* player) override;
  float GetHorizontalLookAxis(float lookSensitivityMultiplier, const Player* player,
                              engine::Vector3 angularVelocity) override;
  float GetVerticalLookAxis(int lookInvertMultiplier, float lookSensitivityMultiplier, const Player* player,
                            engine::Vector3 angularVelocity) override;

  // The spaceship keys, shared by both handlers.
  static void WriteSpaceshipKeys(Character& character, const Player& player);
};
