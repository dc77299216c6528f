#pragma once
// The base of the composable behaviours that walk a humanoid robot to a point
// without a navigation mesh: it turns the robot, walks it forward, jumps low
// obstacles, sidesteps around walls, notices when the robot is stuck and
// reports arrival through a callback (also when it gives up, so the caller
// moves on).
#include "ai/behaviours/AIBehaviour.h"
#include "core/util/MinMaxRange.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class RobotAIBehaviour : public AIBehaviour {
 public:
  // Horizontal distance to the goal at which the walk has arrived.
  float RangeToStopWalking = 0.0f;
  // Above 0: the robot turns in place while the goal is farther aside.
  float MaxRelativeRotationYToMoveForward = 0.0f;
  // Horizontal travel per one-second window at or below which the robot is stuck.
  float StuckThreshold = 0.0f;
  // A goal this much higher than the robot sends it to a jump pad.
  float SeekJumpPadIfTargetAboveY = 0.0f;
  MinMaxRange TimeToWaitBetweenObstacleDetection;

  void Initialize(AIController* controller) override;

  // The facing wanted on arrival (set by the callers of the walk).
  void SetWalkTargetFinalRotationY(float rotationY) {
    _hasWalkTargetFinalRotationY = true;
    _walkTargetFinalRotationY = rotationY;
  }
  void ClearWalkTargetFinalRotationY() { _hasWalkTargetFinalRotationY = false; }
  bool HasWalkTargetFinalRotationY() const { return _hasWalkTargetFinalRotationY; }
  float GetWalkTargetFinalRotationY() const { return _walkTargetFinalRotationY; }
  bool IsStrafingAroundObstacle() const;
  // The jump pad the walk heads for while the goal is high, or null.
  engine::Transform* GetTargetJumpPad() const { return _targetJumpPad.get(); }

  // One step of walking to the goal; the callback runs on arrival (and may
  // run again on later calls).
  void walkTowardsPosition(const engine::Vector3& targetPosition, const engine::Delegate<void()>& arrivedCallback = {});
  // One step of turning on the spot towards the goal.
  void turnTowardsPosition(const engine::Vector3& targetPosition, const engine::Delegate<void()>& arrivedCallback = {});
  // True once per one-second window in which the robot travelled at most StuckThreshold.
  bool updateGettingStuckDetection();
  void checkForObstaclesAndUpdateStrafing(const engine::Vector3& positionDiffToTarget,
                                          const engine::Vector3& targetPosition);
  static bool isPathObstructed(const engine::Vector3& raycastStart, const engine::Vector3& forwardDirection,
                               float maxDistance);
  // Distance to the environment along the robot's forward direction from the
  // start moved offsetRight along its right; -1 when nothing is hit.
  float getEnvironmentCollisionDistance(const engine::Vector3& raycastStart, float offsetRight,
                                        float maxDistance) const;

 protected:
  AIComposableBehaviourController* composable() const { return _composableController.get(); }
  FirstPersonMover* mover() const { return _firstPersonMover.get(); }
  float robotYaw() const;
  void rotate(float relativeRotationY);

  engine::Ref<AIComposableBehaviourController> _composableController;
  engine::Ref<FirstPersonMover> _firstPersonMover;

 private:
  bool _hasWalkTargetFinalRotationY = false;
  float _walkTargetFinalRotationY = 0.0f;
  float _deltaPositionSum = 0.0f;
  float _deltaPositionTimeStart = 0.0f;
  engine::Vector3 _lastPositionOfCharacter;
  bool _hasMeasuredPosition = false;
  engine::Ref<engine::Transform> _targetJumpPad;
  float _timeToRefreshClosestJumpPad = 0.0f;
  float _timeToDetectObstacles = 0.0f;
  int _horizontalStrafeDirection = 0;
  int _verticalStrafeDirection = 0;
  float _strafingAbsoluteRotationTargetY = 0.0f;
  float _timeToStopStrafingAroundObstacle = 0.0f;
  engine::Vector3 _lastPositionWeJumped;
  float _lastJumpTime = -1000.0f;
};
