/*
 * Flies a projectile along a straight line computed from a start position, a start frame and a
 * velocity, and turns it around when something deflects it. StartFlying sets those three values,
 * flightStep derives the position from them on each fixed step, and a deflection changes the
 * velocity and then calls restartFlightHere to begin a new line. Trigger contacts go through
 * TryDeflectOnTriggerEnter, environment hits through OnEnvironmentCollided, and both the pool and
 * the lifetime countdown can end the flight. Code that changes the velocity in flight must also
 * restart the line.
 */
#include "combat/projectiles/Projectile.h"

#include <cmath>

#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "combat/melee/NetworkRole.h"
#include "combat/melee/SwordHitArea.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/CacheManager.h"
#include "core/PooledTemplate.h"
#include "core/TimeManager.h"
#include "core/WorldQueries.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/records/UpgradeType.h"
#include "core/util/NumberUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "net/schema/events/DeflectedArrowEvent.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/SwordBlockArea.h"

namespace {

constexpr float kTrailDelay = 0.3f;
constexpr float kDeflectionLockout = 0.2f;

// Returns zero for vectors too short to divide by, so callers get no infinite or undefined
// components.
engine::Vector3 NormalisedOrZero(const engine::Vector3& v) {
  const float length = v.magnitude();
  return length <= 1e-5f ? engine::Vector3::zero() : v / length;
}

}  // namespace

int Projectile::GetCurrentFrame() { return TimeManager::GetNetworkServerFrame(); }

bool Projectile::IsOwnedByPlayer() const {
  const Character* owner = _owner.get();
  return owner != nullptr && owner->IsPlayerTeam;
}

// Clears what the last flight left running. A countdown that kept going could otherwise end the
// object during a later flight.
void Projectile::SetInactive() {
  _isFlying = false;
  _startServerFrame = -1;
  if (DestroyPooledAfterWait* countdown = GetComponent<DestroyPooledAfterWait>()) countdown->StopCountdown();
  if (_trailRoutine) StopRoutine(_trailRoutine);
  _trailRoutine = {};
  if (engine::TrailRenderer* trail = GetTrailRenderer()) trail->SetEmitting(false);
}

void Projectile::StartFlying(const engine::Vector3& startPosition, const engine::Vector3& flyDirection,
                             bool makeFlyBySound, Character* owner, int startServerFrame, float rotationZ) {
  _owner = owner;
  _isFlying = true;
  _startPosition = startPosition;
  _startServerFrame = startServerFrame;
  // OnEnvironmentCollided switches the collider off, so a reused projectile needs it enabled again
  // here.
  if (engine::Collider* collider = MainCollider.get()) collider->SetEnabled(true);
  transform()->SetPosition(startPosition);
  // A near-zero direction gives no facing to look along, so the current rotation is kept.
  if (flyDirection.sqrMagnitude() > 1e-12f) transform()->SetRotation(engine::Quaternion::LookRotation(flyDirection));
  engine::Vector3 euler = transform()->localEulerAngles();
  // The roll is written after the look rotation, which would otherwise overwrite it.
  euler.z = rotationZ;
  transform()->SetLocalEulerAngles(euler);
  // The direction is not normalised here, so its length scales the speed: a direction of length
  // 0.5 flies at half of VelocityMagnitude.
  _velocity = flyDirection * VelocityMagnitude;
  if (TimeToLive > 0.0f) {
    DestroyPooledAfterWait* countdown = GetComponent<DestroyPooledAfterWait>();
    if (countdown == nullptr) countdown = gameObject()->AddComponent<DestroyPooledAfterWait>();
    countdown->StartCountdown(TimeToLive);
  }
  // The flag is inverted on purpose: a flight that wants no sound starts as if the sound had
  // already played.
  _hasMadeFlyBySound = !makeFlyBySound;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  _playerTransform = tracker != nullptr ? tracker->GetPlayerTransform() : nullptr;
  // A trail routine still waiting from an earlier flight would switch the trail on too early in
  // this one.
  if (_trailRoutine) StopRoutine(_trailRoutine);
  _trailRoutine = {};
  if (gameObject()->activeInHierarchy()) _trailRoutine = StartRoutine(enableTrailAfterWait(kTrailDelay));
}

// Starts at the current server frame and keeps the roll the transform has now, which is read
// before the rotation is replaced.
void Projectile::StartFlying(const engine::Vector3& startPosition, const engine::Vector3& flyDirection,
                             bool makeFlyBySound, Character* owner) {
  StartFlying(startPosition, flyDirection, makeFlyBySound, owner, GetCurrentFrame(), transform()->localEulerAngles().z);
}

engine::Routine Projectile::enableTrailAfterWait(float wait) {
  co_await engine::Wait::Seconds(wait);
  // The handle is dropped once the wait is over, so later calls do not try to stop a finished
  // routine.
  _trailRoutine = {};
  if (engine::TrailRenderer* trail = GetTrailRenderer()) trail->SetEmitting(true);
}

