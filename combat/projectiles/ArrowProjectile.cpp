/*
 * Flies an arrow whose cutting is done by a separate blade area. Awake links the two, StartFlying
 * arms the blade for one flight and SetInactive disarms it, so the same arrow can be flown again.
 * The blade reports back through two callbacks, one for damaged parts and one for armour, and both
 * can end the flight. Each fixed step moves the arrow first and then, while it seeks, turns it
 * toward its target for the next step.
 */
#include "combat/projectiles/ArrowProjectile.h"

#include <algorithm>

#include "arena/FireSpreadDefinition.h"
#include "arena/GlobalFireParticleSystem.h"
#include "combat/melee/ArrowCutArea.h"
#include "combat/melee/NetworkRole.h"
#include "combat/projectiles/ProjectileManager.h"
#include "core/WorldQueries.h"
#include "core/audio/AudioManager.h"
#include "core/util/NumberUtils.h"
#include "engine/core/Delegate.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/TrailRenderer.h"
#include "net/schema/events/DestroyArrowEvent.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "voxels/bodyparts/BaseBodyPart.h"

namespace {
constexpr float kAimLift = 1.4f;
constexpr float kFlatAimBand = 0.3f;
constexpr float kCutPauseAfterDeflection = 0.05f;
}  // namespace

void ArrowProjectile::Awake() {
  if (!BladeCutArea) BladeCutArea = GetComponentInChildren<ArrowCutArea>(true);
  // The blade needs this back link to find its arrow; the search above includes inactive children.
  if (ArrowCutArea* blade = BladeCutArea.get()) blade->ArrowProjectile = this;
}

void ArrowProjectile::StartFlying(const engine::Vector3& startPosition, const engine::Vector3& flyDirection,
                                  bool makeFlyBySound, Character* owner, bool isFlaming, int serverFrame,
                                  float rotationZ) {
  Projectile::StartFlying(startPosition, flyDirection, makeFlyBySound, owner, serverFrame, rotationZ);
  if (ArrowCutArea* blade = BladeCutArea.get()) {
    blade->SetDamageActive(true);
    // The shooter is immune so that the arrow does not cut its own archer on the way out; a
    // deflection lifts this again.
    blade->AddImmuneCharacter(owner);
    blade->SetDamageOrigin(owner);
    blade->SetArmorCollisionCallback(engine::Delegate<void()>::Bind(this, &ArrowProjectile::OnArrowCollidedWithArmor));
    // The listener stays on the blade between flights, so the flag keeps a reused arrow from
    // adding it again. The armour callback is set rather than added and needs no such flag.
    if (!_hasAddedDamageListener) {
      blade->DamagedBodyPart.AddListener(
          engine::Delegate<void(BaseBodyPart*)>::Bind(this, &ArrowProjectile::OnDamagedBodyPart));
      _hasAddedDamageListener = true;
    }
  }
  _isFlaming = isFlaming;
}

void ArrowProjectile::SetInactive() {
  Projectile::SetInactive();
  // Immunity and seeking belong to one flight; left in place, they would carry over to the next
  // shooter's arrow.
  if (ArrowCutArea* blade = BladeCutArea.get()) {
    blade->SetDamageActive(false);
    blade->ClearImmuneCharacters();
  }
  _targetCharacter = nullptr;
  _isSeekingTarget = false;
}

int ArrowProjectile::GetAttackID() const {
  const ArrowCutArea* blade = BladeCutArea.get();
  // Without a blade there is no attack, which is reported as -1.
  return blade != nullptr ? blade->GetAttackID() : -1;
}

FireType ArrowProjectile::GetFireType() const {
  const ArrowCutArea* blade = BladeCutArea.get();
  return blade != nullptr ? blade->GetFireType() : FireType::None;
}

