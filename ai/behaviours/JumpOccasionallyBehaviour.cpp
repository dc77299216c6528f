/*
 * Presses and releases the jump key across two steps, timed by _nextJump.
 */
#include "ai/behaviours/JumpOccasionallyBehaviour.h"

#include "combat/abilities/Ability.h"
#include "engine/core/Time.h"
#include "robots/FirstPersonMover.h"

namespace {
// The robot's ability in hand is in use.
bool IsUsingAnyAbility(const FirstPersonMover& robot) {
  const Ability* ability = robot.GetCurrentAbility();
  return ability != nullptr && ability->IsUsingAbility();
}
}  // namespace

void JumpOccasionallyBehaviour::UpdateBehaviour(Character* /*target*/, const engine::Vector3& /*positionDiff*/,
                                                float /*relativeRotationX*/, float /*relativeRotationY*/) {
  FirstPersonMover* robot = mover();
  if (robot == nullptr || !robot->IsAttachedAndAlive()) return;
  // The release must come before the press below; the other way round, the key would go up in the
  // step that pressed it.
  if (_isKeyDown) {
    robot->SetJumpKeyDown(false);
    _isKeyDown = false;
  }
  const float now = engine::Time::time();
  // An ability in use does not move _nextJump, so an overdue jump comes on the first step after
  // the ability ends.
  if (now > _nextJump && !IsUsingAnyAbility(*robot)) {
    robot->SetJumpKeyDown(true);
    _isKeyDown = true;
    _nextJump = now + CooldownRange.GetRandomValue();
  }
}
