/*
 * Polls the tracker at most once per half second and, on success, writes both sides of the follow
 * link: the ally's escort tracker and the controller's target ally, which
 * CircleAroundAllyBehaviour reads.
 */
#include "ai/behaviours/AssignClosestAllyToFollowBehaviour.h"

#include "ai/controllers/AIController.h"
#include "engine/core/Time.h"
#include "robots/CharacterTracker.h"
#include "story/space/EscortSlotTracker.h"

void AssignClosestAllyToFollowBehaviour::UpdateBehaviour(Character* /*target*/, const engine::Vector3& /*positionDiff*/,
                                                         float /*relativeRotationX*/, float /*relativeRotationY*/) {
  const float now = engine::Time::time();
  if (now - _lastQueryTime <= 0.5f) return;
  // The time is stamped before the checks, so a step that finds no tracker or no ally also waits
  // out the half second before it searches again.
  _lastQueryTime = now;
  AIController* ai = controller();
  Character* robot = character();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (ai == nullptr || robot == nullptr || tracker == nullptr) return;
  const Character* current = ai->GetTargetAllyCharacter();
  if (current != nullptr && current->IsAttachedAndAlive()) return;
  Character* ally = tracker->GetClosestLivingAllyTo(robot, FollowType, DontFollowType);
  if (ally == nullptr) ally = tracker->GetClosestLivingAllyTo(robot, EnemyType::None, DontFollowType);
  if (ally == nullptr) return;
  ally->GetEscortSlotTracker()->AddEscortingCharacter(robot);
  ai->SetTargetAllyCharacter(ally);
}
