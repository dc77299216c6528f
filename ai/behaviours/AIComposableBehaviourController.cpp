/*
 * Runs a robot's AI as an ordered list of behaviours built from templates. ApplyValues fills the
 * template list, the first enable with a humanoid robot builds the behaviours as children, and
 * Step then refreshes the target and hands each behaviour the geometry towards it. Behaviours can
 * claim turning or movement for the step; what is left unclaimed is written by the controller at
 * the end. List order matters, since a later behaviour writes over the keys of an earlier one.
 */
#include "ai/behaviours/AIComposableBehaviourController.h"

#include <cmath>
#include <string>

#include "ai/behaviours/AIBehaviour.h"
#include "core/TimeManager.h"
#include "core/WorldQueries.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "robots/FirstPersonMover.h"

using engine::Vector3;

// The prefix is put before each key, so with "A." the turn speed is read from
// "A.ConstantTurnSpeed". Absent keys keep the present settings.
void AIComposableBehaviourController::ApplyValues(const engine::TemplateValues& v, const std::string& prefix) {
  MaxEnemyTargetDistance = v.GetFloat(prefix + "MaxEnemyTargetDistance", MaxEnemyTargetDistance);
  IgnoreOpposingTeam = v.GetBool(prefix + "IgnoreOpposingTeam", IgnoreOpposingTeam);
  IgnoredByOpposingTeam = v.GetBool(prefix + "IgnoredByOpposingTeam", IgnoredByOpposingTeam);
  DontUnsetAllyWhenTargetingOpponent =
      v.GetBool(prefix + "DontUnsetAllyWhenTargetingOpponent", DontUnsetAllyWhenTargetingOpponent);
  DistanceToMoveTowardsOpponent = v.GetFloat(prefix + "DistanceToMoveTowardsOpponent", DistanceToMoveTowardsOpponent);
  ConstantTurnSpeed = v.GetFloat(prefix + "ConstantTurnSpeed", ConstantTurnSpeed);
  NearTurnSpeed = v.GetFloat(prefix + "NearTurnSpeed", NearTurnSpeed);
  DefaultMoveAndRotate = v.GetBool(prefix + "DefaultMoveAndRotate", DefaultMoveAndRotate);
  // Without an entry 0 the current behaviour list stays; with one, the list is replaced, not
  // extended.
  if (!v.Has(prefix + "AIBehaviours.0")) return;
  AIBehaviourTemplates.clear();
  // Entries must be numbered without gaps: given 0, 1 and 3, reading stops at 2 and entry 3 is
  // ignored. A name must already be registered as a template; one that is not is skipped with a
  // warning.
  for (int i = 0;; ++i) {
    const std::string key = prefix + "AIBehaviours." + std::to_string(i);
    if (!v.Has(key)) break;
    const std::string name = v.GetString(key);
    if (const engine::Template* behaviour = engine::Template::Find(name)) {
      AIBehaviourTemplates.push_back(*behaviour);
    } else {
      engine::Debug::LogWarning("AIComposableBehaviourController: no behaviour template named \"{}\"", name);
    }
  }
}

void AIComposableBehaviourController::setFirstPersonMover(FirstPersonMover* robot) { _firstPersonMover = robot; }

void AIComposableBehaviourController::OnEnable() {
  AIController::OnEnable();
  // A robot set earlier through setFirstPersonMover is kept.
  if (!_firstPersonMover) _firstPersonMover = GetComponent<FirstPersonMover>();
  tryInitializeAIBehaviours();
}

void AIComposableBehaviourController::tryInitializeAIBehaviours() {
  // Builds once: the list counts as made even when it is empty, so enabling again adds no second
  // set, and templates changed afterwards have no effect on it. Without a robot nothing is made
  // and a later enable tries again.
  if (_aiBehaviours || !_firstPersonMover) return;
  _aiBehaviours.emplace();
  _aiBehaviours->reserve(AIBehaviourTemplates.size());
  for (const engine::Template& behaviourTemplate : AIBehaviourTemplates) {
    engine::GameObject* made = engine::Instantiate(behaviourTemplate, transform());
    if (made == nullptr) continue;
    made->transform()->SetLocalPosition(Vector3::zero());
    for (AIBehaviour* behaviour : made->GetComponents<AIBehaviour>()) {
      behaviour->Initialize(this);
      _aiBehaviours->emplace_back(behaviour);
    }
  }
}

void AIComposableBehaviourController::Step() {
  const TimeManager* time = TimeManager::Instance();
  // A missing time manager counts as not paused.
  if ((time != nullptr && time->IsGamePaused()) || LevelEditorScreenshotManager::_isScreenshotting) return;
  Character* robot = _character.get();
  if (robot == nullptr || !robot->IsAlive() || !_aiBehaviours) return;
  refreshTargetCharacterOnOpposingTeam();
  updateBehaviours(GetTargetOpponentCharacter(), targetOpponentTransform());
}

