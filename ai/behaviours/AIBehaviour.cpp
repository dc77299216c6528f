/*
 * Gives behaviours their links to the controller and robot, and wraps angles for the steering
 * code. Initialize has to run before a behaviour is updated, since the handles it sets are what
 * the accessors return.
 */
#include "ai/behaviours/AIBehaviour.h"

#include <cmath>

#include "ai/behaviours/AIComposableBehaviourController.h"
#include "ai/controllers/AIController.h"
#include "engine/math/Mathf.h"
#include "robots/FirstPersonMover.h"

// 270 becomes -90, and -190 is first lifted to 170. The clamp absorbs rounding at the ends of the
// range.
float NormalizeRelativeAngle(float degrees) {
  float a = degrees - std::floor(degrees / 360.0f) * 360.0f;
  a = engine::Mathf::Clamp(a, 0.0f, 360.0f);
  return a > 180.0f ? a - 360.0f : a;
}

void AIBehaviour::Initialize(AIController* controller) {
  _controller = controller;
  _character = controller != nullptr ? controller->GetCharacter() : nullptr;
}

void AIBehaviour::UpdateBehaviour(Character* /*targetOpponentCharacter*/, const engine::Vector3& /*positionDiff*/,
                                  float /*relativeRotationX*/, float /*relativeRotationY*/) {}

// The base call comes first because it sets _character, which is cast here. Either cast gives null
// when the type does not fit.
void ComposableFirstPersonMoverBehaviour::Initialize(AIController* controller) {
  AIBehaviour::Initialize(controller);
  _firstPersonMover = dynamic_cast<FirstPersonMover*>(_character.get());
  _composableController = dynamic_cast<AIComposableBehaviourController*>(controller);
}

bool ComposableFirstPersonMoverBehaviour::hasAliveCharacter() const {
  const FirstPersonMover* robot = _firstPersonMover.get();
  return robot != nullptr && robot->IsAttachedAndAlive() && robot->HasCharacterModel();
}
