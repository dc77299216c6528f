/*
 * Steers and fires an AI-flown cruiser by writing its input keys once per physics step.
 * FixedUpdate finds the target, turns its position into angles in the ship's own frame, lets the
 * behaviours act first, and then fills in turning, weapons and thrust where no behaviour has
 * claimed them. OnEnable draws the weapon timers, builds the behaviours and subscribes to the
 * shots of other AI cruisers; OnDestroy unsubscribes. A shot by one controller redraws the timer
 * of the same weapon in the others. The timers hold absolute times, compared with Time::time().
 */
#include "story/space/BattleCruiserAIController.h"

#include <cmath>

#include "ai/behaviours/AIBehaviour.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/WorldQueries.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "story/space/BattleCruiserController.h"

using engine::Time;
using engine::Vector3;

namespace {

using AIEvent = engine::Delegate<void(BattleCruiserAIController*)>;

}  // namespace

// Null when there is no character or when it is another kind of character, so callers must test
// the result.
BattleCruiserController* BattleCruiserAIController::GetBattleCruiser() const {
  return dynamic_cast<BattleCruiserController*>(GetCharacter());
}

// Runs again on each re-enable: the timers are redrawn and a running gatling burst is forgotten,
// while the two flags keep behaviours and listeners from being added twice.
void BattleCruiserAIController::OnEnable() {
  AIController::OnEnable();
  const float now = Time::time();
  _nextTimeToFireLaser = now + FireLaserCooldown.GetRandomValue();
  _nextTimeForMissile = now + MissileWaitTime.GetRandomValue();
  _nextTimeToFireGatlingGun = now + FireGatlingCooldown.GetRandomValue();
  _timeToStopFiringGatlingGun = -1.0f;
  if (!_hasCreatedBehaviours) {
    _hasCreatedBehaviours = true;
    for (const engine::Template* behaviourTemplate : AIBehaviourTemplates) {
      if (behaviourTemplate == nullptr || !behaviourTemplate->valid()) continue;
      engine::GameObject* object = engine::Instantiate(*behaviourTemplate, transform());
      if (object == nullptr) continue;
      object->transform()->SetLocalPosition(Vector3::zero());
      object->transform()->SetLocalRotation(engine::Quaternion::identity());
      // One template may carry several behaviours, and all of them are registered. The order here
      // is the order in which FixedUpdate runs them.
      for (AIBehaviour* behaviour : object->GetComponents<AIBehaviour>()) {
        behaviour->Initialize(this);
        _aiBehaviours.emplace_back(behaviour);
      }
    }
  }
  // Without an event manager the flag stays false, so the next OnEnable tries again.
  if (!_hasAddedEventListeners)
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener<BattleCruiserAIController*>(
          GlobalEvents::AIFiredLaser, AIEvent::Bind(this, &BattleCruiserAIController::onOtherFiredLaser));
      events->AddEventListener<BattleCruiserAIController*>(
          GlobalEvents::AIFiredMissile, AIEvent::Bind(this, &BattleCruiserAIController::onOtherFiredMissile));
      events->AddEventListener<BattleCruiserAIController*>(
          GlobalEvents::AIFiredGatlingGun, AIEvent::Bind(this, &BattleCruiserAIController::onOtherFiredGatling));
      _hasAddedEventListeners = true;
    }
}

// Binds the same object and method pairs as OnEnable, so that the removal matches what was added.
// The flag makes a second call do nothing, and it is cleared even when the manager is already
// gone.
void BattleCruiserAIController::removeEventListeners() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener<BattleCruiserAIController*>(
        GlobalEvents::AIFiredLaser, AIEvent::Bind(this, &BattleCruiserAIController::onOtherFiredLaser));
    events->RemoveEventListener<BattleCruiserAIController*>(
        GlobalEvents::AIFiredMissile, AIEvent::Bind(this, &BattleCruiserAIController::onOtherFiredMissile));
    events->RemoveEventListener<BattleCruiserAIController*>(
        GlobalEvents::AIFiredGatlingGun, AIEvent::Bind(this, &BattleCruiserAIController::onOtherFiredGatling));
  }
  _hasAddedEventListeners = false;
}

