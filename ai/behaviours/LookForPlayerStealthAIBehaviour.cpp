/*
 * Runs the stealth search as a state machine whose current state is stored on the robot. An update
 * first passes the lift and glance checks, then tests the line of sight to the player. A player in
 * view feeds the sighting meter; otherwise arrows, sounds and the last attacker are considered and
 * the current state is carried on. The event callbacks only record what was heard or who attacked,
 * and a later update acts on it. Initialize has to come first, since it supplies the stealth
 * controller, the activation range and the pose to return to.
 */
#include "ai/behaviours/LookForPlayerStealthAIBehaviour.h"

#include <algorithm>
#include <cmath>

#include "ai/behaviours/AIComposableBehaviourController.h"
#include "ai/behaviours/StealthGameEnemyAIController.h"
#include "arena/ArenaLiftManager.h"
#include "combat/projectiles/ArrowProjectile.h"
#include "combat/projectiles/ProjectileManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PhysicsManager.h"
#include "core/WorldQueries.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "flow/levels/LevelManager.h"
#include "robots/FirstPersonMover.h"

using engine::Vector3;

namespace {
float Now() { return engine::Time::time(); }
Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }
}  // namespace

// ---------------------------------------------------------------- set-up

void LookForPlayerStealthAIBehaviour::Initialize(AIController* controller) {
  RobotAIBehaviour::Initialize(controller);
  // With another kind of controller this stays null; the range getters then use their fallbacks
  // and activateCombatAI changes only the state.
  _stealthController = dynamic_cast<StealthGameEnemyAIController*>(controller);
  if (const StealthGameEnemyAIController* stealth = _stealthController.get())
    _instantActivationRange = stealth->GetInstantActivationRange();
  setDurationOfSeeingPlayerFromAfar(0.0f);
  setState(LookForPlayerState::Inactive);
  // This pose is where the robot walks back to, and the heading it turns to, after an
  // investigation finds nothing.
  if (const Character* robot = character()) {
    _startPosition = robot->transform()->localPosition();
    _startRotationY = robot->transform()->localEulerAngles().y;
  }
  // The flag keeps a second Initialize from subscribing twice, and tells OnDestroy whether there
  // is anything to remove.
  if (GlobalEventManager* events = GlobalEventManager::Instance(); events != nullptr && !_hasAddedListeners) {
    events->AddEventListener<Character*>(GlobalEvents::CharacterDamaged,
                                         GlobalEventManager::TypedCallback<Character*>::Bind(
                                             this, &LookForPlayerStealthAIBehaviour::onCharacterDamaged));
    events->AddEventListener<Vector3>(GlobalEvents::SoundPlayedAtPosition,
                                      GlobalEventManager::TypedCallback<Vector3>::Bind(
                                          this, &LookForPlayerStealthAIBehaviour::onSoundPlayedAtPosition));
    _hasAddedListeners = true;
  }
}

void LookForPlayerStealthAIBehaviour::OnDestroy() {
  if (!_hasAddedListeners) return;
  // The event manager may already be gone at shutdown. Removal binds the same object and methods
  // that were used to subscribe.
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener<Character*>(GlobalEvents::CharacterDamaged,
                                            GlobalEventManager::TypedCallback<Character*>::Bind(
                                                this, &LookForPlayerStealthAIBehaviour::onCharacterDamaged));
    events->RemoveEventListener<Vector3>(GlobalEvents::SoundPlayedAtPosition,
                                         GlobalEventManager::TypedCallback<Vector3>::Bind(
                                             this, &LookForPlayerStealthAIBehaviour::onSoundPlayedAtPosition));
  }
  _hasAddedListeners = false;
}

// ---------------------------------------------------------------- state

bool LookForPlayerStealthAIBehaviour::IsState(LookForPlayerState state) const {
  // Without a robot no state matches, not even Inactive.
  const FirstPersonMover* robot = mover();
  return robot != nullptr && robot->GetLookForPlayerState() == state;
}

