/*
 * Turns the angles and distance to the target into held keys, movement and cursor values on an AI
 * cruiser. Initialize caches the ship and its AI controller, and the updates work through those
 * two references. The timed manoeuvres share one pattern: when one starts, it draws a random
 * length and a random pause, stores both the stop time and the next start time, and then writes
 * its inputs again on each update until it ends. Some also consult the controller's per-frame
 * flags, so that they do not start or steer while another behaviour has taken the input over. The
 * shield comment is driven by a global event instead of by the update.
 */
#include "story/space/BattleCruiserAIBehaviours.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "robots/CharacterTracker.h"
#include "story/space/BattleCruiserAIController.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/EscortSlotTracker.h"
#include "story/space/SpaceCombatManager.h"
#include "story/speech/SpeechAudioManager.h"

using engine::Time;
using engine::Vector3;

namespace {

constexpr float kRadToDeg = 57.2957795f;

// An empty string counts as blank too, since all_of is true for an empty range. Taking unsigned
// char keeps negative char values out of isspace, which does not accept them.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// ---- the base -------------------------------------------------------------------

void BattleCruiserAIBehaviour::Initialize(AIController* controller) {
  AIBehaviour::Initialize(controller);
  // Both casts give null when the controller or character is of another type;
  // hasAliveBattleCruiser and the null tests on the AI rely on that.
  _battleCruiserAI = dynamic_cast<BattleCruiserAIController*>(controller);
  _battleCruiser = dynamic_cast<BattleCruiserController*>(character());
}

bool BattleCruiserAIBehaviour::hasAliveBattleCruiser() const {
  const BattleCruiserController* ship = _battleCruiser.get();
  return ship != nullptr && ship->IsAttachedAndAlive() && ship->HasInitializedCharacterModel();
}

void BattleCruiserAIBehaviour::trySpeak(const std::string& sequenceID) const {
  // A line that finds someone else speaking is dropped, not kept for later.
  if (IsBlank(sequenceID) || SpeechAudioManager::IsAnyoneSpeaking()) return;
  if (BattleCruiserController* ship = _battleCruiser.get()) ship->PlaySpeechSequence(sequenceID, ship->gameObject());
}

void DashingBattleCruiserBehaviour::startDash(float now) {
  _isDashing = true;
  const float duration = MaxDashDuration.GetRandomValue();
  _timeToStopDashing = now + duration;
  // The pause is counted from the planned end, not the actual one. Started at 100 with a length of
  // 4 and a pause of 6, the dash may run to 104 and the next may start after 110, even if this one
  // breaks off at 102.
  _timeToEnableDashing = now + duration + WaitBetweenDashes.GetRandomValue();
  trySpeak(SpeechToTrigger);
}

// ---- ram ---------------------------------------------------------------------------

void RamBattleCruiserBehaviour::Initialize(AIController* controller) {
  BattleCruiserAIBehaviour::Initialize(controller);
  // The first ram also waits out a random pause, so a ship does not charge the moment it is
  // initialized.
  _timeToEnableDashing = Time::time() + WaitBetweenDashes.GetRandomValue();
}

void RamBattleCruiserBehaviour::UpdateBehaviour(Character*, const Vector3& positionDiff, float relativeRotationX,
                                                float relativeRotationY) {
  if (!hasAliveBattleCruiser()) return;
  BattleCruiserController* ship = _battleCruiser.get();
  const float now = Time::time();
  const float ax = std::fabs(relativeRotationX), ay = std::fabs(relativeRotationY);
  // A ram needs the target within 10 degrees on both axes and shields up. These are starting
  // conditions only: losing the shields midway does not end the dash.
  if (!_isDashing && now > _timeToEnableDashing && ax < 10.0f && ay < 10.0f && ship->HasShields()) {
    // Left over from the previous ram, this would let the new one end on distance alone before the
    // ship has reached its target.
    _hasPassedThePlayer = false;
    startDash(now);
  }
  if (!_isDashing) return;
  ship->SetJetPackKeyHeld(true);
  ship->SetVerticalMovement(1.0f);
  if (BattleCruiserAIController* ai = _battleCruiserAI.get())
    ai->RotateTowardsTarget(relativeRotationX, relativeRotationY);
  const float distance = positionDiff.magnitude();
  // The ram has two phases. Until the target is more than 90 degrees off on either axis, distance
  // cannot end it, so the ship charges right through. After that it flies on until it is farther
  // than DistanceToStopDashing. The passed flag stays set for the rest of the ram, even if the
  // ship turns to face the target again.
  if (_hasPassedThePlayer) {
    if (distance > DistanceToStopDashing) _isDashing = false;
  } else if (ax > 90.0f || ay > 90.0f) {
    _hasPassedThePlayer = true;
    if (distance > DistanceToStopDashing) _isDashing = false;
  }
  // The time limit applies in both phases and ends a ram that never passes its target.
  if (_isDashing && now > _timeToStopDashing) _isDashing = false;
}

// ---- boost toward -------------------------------------------------------------------

void BoostTowardsPlayerBehaviour::UpdateBehaviour(Character*, const Vector3& positionDiff, float relativeRotationX,
                                                  float relativeRotationY) {
  if (!hasAliveBattleCruiser()) return;
  BattleCruiserController* ship = _battleCruiser.get();
  const BattleCruiserAIController* ai = _battleCruiserAI.get();
  const float now = Time::time();
  const float distance = positionDiff.magnitude();
  // Tested only when a boost starts; one already running is not stopped by these flags. Without an
  // AI controller the input counts as free.
  const bool othersFree = ai == nullptr || (!ai->IsMovementInputDisabledByAIBehaviourThisFrame() &&
                                            !ai->IsTurningInputDisabledByAIBehaviourThisFrame());
  if (!_isDashing && now > _timeToEnableDashing && distance > DistanceToTrigger && relativeRotationY < 20.0f &&
      relativeRotationX < 20.0f && ship->HasShields() && othersFree) {
    startDash(now);
  }
  if (!_isDashing) return;
  ship->SetJetPackKeyHeld(true);
  // The jet key was already set above, so the update that ends the boost still thrusts.
  if (distance < DistanceToStopDashing || now > _timeToStopDashing) _isDashing = false;
}

// ---- dash away ------------------------------------------------------------------------

void DashAwayFromPlayerBattleCruiserBehaviour::UpdateBehaviour(Character*, const Vector3& positionDiff,
                                                               float relativeRotationX, float relativeRotationY) {
  if (!hasAliveBattleCruiser()) return;
  BattleCruiserController* ship = _battleCruiser.get();
  const float now = Time::time();
  const float distance = positionDiff.magnitude();
  // Either reason is enough: a ship without shields dashes even when the target is farther away
  // than DistanceToTrigger.
  if (!_isDashing && now > _timeToEnableDashing && (distance < DistanceToTrigger || !ship->HasShields())) {
    startDash(now);
  }
  if (!_isDashing) return;
  const float turn = _battleCruiserAI ? _battleCruiserAI->ConstantTurnSpeed : 1.0f;
  ship->SetJetPackKeyHeld(true);
  // The cursor is pushed against the sign of the angle: 15 gives -turn and -15 gives turn. From 20
  // degrees off, this axis is left alone and the ship just keeps thrusting.
  if (std::fabs(relativeRotationY) < 20.0f) ship->SetHorizontalCursorMovement(relativeRotationY > 0.0f ? -turn : turn);
  if (std::fabs(relativeRotationX) < 20.0f) ship->SetVerticalCursorMovement(relativeRotationX > 0.0f ? -turn : turn);
  if (distance > DistanceToStopDashing || now > _timeToStopDashing) _isDashing = false;
}

// ---- evasive manoeuvres ------------------------------------------------------------------

void EvasiveManeuversBattleCruiserBehaviour::Initialize(AIController* controller) {
  BattleCruiserAIBehaviour::Initialize(controller);
  _timeToEnableEvading = Time::time() + 2.0f;
}

void EvasiveManeuversBattleCruiserBehaviour::UpdateBehaviour(Character*, const Vector3&, float relativeRotationX,
                                                             float relativeRotationY) {
  if (!hasAliveBattleCruiser()) return;
  BattleCruiserController* ship = _battleCruiser.get();
  const float now = Time::time();
  // Ending comes before the start test, so with a cooldown of zero a new manoeuvre can begin in
  // the same update.
  if (_isUsingEvasiveManeuvers && now > _timeToStopEvading) _isUsingEvasiveManeuvers = false;
  // Only the start depends on missing shields; shields that return midway do not cut the evasion
  // short.
  if (!_isUsingEvasiveManeuvers && now > _timeToEnableEvading && !ship->HasShields()) {
    _isUsingEvasiveManeuvers = true;
    const float duration = TimeToEvade.GetRandomValue();
    _timeToStopEvading = now + duration;
    _timeToEnableEvading = now + duration + EvadeCooldown.GetRandomValue();
    // Drawn once per manoeuvre, so the ship keeps rolling one way instead of jittering between
    // updates.
    _isRollingRight = engine::Random::value() < 0.5f;
    ship->SetAttackShipLaserKeyHeld(false);
    trySpeak(SpeechSequenceID);
  }
  if (!_isUsingEvasiveManeuvers) return;
  const float t = 2.0f * (_battleCruiserAI ? _battleCruiserAI->ConstantTurnSpeed : 1.0f);
  const float ay = std::fabs(relativeRotationY), ax = std::fabs(relativeRotationX);
  // Steers towards having the target abeam. At 40 degrees the cursor gets -t, at 130 it gets t,
  // and between 70 and 110 nothing is set, which leaves a band where the ship does not correct
  // back and forth. The vertical axis below follows the same rule.
  if (ay < 70.0f)
    ship->SetHorizontalCursorMovement(relativeRotationY > 0.0f ? -t : t);
  else if (ay > 110.0f)
    ship->SetHorizontalCursorMovement(relativeRotationY > 0.0f ? t : -t);
  if (ax < 70.0f)
    ship->SetVerticalCursorMovement(relativeRotationX > 0.0f ? -t : t);
  else if (ax > 110.0f)
    ship->SetVerticalCursorMovement(relativeRotationX > 0.0f ? t : -t);
  // Both keys are written on each update, so a roll held the other way is released.
  ship->SetShipRollRightHeld(_isRollingRight);
  ship->SetShipRollLeftHeld(!_isRollingRight);
  ship->SetJetPackKeyHeld(true);
  ship->SetVerticalMovement(1.0f);
}

// ---- random strafing and rolling -----------------------------------------------------------

void RollAndStrafeRandomlyBattleCruiserBehaviour::Initialize(AIController* controller) {
  BattleCruiserAIBehaviour::Initialize(controller);
  _timeToEnableStafing = Time::time() + WaitBetweenStrafes.GetRandomValue();
}

void RollAndStrafeRandomlyBattleCruiserBehaviour::UpdateBehaviour(Character*, const Vector3&, float, float) {
  if (!hasAliveBattleCruiser()) return;
  // Gives way while another behaviour controls movement. The timers hold absolute times, so a
  // strafe interrupted here keeps running out and may be over when control returns.
  if (const BattleCruiserAIController* ai = _battleCruiserAI.get();
      ai != nullptr && ai->IsMovementInputDisabledByAIBehaviourThisFrame())
    return;
  BattleCruiserController* ship = _battleCruiser.get();
  const float now = Time::time();
  if (_isStrafing && now > _timeToStopStrafing) _isStrafing = false;
  if (!_isStrafing && now > _timeToEnableStafing) {
    _isStrafing = true;
    const float duration = TimeToStrafe.GetRandomValue();
    _timeToStopStrafing = now + duration;
    _timeToEnableStafing = now + duration + WaitBetweenStrafes.GetRandomValue();
    // Strafe and roll are drawn separately, so the ship may roll against the direction it slides
    // in.
    _strafeIsLeft = engine::Random::value() <= 0.5f;
    _rollIsLeft = engine::Random::value() <= 0.5f;
  }
  if (!_isStrafing) return;
  ship->SetHorizontalMovement(_strafeIsLeft ? -1.0f : 1.0f);
  ship->SetShipRollLeftHeld(_rollIsLeft);
  ship->SetShipRollRightHeld(!_rollIsLeft);
}

// ---- escorting an ally ------------------------------------------------------------------------

Vector3 EscortAllyBattleCruiserBehaviour::GetEscortPoint() const {
  const engine::Transform* ally = _targetAllyTransform.get();
  if (ally == nullptr) return Vector3::zero();
  const EscortSlotTracker* tracker = _targetAllyEscortTracker.get();
  const int slot = tracker != nullptr ? tracker->GetEscortingCharacterIndex(_battleCruiser.get()) : -1;
  Vector3 offset;
  switch (slot) {
    case 0: offset = ally->right(); break;
    case 1: offset = ally->right() * -1.0f; break;
    case 2: offset = ally->up(); break;
    default: offset = ally->up() * -1.0f; break;
  }
  return ally->position() + offset * EscortDistance;
}

void EscortAllyBattleCruiserBehaviour::UpdateBehaviour(Character*, const Vector3&, float relativeRotationX,
                                                       float relativeRotationY) {
  BattleCruiserController* ship = _battleCruiser.get();
  const float now = Time::time();
  // The query time is stored whether or not an ally was found, so a failed search is not repeated
  // on every update.
  if (!_targetAlly && now > _lastAllyQueryTime + WaitBetweenAllyRefreshes) {
    const SpaceCombatManager* manager = SpaceCombatManager::Instance();
    BattleCruiserController* ally = manager != nullptr ? manager->GetClosestAllyWorthEscortingTo(ship) : nullptr;
    if (ally != nullptr) {
      _targetAlly = ally;
      _targetAllyTransform = ally->transform();
      _targetAllyEscortTracker = ally->GetEscortSlotTracker();
      // Registering the ship with the tracker comes before GetEscortPoint asks for its slot.
      if (EscortSlotTracker* tracker = _targetAllyEscortTracker.get()) tracker->AddEscortingCharacter(ship);
    }
    _lastAllyQueryTime = now;
  }
  const BattleCruiserController* ally = _targetAlly.get();
  if (ally == nullptr || ship == nullptr) return;
  // A dead ally is forgotten and this update sets no inputs; a later one searches again under the
  // same waiting time.
  if (!ally->IsAlive()) {
    _targetAlly = nullptr;
    _targetAllyTransform = nullptr;
    _targetAllyEscortTracker = nullptr;
    return;
  }
  // In the ship's own space, x is sideways, y is up and z is ahead.
  const Vector3 local = transform()->InverseTransformPoint(GetEscortPoint());
  const float phi = std::atan2(local.y, local.x) * kRadToDeg;
  // Movement below uses only x and z, so the ship rolls to bring the point level with one of its
  // sides, whichever is nearer. For a point up and to the left, phi is 150 and a is -150; that is
  // past -90, so a becomes 30 and the ship rolls right, lifting its left side.
  float a = NormalizeRelativeAngle(0.0f - phi);
  if (a > 90.0f || a < -90.0f) a = NormalizeRelativeAngle(180.0f - phi);
  ship->SetShipRollRightHeld(a > 0.0f);
  ship->SetShipRollLeftHeld(a < 0.0f);
  // Scales the sideways and forward parts to length one at any distance: x 3 and z 4 give h 5 and
  // inputs of 0.6 and 0.8. Directly above or below the point h is near zero, and the test avoids
  // the division.
  const float h = std::sqrt(local.x * local.x + local.z * local.z);
  ship->SetHorizontalMovement(h > 0.00001f ? local.x / h : 0.0f);
  ship->SetVerticalMovement(h > 0.00001f ? local.z / h : 0.0f);
  // The nose follows the target while the movement above holds the place beside the ally.
  if (BattleCruiserAIController* ai = _battleCruiserAI.get())
    ai->RotateTowardsTarget(relativeRotationX, relativeRotationY);
  if (FireSecondaryWeaponConstantly) ship->SetAttackShipRocketKeyHeld(true);
}

// ---- a comment on the player's lost shields ------------------------------------------------------

void CommentOnPlayerShieldLossBehaviour::Initialize(AIController* controller) {
  BattleCruiserAIBehaviour::Initialize(controller);
  // A repeated Initialize must not subscribe twice. If there was no event manager the flag is
  // still false, so a later call can try again.
  if (_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(
        GlobalEvents::PlayerBattlecruiserLostShieldsFromMissile,
        GlobalEventManager::Callback::Bind(this, &CommentOnPlayerShieldLossBehaviour::onPlayerLostShields));
    _hasAddedEventListeners = true;
  }
}

void CommentOnPlayerShieldLossBehaviour::onPlayerLostShields() {
  BattleCruiserController* ship = _battleCruiser.get();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // Stays silent when at most one enemy is left alive, or while anyone is speaking.
  if (ship == nullptr || !ship->IsAlive() || SpeechAudioManager::IsAnyoneSpeaking() || tracker == nullptr ||
      tracker->GetNumEnemyCharactersAlive() <= 1)
    return;
  ship->PlaySpeechSequence(SpeechSequenceID, ship->gameObject());
}

void CommentOnPlayerShieldLossBehaviour::UpdateBehaviour(Character*, const Vector3&, float, float) {
  // The update exists only to end the subscription once the ship is gone.
  if (!_battleCruiser) stopListening();
}

void CommentOnPlayerShieldLossBehaviour::stopListening() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(
        GlobalEvents::PlayerBattlecruiserLostShieldsFromMissile,
        GlobalEventManager::Callback::Bind(this, &CommentOnPlayerShieldLossBehaviour::onPlayerLostShields));
  // Cleared even without an event manager, so the updates that follow return at the first test.
  _hasAddedEventListeners = false;
}
