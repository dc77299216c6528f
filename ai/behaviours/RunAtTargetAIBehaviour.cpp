/*
 * While no behaviour claims turning or movement, an update advances a noise position, sets
 * sideways input from it unless a sidestep is running, and hands the opponent's position to
 * walkTowardsPosition. No arrival callback is passed, so reaching the opponent triggers nothing
 * here.
 */
#include "ai/behaviours/RunAtTargetAIBehaviour.h"

#include "ai/behaviours/AIComposableBehaviourController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "robots/Character.h"

void RunAtTargetAIBehaviour::Initialize(AIController* controller) {
  RobotAIBehaviour::Initialize(controller);
  _horizantalPerlinSeed = engine::Random::Range(0.0f, 1.0f);
  // Random starts let robots created together read different noise.
  _horizontalPerlinProgress = engine::Random::Range(0.0f, 1000.0f);
}

void RunAtTargetAIBehaviour::UpdateBehaviour(Character* target, const engine::Vector3& /*positionDiff*/,
                                             float /*relativeRotationX*/, float /*relativeRotationY*/) {
  const AIComposableBehaviourController* ai = composable();
  Character* robot = character();
  if (ai == nullptr || robot == nullptr || target == nullptr) return;
  if (ai->IsMovementInputDisabledByAnyAIBehaviour() || ai->IsTurningInputDisabledByAnyAIBehaviour()) {
    _wasControllingMovementLastUpdate = false;
    return;
  }
  _wasControllingMovementLastUpdate = true;
  if (!IsStrafingAroundObstacle()) {
    _horizontalPerlinProgress += engine::Time::deltaTime() * PerlinSpeedMultiplier;
    // Noise of 0.5 gives 0, 0.25 gives 2.5 and 0.75 gives -2.5.
    robot->SetHorizontalMovement(
        (1.0f - 2.0f * engine::Mathf::PerlinNoise(_horizontalPerlinProgress, _horizantalPerlinSeed)) * 5.0f);
  }
  walkTowardsPosition(target->transform()->position());
}