bool LookForPlayerStealthAIBehaviour::IsWalkingBackAfterInvestigating() const {
  // The state begins on arrival at the target, but this turns true only after the pause set there,
  // so the robot stands still for WaitBeforeWalkingBackAfterInvestigating seconds first.
  return IsState(LookForPlayerState::WalkingBackAfterInvestigation) && Now() > _timeToWalkBackAfterInvestigation;
}

bool LookForPlayerStealthAIBehaviour::isBusy() const {
  // Tests the raw walking-back state, so other turning and movement stay blocked during the pause
  // before the walk as well.
  return IsState(LookForPlayerState::Investigating) || IsState(LookForPlayerState::MaybeSawSomething) ||
         IsState(LookForPlayerState::WalkingBackAfterInvestigation);
}

void LookForPlayerStealthAIBehaviour::setState(LookForPlayerState state) {
  if (FirstPersonMover* robot = mover()) robot->SetLookForPlayerState(state);
  // The time is renewed even when the state stays the same, which restarts the standing timeout
  // and the half second in which sounds are dropped.
  _lastStateSwitchTime = Now();
}

void LookForPlayerStealthAIBehaviour::setDurationOfSeeingPlayerFromAfar(float value) {
  _durationOfSeeingPlayerFromAfar = value;
  FirstPersonMover* robot = mover();
  if (robot == nullptr) return;
  // Progress towards the current state's threshold: with the defaults, 0.75 gives 0.75 while
  // suspicious but 0.5 while investigating, where 1.5 is needed. A threshold of zero counts as
  // full and avoids a division by zero.
  const auto fill = [value](float full) { return full > 0.0f ? value / full : 1.0f; };
  if (IsInMaybeSawSomethingMode())
    robot->SetLookForPlayerSpottedFillAmount(fill(WaitBeforeInvestigating));
  else if (IsActivelyInvestigating())
    robot->SetLookForPlayerSpottedFillAmount(fill(TimeSeeingPlayerFromAfarBeforeActivating));
}

float LookForPlayerStealthAIBehaviour::sightRange() const {
  const StealthGameEnemyAIController* stealth = _stealthController.get();
  return stealth != nullptr ? stealth->GetSightRange() : 120.0f;
}

float LookForPlayerStealthAIBehaviour::playerRangeToStartMove() const {
  const StealthGameEnemyAIController* stealth = _stealthController.get();
  // Zero means no limit: the callers then let the robot walk to its target from any distance.
  return stealth != nullptr ? stealth->GetPlayerRangeToStartMove() : 0.0f;
}

void LookForPlayerStealthAIBehaviour::startMaybeSawSomethingMode(const Vector3& position) {
  // Only a fresh suspicion resets the meter. A repeated call just moves the target and extends the
  // deadline, so sighting already gathered is kept.
  if (!IsInMaybeSawSomethingMode()) {
    setDurationOfSeeingPlayerFromAfar(0.0f);
    setState(LookForPlayerState::MaybeSawSomething);
  }
  _positionToInvestigate = position;
  _shouldRotateTowardsTargetInMaybeSawSomethingMode = true;
  _timeToExitMaybeSawSomethingMode = Now() + 1.0f;
}

void LookForPlayerStealthAIBehaviour::startInvestigatingPosition(const Vector3& position) {
  // Coming from suspicion, the meter starts again from zero; a new target during an investigation
  // keeps what was gathered.
  if (!IsActivelyInvestigating()) setDurationOfSeeingPlayerFromAfar(0.0f);
  // Drops the facing left by an earlier arrow. A caller that wants a final facing must therefore
  // set it after this call.
  ClearWalkTargetFinalRotationY();
  _shouldRotateTowardsTargetInMaybeSawSomethingMode = false;
  setState(LookForPlayerState::Investigating);
  _positionToInvestigate = position;
}

