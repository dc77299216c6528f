#pragma once
// Walks a stealth enemy along its patrol route: from way point to way point,
// waiting where a way point says, turning back or looping as the way points
// say, and standing aside while the search is busy (it then carries on to
// the same way point). It claims turning and movement while it walks or waits.

#include "ai/behaviours/RobotAIBehaviour.h"
#include "engine/core/Ref.h"

class PatrolWayPoint;
class StealthGameEnemyAIController;

class PatrolAIBehaviour : public RobotAIBehaviour {
 public:
  void Initialize(AIController* controller) override;
  void OnUpdateAllBehavioursAboutToStart() override { _movedThisFrame = false; }
  void UpdateBehaviour(Character* targetOpponentCharacter, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;
  bool DisableOtherTurningThisFrame() const override { return _movedThisFrame; }
  bool DisableOtherMovementInputThisFrame() const override { return _movedThisFrame; }

  PatrolWayPoint* GetTargetWayPoint() const { return _targetWayPoint.get(); }
  bool IsFollowingWaypointsForward() const { return _isFollowingWaypointsForward; }

 private:
  void onArrivedAtWayPoint();

  engine::Ref<StealthGameEnemyAIController> _stealthController;
  engine::Ref<PatrolWayPoint> _targetWayPoint;
  bool _isFollowingWaypointsForward = true;
  float _timeToStartWalking = 0.0f;
  bool _movedThisFrame = false;
};