engine::TrailRenderer* Projectile::GetTrailRenderer() { return GetComponent<engine::TrailRenderer>(); }

const AudioLibrary::Clips* Projectile::GetFlyByAudioClips() {
  const AudioLibrary* library = AudioLibrary::Instance();
  return library != nullptr ? &library->ArrowFlyBy : nullptr;
}

void Projectile::PlayGroundImpactAudioClip() {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtPosition(&library->ArrowImpactGround, transform()->position());
}

void Projectile::DestroyProjectile() {
  if (PooledTemplateReference* reference = GetComponent<PooledTemplateReference>()) {
    // A pooled object goes back to its pool, and one without an owning pool is destroyed outright.
    if (reference->OwnerPool != nullptr) {
      reference->OwnerPool->DestroyObject(gameObject());
      return;
    }
  }
  engine::Destroy(gameObject());
}

void Projectile::OnEnvironmentCollided(bool playImpactVFX) {
  if (PassThroughEnvironment || !_isFlying) return;
  // Switching the collider off first keeps this projectile from reporting further contacts while
  // it is being ended.
  if (engine::Collider* collider = MainCollider.get()) collider->SetEnabled(false);
  PlayGroundImpactAudioClip();
  PlayExtraGroundImpactAudioClips();
  if (playImpactVFX) PlayGroundImpactVFX();
  DestroyProjectile();
}

void Projectile::FixedUpdate() { flightStep(); }

// The position is recomputed from the start instead of being added up, so missed steps cause no
// drift. At speed 40 with a 0.02 s step, frame 10 lies 8 units from the start. A start frame in
// the past places the projectile further along at once.
void Projectile::flightStep() {
  if (!_isFlying) return;
  const float frames = static_cast<float>(GetCurrentFrame() - _startServerFrame);
  transform()->SetPosition(_startPosition + _velocity * (frames * engine::Time::fixedDeltaTime()));
  if (_hasMadeFlyBySound) return;
  const engine::Transform* player = _playerTransform.get();
  if (player == nullptr) return;
  if ((player->position() - transform()->position()).magnitude() < RangeToMakeFlyBySound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClipAtTransform(GetFlyByAudioClips(), transform());
    _hasMadeFlyBySound = true;
  }
}

// Tries the sword's block area first and, if that does not deflect, the robot that owns the
// touched rigidbody. Both routes skip a robot already hit by this attack, and the second also
// skips one in the middle of a horizontal swing.
void Projectile::TryDeflectOnTriggerEnter(engine::Collider& collider) {
  if (!_isFlying || CacheManager::GetIgnoreAsPlayerTrigger(collider.transform()) != nullptr) return;
  SwordBlockArea* blockArea = CacheManager::GetSwordBlockArea(collider.transform());
  if (blockArea != nullptr && shouldBeDeflectedBySwordBlockArea(blockArea) && CanBeDeflected &&
      !blockArea->DestroyProjectilesOnImpact) {
    const SwordHitArea* sword = blockArea->SwordHitArea.get();
    FirstPersonMover* deflector = sword != nullptr ? sword->Owner() : nullptr;
    if (deflector != nullptr && !deflector->AlreadyRecentlyHitLastByProjectile(GetAttackID()) &&
        tryFlyBackFromDeflection(deflector))
      return;
  }
  if (!CanBeDeflected) return;
  engine::Rigidbody* body = collider.attachedRigidbody();
  FirstPersonMover* robot = body != nullptr ? CacheManager::GetFirstPersonMover(body->transform()) : nullptr;
  if (robot != nullptr && !robot->AlreadyRecentlyHitLastByProjectile(GetAttackID()) &&
      !robot->IsSwingingMeleeWeaponHorizontally())
    tryFlyBackFromDeflection(robot);
}