void LookForPlayerStealthAIBehaviour::activateCombatAI() {
  setState(LookForPlayerState::Active);
  setDurationOfSeeingPlayerFromAfar(0.0f);
  if (StealthGameEnemyAIController* stealth = _stealthController.get()) stealth->EnableCombatController();
}

// ---------------------------------------------------------------- the step

void LookForPlayerStealthAIBehaviour::UpdateBehaviour(Character* targetOpponentCharacter, const Vector3&, float,
                                                      float) {
  if (targetOpponentCharacter == nullptr || !targetOpponentCharacter->IsAlive()) return;
  // Nothing to see before the lift has brought the player into the arena.
  const LevelManager* levels = LevelManager::Instance();
  const ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  // The lift check applies only while the level shows the arena and both managers exist. The lift
  // must be heading for the arena and have finished its trip.
  if (levels != nullptr && !levels->IsCurrentLevelHidingTheArena() && lifts != nullptr &&
      (lifts->GetLiftTarget() != ArenaLiftPosition::Arena || lifts->IsEnRouteToArena()))
    return;
  const float now = Now();
  // Only an unaware robot waits between glances. In the other states each update evaluates, so
  // that turning, walking and the meter advance without gaps.
  if (IsState(LookForPlayerState::Inactive) && now <= _timeToCheckIfWeCanSeeThePlayer) return;
  evaluatePlayerVisibility(targetOpponentCharacter);
  _timeToCheckIfWeCanSeeThePlayer = now + WaitBetweenCanSeePlayerChecks.GetRandomValue();
}

bool LookForPlayerStealthAIBehaviour::canSeePosition(const Vector3& position, float fieldOfView) const {
  const Character* robot = character();
  if (robot == nullptr) return false;
  const Vector3 eyes = robot->GetPositionToRaycastFromEyes();
  const Vector3 diff = position - eyes;
  // Height is left out of the bearing, so the field of view is purely horizontal; the distance
  // below does include height.
  const float bearing = NormalizeRelativeAngle(WorldQueries::GetRotationYFromDirection(Flat(diff)) -
                                               robot->transform()->localEulerAngles().y);
  // The angle counts to each side: 75 covers a cone 150 degrees wide.
  if (std::fabs(bearing) >= fieldOfView) return false;
  const float distance = diff.magnitude();
  if (distance >= sightRange()) return false;
  // A point exactly at the eyes is visible, and returning here avoids dividing by zero for the
  // ray's direction.
  if (distance <= 0.0f) return true;
  engine::RaycastHit hit;
  return !engine::Physics::Raycast(eyes, diff / distance, hit, distance, PhysicsManager::GetEnvironmentLayerMask(),
                                   engine::QueryTriggerInteraction::Ignore);
}

void LookForPlayerStealthAIBehaviour::evaluatePlayerVisibility(Character* target) {
  const Vector3 targetPoint = target->GetPositionToRaycastFromEyes();
  if (canSeePosition(targetPoint, 75.0f)) {
    updateStateForPlayerInView(targetPoint, target);
    return;
  }
  // One evaluation without sight of the player empties the meter, so only an unbroken look can
  // reach a threshold.
  setDurationOfSeeingPlayerFromAfar(0.0f);
  // Order matters, because a later source can replace the target set by an earlier one. The
  // attacker comes last and so has the final word.
  updateInvestigateArrows();
  updateInvestigateSounds();
  updateInvestigateCharacterWhoDamagedUs();

  const float now = Now();
  if (IsInMaybeSawSomethingMode()) {
    // The robot first turns until onFacingSuspicion clears the flag, and only then does the
    // deadline count. If the turn took longer than the deadline allowed, suspicion ends at the
    // next evaluation after it.
    if (_shouldRotateTowardsTargetInMaybeSawSomethingMode) {
      turnTowardsPosition(_positionToInvestigate,
                          engine::Delegate<void()>::Bind(this, &LookForPlayerStealthAIBehaviour::onFacingSuspicion));
    } else if (now > _timeToExitMaybeSawSomethingMode) {
      setState(LookForPlayerState::Inactive);
    }
  } else if (IsActivelyInvestigating()) {
    const float startMove = playerRangeToStartMove();
    const Character* robot = character();
    const float distance =
        robot != nullptr ? Vector3::Distance(_positionToInvestigate, robot->transform()->position()) : 0.0f;
    // A target beyond the start-move range is only watched. The robot gives up once both the last
    // state switch and the last sight of the player are more than
    // InvestigatingWithoutMovingTimeout seconds old.
    if (startMove <= 0.0f || distance < startMove) {
      updateMoveTowardsInvestigationTarget();
    } else if (now - _lastStateSwitchTime > InvestigatingWithoutMovingTimeout &&
               now - _lastTimeOfSeeingPlayerFromAfar > InvestigatingWithoutMovingTimeout) {
      setState(LookForPlayerState::Inactive);
    }
  }
  if (IsWalkingBackAfterInvestigating()) updateWalkBackAfterInvestigation();
}

