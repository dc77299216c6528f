#pragma once
// Runs at the target with a wavering sideways motion, walking through the
// robot walk (obstacles, jumps, stuck detection). It claims turning and
// movement for the steps it steers and stands aside for the next one, so on
// its own it steers every second step and its keys stay in force between.
#include "ai/behaviours/RobotAIBehaviour.h"

class RunAtTargetAIBehaviour : public RobotAIBehaviour {
 public:
  float PerlinSpeedMultiplier = 0.0f;

  void Initialize(AIController* controller) override;
  void UpdateBehaviour(Character* targetOpponentCharacter, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;
  bool DisableOtherTurningThisFrame() const override { return _wasControllingMovementLastUpdate; }
  bool DisableOtherMovementInputThisFrame() const override { return _wasControllingMovementLastUpdate; }

 private:
  bool _wasControllingMovementLastUpdate = false;
  float _horizantalPerlinSeed = 0.0f;
  float _horizontalPerlinProgress = 0.0f;
};
