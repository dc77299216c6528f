#pragma once
// The local angles a humanoid robot captured after executing the rotation
// part of its last command: model, camera holder, torso and the robot
// itself, with the game time of the capture. Between commands the robot
// restores them and re-applies the look movement not yet packed, so the view
// turns smoothly on frames without a command.
#include "engine/math/Vector3.h"

struct RotationSmoothingState {
  engine::Vector3 CharacterModelLocalEulerAngles;
  engine::Vector3 CameraHolderLocalEulerAngles;
  engine::Vector3 TorsoTransformLocalEulerAngles;
  engine::Vector3 LocalEulerAngles;
  float StateCaptureTime = 0.0f;
};
