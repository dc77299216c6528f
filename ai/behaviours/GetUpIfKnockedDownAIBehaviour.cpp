/*
 * Pushes both movement axes fully, each with its own random sign, so the direction is one of four
 * diagonals, drawn anew each step.
 */
#include "ai/behaviours/GetUpIfKnockedDownAIBehaviour.h"

#include "engine/math/Random.h"
#include "robots/FirstPersonMover.h"

void GetUpIfKnockedDownAIBehaviour::UpdateBehaviour(Character* /*target*/, const engine::Vector3& /*positionDiff*/,
                                                    float /*relativeRotationX*/, float /*relativeRotationY*/) {
  // Cleared before the early return, so the movement claim ends as soon as the robot is up or
  // dead.
  _movedThisFrame = false;
  FirstPersonMover* robot = mover();
  if (robot == nullptr || !hasAliveCharacter() || !robot->IsOnFloorFromKick()) return;
  _movedThisFrame = true;
  robot->SetVerticalMovement(engine::Random::Range(0.0f, 1.0f) > 0.5f ? 1.0f : -1.0f);
  robot->SetHorizontalMovement(engine::Random::Range(0.0f, 1.0f) > 0.5f ? 1.0f : -1.0f);
}