void LookForPlayerStealthAIBehaviour::updateStateForPlayerInView(const Vector3& targetPosition,
                                                                 Character* targetCharacter) {
  const float now = Now();
  _lastTimeOfSeeingPlayerFromAfar = now;
  const Character* robot = character();
  if (robot == nullptr) return;
  const float distance = Vector3::Distance(robot->GetPositionToRaycastFromEyes(), targetPosition);
  // Close range skips suspicion and investigation altogether, whatever the meter holds.
  if (distance < _instantActivationRange) {
    activateCombatAI();
    return;
  }
  // The first glimpse only raises suspicion and adds nothing to the meter; that starts with the
  // next evaluation that still sees the player.
  if (IsState(LookForPlayerState::Inactive) || IsState(LookForPlayerState::WalkingBackAfterInvestigation)) {
    startMaybeSawSomethingMode(targetPosition);
    return;
  }
  const float range = sightRange();
  // Nearer players fill the meter faster, with a floor of 0.25. With a sight range of 120, a
  // player at 60 adds 0.5 per second, so the default suspicion threshold of 1.0 takes about two
  // seconds; at 108 the raw 0.1 is lifted to 0.25 and it takes about four.
  const float rate = std::max(0.25f, range > 0.0f ? 1.0f - distance / range : 0.0f);
  const float grown = _durationOfSeeingPlayerFromAfar + rate * engine::Time::deltaTime();
  if (IsInMaybeSawSomethingMode()) {
    _positionToInvestigate = targetPosition;
    _shouldRotateTowardsTargetInMaybeSawSomethingMode = true;
    _timeToExitMaybeSawSomethingMode = now + 1.0f;
    turnTowardsPosition(targetPosition);
    setDurationOfSeeingPlayerFromAfar(grown);
    // The investigation aims at the character's own position rather than at its eyes, and empties
    // the meter, so TimeSeeingPlayerFromAfarBeforeActivating has to be gathered from zero.
    if (_durationOfSeeingPlayerFromAfar >= WaitBeforeInvestigating)
      startInvestigatingPosition(targetCharacter->transform()->position());
    return;
  }
  if (IsActivelyInvestigating()) {
    _positionToInvestigate = targetPosition;
    const float startMove = playerRangeToStartMove();
    if (startMove <= 0.0f || Vector3::Distance(targetPosition, robot->transform()->position()) < startMove)
      updateMoveTowardsInvestigationTarget();
    setDurationOfSeeingPlayerFromAfar(grown);
    if (_durationOfSeeingPlayerFromAfar >= TimeSeeingPlayerFromAfarBeforeActivating) activateCombatAI();
  }
}

// ---------------------------------------------------------------- arrows, sounds, damage

