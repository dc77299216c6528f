/*
 * Lets a robot rise at gravity multiplier 1 when it jumps or is knocked over, then restores the
 * template's multiplier in FixedUpdate. Start must run first, as it saves the value to restore.
 * The chest, where there is one, serves as both eye point and aiming point.
 */
#include "ai/enemies/AnalysisBotCharacter.h"

#include "robots/CharacterModel.h"

using engine::Vector3;

// The template's multiplier is taken once the robot is set up.
void AnalysisBotCharacter::Start() {
  FirstPersonMover::Start();
  _defaultGravityMultiplier = GravityMultiplier;
}

void AnalysisBotCharacter::TriggerJump(const Vector3& jumpVelocity) {
  GravityMultiplier = 1.0f;
  _hasModifiedGravity = true;
  FirstPersonMover::TriggerJump(jumpVelocity);
}

void AnalysisBotCharacter::SendFalling(const Vector3& direction, float powerMultiplier, float stayDownMultiplier,
                                       float verticalForceAddition, Character* characterWhoKickedUs) {
  FirstPersonMover::SendFalling(direction, powerMultiplier, stayDownMultiplier, verticalForceAddition,
                                characterWhoKickedUs);
  GravityMultiplier = 1.0f;
  _hasModifiedGravity = true;
}

// Once the robot stops rising it comes down under its own gravity.
void AnalysisBotCharacter::FixedUpdate() {
  FirstPersonMover::FixedUpdate();
  // A vertical speed of exactly 0 also counts as no longer rising, so a knock without upward speed
  // ends the change at the next check.
  if (_hasModifiedGravity && GetVelocity().y <= 0.0f) {
    GravityMultiplier = _defaultGravityMultiplier;
    _hasModifiedGravity = false;
  }
}

// An override wins over the torso; with no model or neither transform the result is null, and
// callers fall back to the base class's position.
const engine::Transform* AnalysisBotCharacter::chest() const {
  const CharacterModel* model = GetCharacterModel();
  if (model == nullptr) return nullptr;
  if (const engine::Transform* chest = model->CenterOfChestOverride.get()) return chest;
  return model->TorsoTransform.get();
}

Vector3 AnalysisBotCharacter::GetPositionToRaycastFromEyes() const {
  if (const engine::Transform* at = chest()) return at->position();
  return FirstPersonMover::GetPositionToRaycastFromEyes();
}

Vector3 AnalysisBotCharacter::GetPositionForAIToAimAt(bool isRangedAttack) const {
  if (const engine::Transform* at = chest()) return at->position();
  return FirstPersonMover::GetPositionForAIToAimAt(isRangedAttack);
}

// The second argument has no effect on the aim.
Vector3 AnalysisBotCharacter::GetPositionForAIToAimAt(bool isRangedAttack, const Vector3& /*closestToPostion*/) const {
  return GetPositionForAIToAimAt(isRangedAttack);
}
