#pragma once
// The relay on a robot's legs model: the legs clips' events (feet touching
// down, kick probes on and off, a raptor's tail) reach the robot's model
// through it. Its method names are what the clips call.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CharacterModel;

class MechLegsAnimator : public engine::Behaviour {
 public:
  engine::Ref<CharacterModel> OwnerModel;

  MechLegsAnimator();
  MechLegsAnimator(const MechLegsAnimator& other) = default;

  void OnFootAboutToBeDownRight();
  void OnFootAboutToBeDownLeft();
  void OnFootDownRight();
  void OnFootDownLeft();
  void EnableRightLegKickProbe();
  void DisableRightLegKickProbe();
  void EnableLeftLegKickProbe();
  void DisableLeftLegKickProbe();
  void EnableTailKickProbe();
  void DisableTailKickProbe();
};