void LookForPlayerStealthAIBehaviour::updateInvestigateArrows() {
  ProjectileManager* projectiles = ProjectileManager::Instance();
  const Character* robot = character();
  if (projectiles == nullptr || robot == nullptr) return;
  ArrowProjectile* arrow = projectiles->GetClosestArrow(robot->transform()->position());
  // An arrow is remembered only after it has been followed, so one that was out of sight is tested
  // again at the next evaluation.
  if (arrow == nullptr || arrow == _lastSeenArrow.get()) return;
  const Character* owner = arrow->GetOwner();
  // Arrows from the robot's own team are ignored; one without an owner is still followed.
  if (owner != nullptr && robot->IsOnSameTeam(owner)) return;
  const Vector3 arrowPosition = arrow->transform()->position();
  if (!canSeePosition(arrowPosition, 75.0f)) return;
  startInvestigatingPosition(arrowPosition);
  // Once there, the robot looks back along the arrow's flight, towards the shooter.
  const Vector3 flight = Flat(arrow->GetVelocity());
  // An arrow flying towards +x makes the robot face -x. With almost no horizontal speed there is
  // no direction to read, so the current heading is kept.
  const float facing = flight.sqrMagnitude() > 1e-6f ? WorldQueries::GetRotationYFromDirection(-flight)
                                                     : robot->transform()->localEulerAngles().y;
  // Has to follow startInvestigatingPosition, which clears the final facing.
  SetWalkTargetFinalRotationY(facing);
  _shouldWalkFurtherAferWalkTargetFinalRotation = true;
  _lastSeenArrow = arrow;
}

void LookForPlayerStealthAIBehaviour::updateInvestigateSounds() {
  const float now = Now();
  // A sound stays usable for one second, long enough for an unaware robot with the default glance
  // pause to reach its next evaluation. Zero or less means no sound is waiting.
  if (_lastSoundHeardTime <= 0.0f || now - _lastSoundHeardTime >= 1.0f) return;
  // An arrow's trail is followed first; the sound keeps for its second.
  if (IsActivelyInvestigating() && HasWalkTargetFinalRotationY()) return;
  // Used up before the tests below, so a sound that comes too soon after a state switch or from
  // too far away is dropped, not retried.
  _lastSoundHeardTime = -1.0f;
  if (now - _lastStateSwitchTime < 0.5f) return;
  const Character* robot = character();
  if (robot == nullptr) return;
  const float distance = Vector3::Distance(robot->transform()->position(), _lastSoundHeardPosition);
  // With an activation range of 30, a sound at 20 is investigated even in mid-investigation. One
  // at 45 makes an unaware robot suspicious and sends a suspicious one to investigate, and one at
  // 60 or more is ignored.
  if (distance < _instantActivationRange) {
    startInvestigatingPosition(_lastSoundHeardPosition);
  } else if (IsActivelyInvestigating()) {
    return;
  } else if (distance < _instantActivationRange * 2.0f) {
    if (IsInMaybeSawSomethingMode())
      startInvestigatingPosition(_lastSoundHeardPosition);
    else
      startMaybeSawSomethingMode(_lastSoundHeardPosition);
  }
}

void LookForPlayerStealthAIBehaviour::updateInvestigateCharacterWhoDamagedUs() {
  Character* attacker = _characterDamagedUsLastFrame.get();
  if (attacker == nullptr) return;
  // An angle of 180 accepts practically any direction, so only distance and level geometry can
  // hide the attacker.
  if (canSeePosition(attacker->GetPositionToRaycastFromEyes(), 180.0f)) {
    _characterDamagedUsLastFrame = nullptr;
    activateCombatAI();
    return;
  }
  // The attacker is kept while unseen, so each later evaluation moves the target to where that
  // character is now.
  startInvestigatingPosition(attacker->transform()->position());
}

void LookForPlayerStealthAIBehaviour::onCharacterDamaged(Character* damaged) {
  const Character* robot = character();
  // The event is raised for any character, so damage to others is filtered out here.
  if (damaged == nullptr || damaged != robot) return;
  Character* attacker = robot->GetLastCharacterWhoDamagedUs();
  if (attacker != nullptr && !robot->IsOnSameTeam(attacker)) _characterDamagedUsLastFrame = attacker;
}