void ArrowProjectile::SetOnFire(const FireSpreadDefinition* fireSpreadDefinition) {
  // The flag has to be set first, because GetTrailRenderer below uses it to choose between the
  // normal and the flaming visuals.
  _isFlaming = true;
  if (ArrowCutArea* blade = BladeCutArea.get()) blade->SetFireSpreadDefinition(fireSpreadDefinition);
  SetFlamingVisuals(true);
  if (engine::TrailRenderer* trail = GetTrailRenderer()) trail->SetEmitting(true);
}

void ArrowProjectile::SetFlamingVisuals(bool isOnFire) {
  if (engine::GameObject* normal = NormalVisuals.get()) normal->SetActive(!isOnFire);
  if (engine::GameObject* flaming = FlamingVisuals.get()) flaming->SetActive(isOnFire);
}

void ArrowProjectile::SetDamageTypeOverride(DamageSourceType damageSourceType) {
  if (ArrowCutArea* blade = BladeCutArea.get()) blade->SetDamageTypeOverride(damageSourceType);
}

void ArrowProjectile::SetBladeWidth(float scale) {
  // Width scales fully in x, but depth grows at half the rate and never drops below 1: a scale of
  // 3 gives (3, 1, 1.5), and 1.5 gives (1.5, 1, 1).
  for (const engine::Ref<engine::Transform>& t : BladeScaleTransforms)
    if (t) t->SetLocalScale({scale, 1.0f, std::max(scale * 0.5f, 1.0f)});
}

void ArrowProjectile::SetSeekTargetAtSpeed(float seekSpeed) {
  _isSeekingTarget = true;
  _seekTargetSpeed = seekSpeed;
}

engine::TrailRenderer* ArrowProjectile::GetTrailRenderer() {
  engine::GameObject* visuals = _isFlaming ? FlamingVisuals.get() : NormalVisuals.get();
  // Without a visuals object the base class's trail is used instead.
  if (visuals == nullptr) return Projectile::GetTrailRenderer();
  return visuals->GetComponentInChildren<engine::TrailRenderer>(true);
}

const AudioLibrary::Clips* ArrowProjectile::GetFlyByAudioClips() {
  const AudioLibrary* library = AudioLibrary::Instance();
  if (library == nullptr) return nullptr;
  return _isFlaming ? &library->FireBowWhooshes : &library->ArrowFlyBy;
}

void ArrowProjectile::PlayExtraGroundImpactAudioClips() {
  if (!_isFlaming) return;
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr && audio->ShouldPlayLowPrioritySound())
    audio->PlayClipAtPosition(&library->FireBowGroundImpacts, transform()->position());
}

void ArrowProjectile::PlayGroundImpactVFX() {
  const AudioManager* audio = AudioManager::Instance();
  // The low-priority sound check also limits the visual effects, so without an AudioManager none
  // are made.
  if (audio == nullptr || !audio->ShouldPlayLowPrioritySound()) return;
  if (_isFlaming) GlobalFireParticleSystem::CreateGroundImpactVFX(transform()->position());
  if (ProjectileManager* projectiles = ProjectileManager::Instance())
    projectiles->CreateArrowGroundImpactVFX(transform()->position(), _velocity, _isFlaming);
}

void ArrowProjectile::OnDamagedBodyPart(BaseBodyPart* bodyPart) {
  if (bodyPart != nullptr && bodyPart->DestroyArrowsOnDamage) OnEnvironmentCollided(true);
}

void ArrowProjectile::OnArrowCollidedWithArmor() {
  // The event takes the arrow's ID and position before the flight is ended below.
  if (NetworkRole::IsNetworkedServer()) {
    if (DestroyArrowEvent* e = DestroyArrowEvent::Create(engine::net::GlobalTargets::AllClients)) {
      e->SetArrowID(_projectileID);
      e->SetCollisionPosition(transform()->position());
      e->engine::net::NetEvent::Send();
    }
  }
  OnEnvironmentCollided(false);
}