// Returns true only when the projectile has been turned around; each refusal comes before any
// change, so a false result leaves the flight as it was.
bool Projectile::tryFlyBackFromDeflection(FirstPersonMover* deflector) {
  const float now = engine::Time::time();
  // The lockout binds only the robot that deflected last, so another robot can send the projectile
  // back at once.
  if (now < _timeToEnableAdditionalDeflection && deflector == _lastDeflectedBy.get()) return false;
  if (!deflector->IsAlive()) return false;
  if (deflector->GetEquippedWeaponType() != WeaponType::Sword || !deflector->HasUpgrade(UpgradeType::BlockArrows))
    return false;
  if (deflector->HasFallenDown()) return false;
  const auto* block = deflector->GetUpgrade<BlockProjectilesUpgrade>(UpgradeType::BlockArrows);
  const float a = deflector->transform()->eulerAngles().y;
  // Measures how far from the robot's facing the projectile comes in. Facing 350 with the
  // projectile coming from 10 gives -340, which wraps to 20; without the wrap it would fail the
  // angle check.
  const float b = NumberUtils::ClampMinus180To180(WorldQueries::GetRotationYFromDirection(_velocity * -1.0f) - a);
  if (block != nullptr && std::fabs(b) > block->CoveredAngleFromCenter) return false;

  const float speed = _velocity.magnitude();
  const engine::Vector3 oldUnit = NormalisedOrZero(_velocity);
  engine::Vector3 newUnit;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* enemy = block != nullptr && block->DeflectAtNearestTarget && tracker != nullptr
                               ? tracker->GetEnemyAtClosestAngleYInDirection(deflector, deflector->transform(), 70.0f)
                               : nullptr;
  if (enemy != nullptr) {
    newUnit = NormalisedOrZero(enemy->GetPositionToDeflectArrowsAt() - transform()->position());
  } else {
    // Reflects about the facing: with a facing of 350 and an offset of 20 the new yaw is 330, as
    // far to the other side. The old vertical part is put back before normalising.
    engine::Vector3 mirrored = WorldQueries::GetDirectionFromYRotation(a - b);
    mirrored.y = oldUnit.y;
    newUnit = NormalisedOrZero(mirrored);
  }
  // The facing is read before restartFlightHere turns the projectile. For a head-on return, old
  // minus new points along the original flight, so the robot is pushed backwards.
  const engine::Vector3 oldFacing = transform()->forward();
  _velocity = newUnit * speed;
  deflector->KnockBackCharacter(NormalisedOrZero(oldFacing - newUnit) * DeflectKnockBackVelocity,
                                DeflectKnockBackDistance);
  deflector->PlayBlockProjectileAnimation();
  deflector->TrackAttackIDDeflected(GetAttackID());

  restartFlightHere();
  _lastDeflectedBy = deflector;
  // The deflector becomes the owner, so IsOwnedByPlayer now answers for the deflector's team.
  _owner = deflector;
  _timeToEnableAdditionalDeflection = now + kDeflectionLockout;
  if (deflector->HasUpgrade(UpgradeType::FireSword)) {
    const auto* fire = deflector->GetUpgrade<FireUpgrade>(UpgradeType::FireSword);
    OnFlamingDeflection(fire != nullptr ? fire->GetFireSpreadDefinition() : nullptr);
  }
  OnProjectileDeflected(true);
  return true;
}

// Needs the new velocity to be set already. Without the new start point and frame, flightStep
// would apply the new velocity to all the frames since launch, and the projectile would jump.
void Projectile::restartFlightHere() {
  if (_velocity.sqrMagnitude() > 1e-12f) transform()->SetRotation(engine::Quaternion::LookRotation(_velocity));
  _startServerFrame = TimeManager::GetNetworkServerFrame();
  _startPosition = transform()->position();
}

// Here the lockout applies whoever deflected last. With no target the velocity stays as it is, and
// only the line's start is renewed.
void Projectile::FlyBackFromNonCharacterDeflection(FirstPersonMover* targetCharacterToTravelTo,
                                                   bool dispatchNetworkEvent) {
  const float now = engine::Time::time();
  if (now < _timeToEnableAdditionalDeflection) return;
  if (targetCharacterToTravelTo != nullptr) {
    const float speed = _velocity.magnitude();
    _velocity =
        NormalisedOrZero(targetCharacterToTravelTo->GetCenterOfChestPosition() - transform()->position()) * speed;
  }
  // No character deflected it, so nobody owns it from here on and it no longer counts as the
  // player's.
  _owner = nullptr;
  restartFlightHere();
  _timeToEnableAdditionalDeflection = now + kDeflectionLockout;
  if (TimeToLive > 0.0f) {
    DestroyPooledAfterWait* countdown = GetComponent<DestroyPooledAfterWait>();
    if (countdown == nullptr) countdown = gameObject()->AddComponent<DestroyPooledAfterWait>();
    // The lifetime starts again in full, so the returning projectile is not cut short by time
    // already flown.
    countdown->StartCountdown(TimeToLive);
  }
  OnProjectileDeflected(false);
  // Sent after the restart, so the position, frame and direction describe the new line. The
  // default network id stands for no deflecting character.
  if (dispatchNetworkEvent && NetworkRole::IsNetworkedServer()) {
    if (DeflectedArrowEvent* e = DeflectedArrowEvent::Create(engine::net::GlobalTargets::AllClients)) {
      e->SetArrowID(_projectileID);
      e->SetDeflectingCharacter(engine::net::NetworkId());
      e->SetFlyDirection(transform()->forward());
      e->SetNewFireType(static_cast<int>(GetFireType()));
      e->SetRotationZ(transform()->localEulerAngles().z);
      e->SetServerFrame(_startServerFrame);
      e->SetStartPosition(_startPosition);
      e->engine::net::NetEvent::Send();
    }
  }
}