void LookForPlayerStealthAIBehaviour::onSoundPlayedAtPosition(Vector3 position) {
  // Only the latest sound is kept; its distance is judged when the update gets to it.
  _lastSoundHeardTime = Now();
  _lastSoundHeardPosition = position;
}

// ---------------------------------------------------------------- walking

void LookForPlayerStealthAIBehaviour::updateMoveTowardsInvestigationTarget() {
  walkTowardsPosition(
      _positionToInvestigate,
      engine::Delegate<void()>::Bind(this, &LookForPlayerStealthAIBehaviour::onArrivedAtInvestigationTarget));
}

void LookForPlayerStealthAIBehaviour::onArrivedAtInvestigationTarget() {
  Character* robot = character();
  if (robot == nullptr) return;
  // Arrival has two stages after an arrow: the first moves the target further along the facing,
  // the second ends the search here. Other investigations end at the first arrival.
  if (!HasWalkTargetFinalRotationY() || !_shouldWalkFurtherAferWalkTargetFinalRotation) {
    robot->SetVerticalMovement(0.0f);
    setState(LookForPlayerState::WalkingBackAfterInvestigation);
    // Cleared for each trip, or the walk back would be skipped after an earlier one.
    _hasArrivedBackAtOriginalPosition = false;
    _timeToWalkBackAfterInvestigation = Now() + WaitBeforeWalkingBackAfterInvestigating;
    if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && AudioLibrary::Instance() != nullptr)
      audio->PlayClipAtPosition(AudioLibrary::Instance()->StealthDeactivated, robot->GetPositionToRaycastFromEyes());
    return;
  }
  // After an arrow: on along the facing to whatever the line of sight meets.
  const Vector3 direction = WorldQueries::GetDirectionFromYRotation(GetWalkTargetFinalRotationY());
  // The ray starts above the target point at the robot's own aiming height, so that it does not
  // run along the floor.
  const Vector3 start(_positionToInvestigate.x, robot->GetPositionForAIToAimAt(true).y, _positionToInvestigate.z);
  engine::RaycastHit hit;
  _positionToInvestigate =
      engine::Physics::Raycast(start, direction, hit, DistanceToWalkWhenInvestigatingArrows,
                               engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore)
          ? hit.point()
          : start + direction * DistanceToWalkWhenInvestigatingArrows;
  // Clearing both makes the next arrival take the ending branch above.
  ClearWalkTargetFinalRotationY();
  _shouldWalkFurtherAferWalkTargetFinalRotation = false;
}

void LookForPlayerStealthAIBehaviour::onFacingSuspicion() { _shouldRotateTowardsTargetInMaybeSawSomethingMode = false; }

void LookForPlayerStealthAIBehaviour::onArrivedBackAtStart() {
  if (Character* robot = character()) robot->SetVerticalMovement(0.0f);
  _hasArrivedBackAtOriginalPosition = true;
}

void LookForPlayerStealthAIBehaviour::updateWalkBackAfterInvestigation() {
  Character* robot = character();
  if (robot == nullptr) return;
  // Walking comes first and turning second: the starting heading is restored only once the robot
  // is back in place.
  if (!_hasArrivedBackAtOriginalPosition) {
    walkTowardsPosition(_startPosition,
                        engine::Delegate<void()>::Bind(this, &LookForPlayerStealthAIBehaviour::onArrivedBackAtStart));
    return;
  }
  const float toStart = NormalizeRelativeAngle(_startRotationY - robot->transform()->localEulerAngles().y);
  if (AIComposableBehaviourController* ai = composable()) ai->RotateTowardsTarget(0.0f, toStart);
  // Within five degrees is close enough; the robot is then unaware again and returns to spaced
  // glances.
  if (std::fabs(toStart) < 5.0f) setState(LookForPlayerState::Inactive);
}