void ArrowProjectile::OnProjectileDeflected(bool deflectionIsFromCharacter) {
  if (ArrowCutArea* blade = BladeCutArea.get()) {
    // A deflected arrow counts as a new attack: parts it has already touched can be cut again, and
    // the former shooter loses immunity. The short pause in cutting gives it time to leave the
    // blade that turned it.
    blade->ClearBodyPartsTouched();
    blade->TemporarilyDisableCutting(kCutPauseAfterDeflection);
    blade->ClearImmuneCharacters();
    blade->SetDamageOrigin(_owner.get());
    blade->SetDamageTypeOverride(deflectionIsFromCharacter ? DamageSourceType::DeflectedArrow
                                                           : DamageSourceType::SpawnCampDeflectedArrow);
  }
  _isSeekingTarget = false;
}

void ArrowProjectile::FixedUpdate() {
  flightStep();
  // The flight step may have ended the flight, so _isFlying is tested after it.
  if (_isFlying && _isSeekingTarget) seekStep();
}

void ArrowProjectile::seekStep() {
  Character* target = _targetCharacter.get();
  if (target != nullptr && target->IsAlive()) {
    engine::Vector3 d =
        target->GetPositionForAIToAimAt(true) - transform()->position() + engine::Vector3(0, kAimLift, 0);
    // Small height differences count as level: a d.y of 0.2 becomes 0, which avoids constant small
    // pitch corrections.
    if (std::abs(d.y) < kFlatAimBand) d.y = 0.0f;
    const engine::Vector3 forward = transform()->forward();
    const float yawOfTarget = WorldQueries::GetRotationYFromDirection(d);
    // The difference is wrapped so the arrow turns the short way: a target at 350 degrees and a
    // heading of 10 give -20 rather than 340.
    const float dYaw = NumberUtils::ClampMinus180To180(yawOfTarget - WorldQueries::GetRotationYFromDirection(forward));
    const float dPitch = NumberUtils::ClampMinus180To180(WorldQueries::GetRotationXFromDirection(d) -
                                                         WorldQueries::GetRotationXFromDirection(forward));
    // Only yaw can lose a target. Clearing it lets a later step search again.
    if (std::abs(dYaw) > kSeekConeDegrees) {
      _targetCharacter = nullptr;
      return;
    }
    // The turn is a fixed angle per step: 90 degrees per second at a step of 0.02 s gives 1.8
    // degrees.
    const float turn = _seekTargetSpeed * engine::Time::fixedDeltaTime();
    engine::Quaternion rotation = transform()->rotation();
    if (dYaw != 0.0f)
      rotation = engine::Quaternion::AngleAxis(dYaw > 0.0f ? turn : -turn, engine::Vector3::up()) * rotation;
    if (dPitch != 0.0f) {
      // The pitch axis is horizontal, at right angles to the target's direction, so pitching does
      // not roll the arrow about its own length.
      const engine::Vector3 pitchAxis = WorldQueries::GetDirectionFromYRotation(yawOfTarget + 90.0f);
      rotation = engine::Quaternion::AngleAxis(dPitch > 0.0f ? turn : -turn, pitchAxis) * rotation;
    }
    transform()->SetRotation(rotation);
    // Velocity is rebuilt from the new heading; turning the transform alone would leave the arrow
    // flying along its old line.
    _velocity = transform()->forward() * VelocityMagnitude;
    return;
  }
  if (engine::Time::time() <= _timeToTryToFindNextTarget) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  _targetCharacter = tracker != nullptr
                         ? tracker->GetEnemyAtClosestAngleYInDirection(_owner.get(), transform(), kSeekConeDegrees)
                         : nullptr;
  // Only a failed search starts the waiting time, so the tracker is asked at most once per
  // kSeekSearchInterval while nobody is in the cone.
  if (!_targetCharacter) _timeToTryToFindNextTarget = engine::Time::time() + kSeekSearchInterval;
}
