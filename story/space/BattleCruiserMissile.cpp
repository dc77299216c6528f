/*
 * Flies a pooled missile from loading to explosion. Initialize resets it and hangs it on the
 * launcher, LaunchMissile sets it free with a starting velocity, and FixedUpdate moves it and,
 * after a short coast, calls updateSeekingTarget to steer or to search. The proximity fuse, the
 * search time limit and DetonateFromWeaponContact all end in createExplosionVFXAndDestroy, which
 * hands the missile back through DestroyOrReturnToPool. The _hasBeenLaunched flag cleared there is
 * what stops the flight.
 */
#include "story/space/BattleCruiserMissile.h"

#include <cmath>

#include "combat/melee/AttackManager.h"
#include "core/PooledTemplate.h"
#include "core/WorldQueries.h"
#include "core/util/NumberUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "robots/CharacterTracker.h"
#include "story/space/Asteroid.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/SpaceCombatManager.h"
#include "ui/widgets/FollowWorldPosition.h"

using engine::Time;
using engine::Vector3;

namespace {

// The signed shortest angle from `from` to `to`, in (-180, 180].
float SignedAngle(float from, float to) {
  // From 350 to 10 the difference is -340, which becomes 20; from 10 to 350 it is 340, which
  // becomes -20. A half turn always comes out as +180.
  float a = std::fmod(to - from, 360.0f);
  if (a <= -180.0f) a += 360.0f;
  if (a > 180.0f) a -= 360.0f;
  return a;
}

void ResetTrail(engine::TrailRenderer* trail) {
  if (trail == nullptr) return;
  // Emptied before it is hidden, so that a reused missile does not show the trail of its last
  // flight.
  trail->Clear();
  trail->gameObject()->SetActive(false);
}

}  // namespace

void BattleCruiserMissile::Initialize(BattleCruiserController* owner, engine::Transform* spawnTransform) {
  _owner = owner;
  if (spawnTransform != nullptr) {
    transform()->SetParent(spawnTransform, true);
    transform()->SetPosition(spawnTransform->position());
    transform()->SetRotation(spawnTransform->rotation());
  }
  // A pooled missile still carries the values of its last flight, so the flight state is reset
  // here rather than left to the field defaults.
  _targetCharacter = nullptr;
  _targetAsteroid = nullptr;
  _timeLookingForTarget = 0.0f;
  _timeToTryToFindNextTarget = 0.0f;
  _isAccelerating = false;
  _velocity = Vector3::zero();
  ResetTrail(TrailEnemy.get());
  ResetTrail(TrailPlayer.get());
  _missileLaunchTime = Time::time();
  _hasBeenLaunched = false;
  // A flag rather than a null test: a missile without a pool component would otherwise repeat the
  // lookup on every load.
  if (!_hasLookedUpPoolReference) {
    _poolReference = GetComponent<PooledTemplateReference>();
    _hasLookedUpPoolReference = true;
  }
}

Character* BattleCruiserMissile::GetOwner() const { return _owner.get(); }

bool BattleCruiserMissile::IsFiredByPlayerTeam() const {
  const BattleCruiserController* owner = _owner.get();
  return owner != nullptr && owner->IsPlayerTeam;
}

bool BattleCruiserMissile::isOwnerMainPlayer() const {
  const BattleCruiserController* owner = _owner.get();
  return owner != nullptr && owner->IsMainPlayer();
}

void BattleCruiserMissile::LaunchMissile() {
  // Detached first, with its world pose kept. While still a child of the launcher it would be
  // carried along by the ship on top of the ship velocity added below.
  transform()->SetParent(nullptr, true);
  const BattleCruiserController* owner = _owner.get();
  const Vector3 ownerVelocity = owner != nullptr ? owner->GetVelocity() : Vector3::zero();
  // Starts from the ship's own velocity. From a ship at rest the defaults give 4 down and 6
  // forward, a speed of about 7.2.
  _velocity = ownerVelocity - transform()->up() * StartDownVelocity + transform()->forward() * StartForwardVelocity;
  _missileLaunchTime = Time::time();
  _hasBeenLaunched = true;
}