void AIComposableBehaviourController::updateBehaviours(Character* target, engine::Transform* targetTransform) {
  Character* robot = _character.get();
  // Without a target no behaviour runs in this step.
  if (target == nullptr || targetTransform == nullptr || !_aiBehaviours) return;
  // Released at the start of each step, so a behaviour that wants the jet pack must press the key
  // anew every time.
  robot->SetJetPackKeyHeld(false);

  const Vector3 targetPoint = targetTransform->position();
  // The target is taken into the robot's own space first, so the angle is relative to where it
  // faces and 0 is straight ahead.
  const float relativeRotationY =
      NormalizeRelativeAngle(WorldQueries::GetRotationYFromDirection(transform()->InverseTransformPoint(targetPoint)));
  FirstPersonMover* robotMover = _firstPersonMover.get();
  Vector3 ownAim = robot->GetPositionForAIToAimAt(false);
  Vector3 targetAim = target->GetPositionForAIToAimAt(false);
  // Two humanoids with heads aim from head to head.
  if (auto* targetMover = dynamic_cast<FirstPersonMover*>(target); robotMover != nullptr && targetMover != nullptr) {
    const engine::Transform* ownHead = robotMover->GetHeadTransform();
    const engine::Transform* targetHead = targetMover->GetHeadTransform();
    if (ownHead != nullptr && targetHead != nullptr) {
      ownAim = ownHead->position();
      targetAim = targetHead->position();
    }
  }
  const float tilt = robotMover != nullptr ? robotMover->GetTotalTilt() : 0.0f;
  // Subtracting the present tilt leaves the pitch still to be turned: a direction of 350 with a
  // tilt of 10 gives 340, which wraps to -20.
  const float relativeRotationX =
      NormalizeRelativeAngle(WorldQueries::GetRotationXFromDirection(targetAim - ownAim) - tilt);
  const Vector3 positionDiff = targetPoint - transform()->position();

  for (const engine::Ref<AIBehaviour>& behaviour : *_aiBehaviours)
    if (AIBehaviour* b = behaviour.get()) b->OnUpdateAllBehavioursAboutToStart();
  _disableTurningFromAIBehaviour = _disableMovementFromAIBehaviour = _disableWeaponsFromAIBehaviour = false;
  const auto gatherClaims = [this](const AIBehaviour& b) {
    _disableTurningFromAIBehaviour |= b.DisableOtherTurningThisFrame();
    _disableMovementFromAIBehaviour |= b.DisableOtherMovementInputThisFrame();
    _disableWeaponsFromAIBehaviour |= b.DisableOtherWeaponsFireThisFrame();
  };
  // Claims are gathered once before any update, so the first behaviour already sees those of
  // behaviours further down the list, and again after each update. Flags are only added, so a
  // claim dropped midway still holds until the next step.
  for (const engine::Ref<AIBehaviour>& behaviour : *_aiBehaviours)
    if (const AIBehaviour* b = behaviour.get()) gatherClaims(*b);
  for (const engine::Ref<AIBehaviour>& behaviour : *_aiBehaviours) {
    AIBehaviour* b = behaviour.get();
    if (b == nullptr) continue;
    b->UpdateBehaviour(target, positionDiff, relativeRotationX, relativeRotationY);
    gatherClaims(*b);
  }

  if (!_disableTurningFromAIBehaviour && DefaultMoveAndRotate) RotateTowardsTarget(0.0f, relativeRotationY);
  // Unless movement was claimed, this overwrites what behaviours wrote. With DefaultMoveAndRotate
  // off it writes 0, so a behaviour that walks must claim movement to keep its input.
  if (!_disableMovementFromAIBehaviour)
    robot->SetVerticalMovement(positionDiff.magnitude() > DistanceToMoveTowardsOpponent && DefaultMoveAndRotate ? 1.0f
                                                                                                                : 0.0f);
}

void AIComposableBehaviourController::RotateTowardsTarget(float relativeRotationX, float relativeRotationY) {
  Character* robot = _character.get();
  if (robot == nullptr) return;
  // Beyond 20 degrees the turn has a fixed size and takes the sign of the angle: at -50 with a
  // constant speed of 2, yaw is -2. Nearer, or with no constant speed, it shrinks with the angle.
  float yaw = std::fabs(relativeRotationY) > 20.0f && ConstantTurnSpeed > 0.0f
                  ? std::copysign(ConstantTurnSpeed, relativeRotationY)
                  : NearTurnSpeed * relativeRotationY;
  if (const FirstPersonMover* robotMover = _firstPersonMover.get()) {
    // Never turn past the target: a step that would overshoot by more than a
    // tenth turns exactly the remaining angle.
    const float turn = std::fabs(yaw * robotMover->CursorRotationSpeedHorizontal);
    const float remaining = std::fabs(relativeRotationY);
    // With a yaw of 1 and a cursor speed of 10 the turn is 10; if 5 degrees remain, yaw becomes
    // 0.5. A turn of 0 never gets here, so the division is defined.
    if (turn > 1.1f * remaining) yaw *= remaining / turn;
  }
  robot->SetHorizontalCursorMovement(yaw);
  robot->SetVerticalCursorMovement(-(relativeRotationX * NearTurnSpeed));
}
