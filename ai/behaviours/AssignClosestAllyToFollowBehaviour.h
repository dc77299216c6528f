#pragma once
// Gives the controller an ally to follow: every half second while it has
// none alive, the nearest living ally of the wanted kind (or of any kind but
// the excluded one), which takes this robot among its escorts.
#include "ai/behaviours/AIBehaviour.h"
#include "core/persistence/records/EnemyType.h"

class AssignClosestAllyToFollowBehaviour : public AIBehaviour {
 public:
  EnemyType FollowType = EnemyType::None;
  EnemyType DontFollowType = EnemyType::None;

  void UpdateBehaviour(Character* targetOpponentCharacter, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;

 private:
  float _lastQueryTime = 0.0f;
};
