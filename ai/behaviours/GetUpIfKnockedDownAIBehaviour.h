#pragma once
// Gets a kicked-down robot back on its feet by pushing its movement axes in
// random directions while it lies on the floor; it claims the movement for
// the steps it does so.
#include "ai/behaviours/AIBehaviour.h"

class GetUpIfKnockedDownAIBehaviour : public ComposableFirstPersonMoverBehaviour {
 public:
  void UpdateBehaviour(Character* targetOpponentCharacter, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;
  bool DisableOtherMovementInputThisFrame() const override { return _movedThisFrame; }

 private:
  bool _movedThisFrame = false;
};
