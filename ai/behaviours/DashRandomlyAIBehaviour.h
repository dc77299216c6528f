#pragma once
// Dashes (a 0.2 s press of the jetpack key) at random intervals, unless the
// target is already close.
#include "ai/behaviours/AIBehaviour.h"
#include "core/util/MinMaxRange.h"

class DashRandomlyAIBehaviour : public ComposableFirstPersonMoverBehaviour {
 public:
  MinMaxRange WaitBetweenDashes;
  float DontDashIfWithin = 0.0f;

  void Initialize(AIController* controller) override;
  void UpdateBehaviour(Character* targetOpponentCharacter, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;

 private:
  float _nextDashTime = 0.0f;
  float _lastDashTime = 0.0f;
};