void BattleCruiserAIController::OnDestroy() {
  AIController::OnDestroy();
  removeEventListeners();
}

// The new time replaces the old one instead of being added to it, so it can also come sooner: with
// the defaults, a laser due in 3 seconds becomes due in 0.6 to 1.2. The sender is subscribed too
// and must skip its own event, or it would overwrite the cooldown it has just drawn.
void BattleCruiserAIController::onOtherFiredLaser(BattleCruiserAIController* other) {
  if (other != this) _nextTimeToFireLaser = Time::time() + GlobalFireLaserCooldown.GetRandomValue();
}
void BattleCruiserAIController::onOtherFiredMissile(BattleCruiserAIController* other) {
  if (other != this) _nextTimeForMissile = Time::time() + GlobalMissileCooldown.GetRandomValue();
}
void BattleCruiserAIController::onOtherFiredGatling(BattleCruiserAIController* other) {
  if (other != this) _nextTimeToFireGatlingGun = Time::time() + GlobalFireGatlingCooldown.GetRandomValue();
}

// Beyond 20 degrees the turn input is constant; within that it shrinks with the angle, which eases
// the ship onto the target. The defaults meet at the border, 0.06 * 20 = 1.2, so changing one of
// them alone makes the input jump there. The vertical input has the opposite sign to its angle: x
// = 10 gives -0.6, while y = 10 gives 0.6.
void BattleCruiserAIController::RotateTowardsTarget(float x, float y) {
  Character* ship = GetCharacter();
  if (ship == nullptr) return;
  ship->SetHorizontalCursorMovement(std::fabs(y) > 20.0f ? (y > 0.0f ? ConstantTurnSpeed : -ConstantTurnSpeed)
                                                         : NearTurnSpeed * y);
  ship->SetVerticalCursorMovement(std::fabs(x) > 20.0f ? (x > 0.0f ? -ConstantTurnSpeed : ConstantTurnSpeed)
                                                       : -(x * NearTurnSpeed));
}

void BattleCruiserAIController::FixedUpdate() {
  if (const TimeManager* time = TimeManager::Instance(); time != nullptr && time->IsGamePaused()) return;
  if (LevelEditorScreenshotManager::IsTakingScreenshots()) return;
  Character* ship = GetCharacter();
  if (ship == nullptr || !ship->IsAlive()) return;
  refreshTargetCharacterOnOpposingTeam();
  Character* target = GetTargetOpponentCharacter();
  const engine::Transform* targetTransform = targetOpponentTransform();
  if (target == nullptr || targetTransform == nullptr) return;
  // Cleared before the behaviours run, so one that wants the key held must set it again in every
  // step.
  ship->SetJetPackKeyHeld(false);
  const engine::Transform* own = ship->transform();
  // The offset follows the ship's own up axis, so it keeps its direction relative to the ship when
  // the ship rolls.
  const Vector3 aimPoint = targetTransform->position() + own->up() * AimingYOffset;
  const Vector3 local = own->InverseTransformPoint(aimPoint);
  const float relativeRotationX = NormalizeRelativeAngle(WorldQueries::GetRotationXFromDirection(local));
  const float relativeRotationY = NormalizeRelativeAngle(WorldQueries::GetRotationYFromDirection(local));
  const Vector3 positionDiff = aimPoint - own->position();
  _disableTurningFromAIBehaviour = _disableMovementFromAIBehaviour = _disableWeaponsFromAIBehaviour = false;
  for (const engine::Ref<AIBehaviour>& ref : _aiBehaviours) {
    AIBehaviour* behaviour = ref.get();
    if (behaviour == nullptr) continue;
    // A behaviour runs even when an earlier one has claimed an input; the claims are merely
    // combined. Turning or thrust that a behaviour writes without claiming it is overwritten
    // below.
    behaviour->UpdateBehaviour(target, positionDiff, relativeRotationX, relativeRotationY);
    _disableTurningFromAIBehaviour = _disableTurningFromAIBehaviour || behaviour->DisableOtherTurningThisFrame();
    _disableMovementFromAIBehaviour =
        _disableMovementFromAIBehaviour || behaviour->DisableOtherMovementInputThisFrame();
    _disableWeaponsFromAIBehaviour = _disableWeaponsFromAIBehaviour || behaviour->DisableOtherWeaponsFireThisFrame();
  }
  if (!_disableTurningFromAIBehaviour) RotateTowardsTarget(relativeRotationX, relativeRotationY);
  if (!_disableWeaponsFromAIBehaviour) updateWeapons(relativeRotationX, relativeRotationY);
  if (!_disableMovementFromAIBehaviour)
    ship->SetVerticalMovement(positionDiff.magnitude() > DistanceToMoveTowardsPlayer ? 1.0f : 0.0f);
}

