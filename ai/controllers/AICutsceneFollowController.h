#pragma once
// Walks a humanoid robot of a story scene after a given transform: forward
// while farther than RunForwardUntilRange, turning towards it; within range
// it lets go of forward and turns to the target's own heading. It never
// chooses opponents.
#include "ai/controllers/AIController.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
class FirstPersonMover;

class AICutsceneFollowController : public AIController {
 public:
  float HorzinotalCursorMovementPerRelativeRotation = 0.02f;
  float RunForwardUntilRange = 3.0f;

  // The transform to follow (from the story scene's data).
  void SetTargetTransform(engine::Transform* targetTransform) { _targetTransform = targetTransform; }
  // One frame's following (public for tests).
  void Step();

 protected:
  void OnEnable() override;
  void Update() override { Step(); }

 private:
  engine::Ref<FirstPersonMover> _firstPersonMover;
  engine::Ref<engine::Transform> _targetTransform;
  bool _isRunningForward = false;
};