void BattleCruiserMissile::FixedUpdate() {
  if (!_hasBeenLaunched) return;
  const float stepTime = Time::deltaTime();
  // Until this delay is over the missile only coasts: it neither steers nor searches. The flag
  // makes the switch, and the showing of the trail, happen once per flight.
  if (!_isAccelerating && Time::time() - _missileLaunchTime > TimeBeforeAcceleration) {
    _isAccelerating = true;
    engine::TrailRenderer* trail = isOwnerMainPlayer() ? TrailPlayer.get() : TrailEnemy.get();
    if (trail != nullptr) trail->gameObject()->SetActive(true);
  }
  if (_isAccelerating) {
    updateSeekingTarget(stepTime);
    // Leaving here keeps a missile that was just handed back from being moved any further.
    if (!_hasBeenLaunched) return;  // it exploded
    _velocity = _velocity + transform()->forward() * (ForwardAcceleration * stepTime);
  }
  // Cuts the speed but keeps the direction. It applies while coasting too, so a missile launched
  // from a ship faster than MaxSpeed is slowed at once.
  if (_velocity.magnitude() > MaxSpeed) _velocity = _velocity.normalized() * MaxSpeed;
  transform()->SetPosition(transform()->position() + _velocity * stepTime);
}

void BattleCruiserMissile::dropTargets() {
  _targetCharacter = nullptr;
  _targetAsteroid = nullptr;
}

// Has two halves. With a target it checks the fuse, steers and returns; without one it searches
// and counts the time spent. A target found in the second half is first steered at in the next
// physics step.
void BattleCruiserMissile::updateSeekingTarget(float stepTime) {
  BattleCruiserController* targetCruiser = _targetCharacter.get();
  Asteroid* targetAsteroid = _targetAsteroid.get();
  // The warning on the player's gauge ends once the player is no longer the target.
  if (_inidcatorTransform && (targetCruiser == nullptr || !targetCruiser->IsAlive() || !targetCruiser->IsMainPlayer()))
    destroyIndicatorIfPresent();
  // The search looks for an asteroid only when it found no cruiser, so at most one target is set,
  // and testing the cruiser for null below tells which.
  const bool hasTarget = targetAsteroid != nullptr || (targetCruiser != nullptr && targetCruiser->IsAlive());
  if (hasTarget) {
    _timeLookingForTarget = 0.0f;
    const Vector3 targetPoint = targetCruiser != nullptr ? targetCruiser->GetPositionForAIToAimAt(true)
                                                         : targetAsteroid->transform()->position();
    const Vector3 position = transform()->position();
    // The target is told first, while the missile still has its targets and its launched state;
    // the explosion call then clears them.
    if ((targetPoint - position).magnitude() < DistanceToDetonate) {
      if (targetCruiser != nullptr)
        targetCruiser->OnHitByMissile(this);
      else
        targetAsteroid->OnHitByMissile(this);
      createExplosionVFXAndDestroy();
      return;
    }
    const Vector3 toTarget = targetPoint - position;
    const Vector3 angles = transform()->eulerAngles();
    const float targetYaw = WorldQueries::GetRotationYFromDirection(toTarget);
    const float yawError = SignedAngle(angles.y, targetYaw);
    const float pitchError = SignedAngle(angles.x, WorldQueries::GetRotationXFromDirection(toTarget));
    // Only the sideways angle can break the lock; the pitch error is not tested. The next step may
    // search again at once, because only a fruitless search sets the waiting time.
    if (std::fabs(yawError) > SeekConeDegrees) {
      dropTargets();
      return;
    }
    const float rate = (isOwnerMainPlayer() ? SeekTargetSpeedPlayer : SeekTargetSpeed) * Time::fixedDeltaTime();
    // Only the sign of the error counts, so the missile turns as fast for 5 degrees as for 40: at
    // 70 degrees per second and a step of 0.02 seconds, 1.4 degrees per step.
    const float yawSign = yawError > 0.0f ? 1.0f : yawError < 0.0f ? -1.0f : 0.0f;
    const float pitchSign = pitchError > 0.0f ? 1.0f : pitchError < 0.0f ? -1.0f : 0.0f;
    transform()->RotateAround(position, Vector3::up(), rate * yawSign);
    // Pitch turns about a horizontal axis a quarter turn from the target's bearing, not about the
    // missile's own side axis: a target at yaw 30 gives an axis at 120.
    transform()->RotateAround(position, WorldQueries::GetDirectionFromYRotation(targetYaw + 90.0f), rate * pitchSign);
    // Turns the whole velocity along the nose at the same speed, so the downward drop from the
    // launch is gone after the first homing step.
    _velocity = transform()->forward() * _velocity.magnitude();
    return;
  }
  if (Time::time() > _timeToTryToFindNextTarget) {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    Character* enemy = tracker != nullptr
                           ? tracker->GetEnemyAtClosestAngleInDirection(_owner.get(), transform(), SeekConeDegrees)
                           : nullptr;
    // An enemy that is not a cruiser becomes null here, and the search goes on to asteroids.
    _targetCharacter = dynamic_cast<BattleCruiserController*>(enemy);
    if (!_targetCharacter) {
      const SpaceCombatManager* manager = SpaceCombatManager::Instance();
      _targetAsteroid = manager != nullptr
                            ? manager->GetTargetableAsteroidAtClosestAngleInDirection(transform(), AsteroidConeDegrees)
                            : nullptr;
      if (!_targetAsteroid) {
        // Only a search that finds nothing delays the next one, by half a second.
        _timeToTryToFindNextTarget = Time::time() + SearchInterval;
        destroyIndicatorIfPresent();
      }
    }
    BattleCruiserController* found = _targetCharacter.get();
    // The indicator is spawned only if none is held, so locking on to the player again does not
    // add a second one.
    if (found != nullptr && found->IsMainPlayer() && !_inidcatorTransform) {
      if (SpaceCombatManager* manager = SpaceCombatManager::Instance()) {
        _inidcatorTransform = manager->SpawnMissileLockIndicator();
        if (engine::Transform* indicator = _inidcatorTransform.get())
          if (auto* follow = indicator->gameObject()->GetComponent<FollowWorldTransform>())
            follow->SetTargetTransform(transform());
      }
    }
  }
  // Counts only steps without a live target and starts after the coast. A step with a target sets
  // it back to zero, so a missile that searched for 3 seconds and then got a lock has the full
  // limit again.
  _timeLookingForTarget += stepTime;
  if (_timeLookingForTarget > AutoDetonateAfterSeconds) createExplosionVFXAndDestroy();
}