// An angle of exactly 70 degrees still fires. Outside the cone nothing here runs, but the clock
// does, so a cooldown that ends meanwhile lets the weapon fire on the first step back inside.
void BattleCruiserAIController::updateWeapons(float x, float y) {
  if (std::fabs(x) > WeaponConeDegrees || std::fabs(y) > WeaponConeDegrees) return;
  Character* ship = GetCharacter();
  if (ship == nullptr) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  const float now = Time::time();
  if (UseLaser && now > _nextTimeToFireLaser) {
    _nextTimeToFireLaser = now + FireLaserCooldown.GetRandomValue();
    ship->SetAttackShipLaserKeyDown(true);
    if (events != nullptr) events->Dispatch<BattleCruiserAIController*>(GlobalEvents::AIFiredLaser, this);
  }
  if (UseGatlingGun && now > _nextTimeToFireGatlingGun) {
    const float duration = FireGatlingDuration.GetRandomValue();
    _timeToStopFiringGatlingGun = now + duration;
    // The cooldown counts from the end of the burst: at time 10, with a duration of 1.5 and a
    // cooldown of 3, firing stops after 11.5 and the next burst may start after 14.5.
    _nextTimeToFireGatlingGun = now + duration + FireGatlingCooldown.GetRandomValue();
    if (GatlingUsesSecondaryAttackKey)
      ship->SetAttackShipRocketKeyDown(true);
    else
      ship->SetAttackShipLaserKeyDown(true);
    if (events != nullptr) events->Dispatch<BattleCruiserAIController*>(GlobalEvents::AIFiredGatlingGun, this);
  }
  // Also runs in the step that starts a burst, so the key is pressed and held together. Past the
  // end it is released once, and -1 then marks that no burst is running.
  if (_timeToStopFiringGatlingGun > 0.0f) {
    const bool stop = now > _timeToStopFiringGatlingGun;
    if (GatlingUsesSecondaryAttackKey)
      ship->SetAttackShipRocketKeyHeld(!stop);
    else
      ship->SetAttackShipLaserKeyHeld(!stop);
    if (stop) _timeToStopFiringGatlingGun = -1.0f;
  }
  if (UseMissile && now > _nextTimeForMissile) {
    float wait;
    // The count is compared before this missile is added, and the increment below follows the
    // reset, so it restarts at 1. With a limit of 3, the longer wait first comes after the fourth
    // missile and then after every third one.
    if (_missilesFiredBeforeLongWait == NumMissilesBeforeLongerWait) {
      wait = LongerMissileWaitTime.GetRandomValue();
      _missilesFiredBeforeLongWait = 0;
    } else {
      wait = MissileWaitTime.GetRandomValue();
    }
    _nextTimeForMissile = now + wait;
    ship->SetAttackShipRocketKeyDown(true);
    ++_missilesFiredBeforeLongWait;
    if (events != nullptr) events->Dispatch<BattleCruiserAIController*>(GlobalEvents::AIFiredMissile, this);
  }
}