// The explosion is placed before the missile is handed back, while its position is still that of
// the flight.
void BattleCruiserMissile::createExplosionVFXAndDestroy() {
  destroyIndicatorIfPresent();
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateEMPExplosionVFX(transform()->position());
  DestroyOrReturnToPool();
}

// FixedUpdate checks the cleared flag right after seeking, so it has to be reset here. A missile
// without a pool component is switched off rather than destroyed.
void BattleCruiserMissile::DestroyOrReturnToPool() {
  _hasBeenLaunched = false;
  dropTargets();
  if (PooledTemplateReference* reference = _poolReference.get())
    reference->DestroyOrReturnToPool();
  else
    gameObject()->SetActive(false);
}

void BattleCruiserMissile::DetonateFromWeaponContact() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // Only the closest living character is considered, and no team is checked here. It is hit if it
  // is a living, attached cruiser within twice the fuse distance, 8 units by default; if something
  // else is closer, no cruiser is hit.
  Character* closest =
      tracker != nullptr ? tracker->GetLivingCharacterClosestToPoint(transform()->position()) : nullptr;
  auto* cruiser = dynamic_cast<BattleCruiserController*>(closest);
  if (cruiser != nullptr && cruiser->IsAttachedAndAlive() &&
      (cruiser->transform()->position() - transform()->position()).magnitude() < 2.0f * DistanceToDetonate)
    cruiser->OnHitByMissile(this);
  createExplosionVFXAndDestroy();
}

void BattleCruiserMissile::destroyIndicatorIfPresent() {
  engine::Transform* indicator = _inidcatorTransform.get();
  // Forgotten before it is released, so that a further call, such as OnDisable after an explosion,
  // finds nothing and the indicator is handed back once.
  _inidcatorTransform = nullptr;
  if (indicator == nullptr) return;
  if (auto* reference = indicator->gameObject()->GetComponent<PooledTemplateReference>())
    reference->DestroyOrReturnToPool();
  else
    indicator->gameObject()->SetActive(false);
}

// Covers a missile that is switched off or destroyed without exploding; its indicator would
// otherwise stay on screen.
void BattleCruiserMissile::OnDisable() { destroyIndicatorIfPresent(); }
void BattleCruiserMissile::OnDestroy() { destroyIndicatorIfPresent(); }
