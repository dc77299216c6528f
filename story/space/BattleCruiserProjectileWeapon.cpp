/*
 * Turns held fire into single projectiles and keeps sound, animation and aim in step with it. Each
 * Update aims first, then checks key and energy, then converts the elapsed time into shots through
 * the derived class's createProjectile. FireWeapon in the base starts a burst, and
 * StopFiringWeapon ends it when the key is released, the energy runs short or the turret loses its
 * target. Aiming goes on between bursts, so the weapon already points the right way when the next
 * one starts.
 */
#include "story/space/BattleCruiserProjectileWeapon.h"

#include <algorithm>
#include <cmath>

#include "combat/projectiles/ProjectileManager.h"
#include "core/WorldQueries.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/WorldAudioSource.h"
#include "core/util/NumberUtils.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/GameModeManager.h"
#include "robots/CharacterTracker.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/BattleCruiserMissile.h"
#include "story/space/SpaceCombatManager.h"

using engine::Time;
using engine::Vector3;

namespace {

float Signed(float angle) { return NumberUtils::ClampMinus180To180(angle); }

}  // namespace

void BattleCruiserProjectileWeapon::Awake() { _animator = GetComponent<engine::Animator>(); }

void BattleCruiserProjectileWeapon::Update() {
  if (_isDamaged) return;
  // Comes before the firing check because the turret may end its burst in here, and because its
  // CanFireWeapon needs a target found while it is idle.
  updateTargeting();
  if (AutoAimRoot) updateAutoAim(Time::deltaTime());
  if (!_isFiringWeapon) return;
  const float drain = EnergyDrainPerSecond * Time::deltaTime();
  BattleCruiserController* owner = _owner.get();
  if (!isKeyHeld() || (owner != nullptr && !owner->CanAffordEnergyCost(drain))) {
    StopFiringWeapon();
    return;
  }
  if (owner != nullptr) owner->ConsumeEnergy(drain);
  _fireTimeToTurnIntoProjectiles += Time::deltaTime();
  // Time is saved up until it is worth whole projectiles. At 10 per second, 0.25 s gives
  // floor(2.5) = 2 shots; 0.2 s is taken off below and 0.05 s stays for the next frame, or for the
  // next burst if this one ends. A rate of 0 returns before the division.
  const int count = static_cast<int>(std::floor(_fireTimeToTurnIntoProjectiles * ProjectilesPerSecond));
  if (count < 1) return;
  for (int i = 0; i < count; ++i) {
    createProjectile();
    ++_projectilesFired;
  }
  _fireTimeToTurnIntoProjectiles -= static_cast<float>(count) / ProjectilesPerSecond;
}

void BattleCruiserProjectileWeapon::onFireWeaponStarted(const std::vector<BattleCruiserWeaponType>&) {
  if (engine::Animator* animator = _animator.get()) animator->SetBool("IsFiring", true);
  // One loop per burst: a second start while the sound still plays must not lay another over it.
  if (_fireAudioSource) return;
  const AudioClipDefinition* clip = GetLoopingFireClip();
  AudioManager* audio = AudioManager::Instance();
  if (clip != nullptr && audio != nullptr)
    _fireAudioSource = audio->PlayClipAtTransform(*clip, transform(), 0.0f, true, 1.0f, 1.0f);
}

void BattleCruiserProjectileWeapon::stopLoopAndAnimation() {
  if (WorldAudioSource* source = _fireAudioSource.get()) source->StopPlaying();
  // Forgetting the source is what allows onFireWeaponStarted to start a new loop.
  _fireAudioSource = nullptr;
  if (engine::Animator* animator = _animator.get()) animator->SetBool("IsFiring", false);
}

void BattleCruiserProjectileWeapon::StopFiringWeapon() {
  _isFiringWeapon = false;
  stopLoopAndAnimation();
}

void BattleCruiserProjectileWeapon::OnDisable() { stopLoopAndAnimation(); }

void BattleCruiserProjectileWeapon::SetDamaged() {
  BattleCruiserMountedWeapon::SetDamaged();
  // Update returns early once the weapon is damaged and would not reach StopFiringWeapon, so the
  // loop has to be ended here.
  stopLoopAndAnimation();
}

void BattleCruiserProjectileWeapon::updateAutoAim(float deltaTime) {
  engine::Transform* root = AutoAimRoot.get();
  const BattleCruiserController* owner = _owner.get();
  if (root == nullptr || owner == nullptr) return;
  const Character* target = _autoAimTargetCharacter.get();
  // A living target is kept even if another opponent comes closer; a new one is sought only when
  // it is gone or dead.
  if (target == nullptr || !target->IsAlive()) {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    _autoAimTargetCharacter = tracker != nullptr ? tracker->GetClosestLivingActiveOpponentOf(owner, false) : nullptr;
    target = _autoAimTargetCharacter.get();
  }
  if (target == nullptr) return;
  const bool reduced = GameModeManager::ShouldReduceSpaceCombatDifficulty();
  Vector3 point = target->transform()->position();
  if (!reduced) {
    ProjectileManager* projectiles = ProjectileManager::Instance();
    const float speed = projectiles != nullptr ? projectiles->GetBattleCrusierGatlingProjectileVelocity() : 0.0f;
    // Aims where the target will be after the projectile's flight time. At distance 100 and
    // projectile speed 200 that is 0.5 s, so a target moving at 20 is led by 10. The time uses the
    // present distance, which makes the lead an estimate.
    if (speed > 0.0f) point = point + target->GetVelocity() * ((point - transform()->position()).magnitude() / speed);
  }
  const Vector3 local = root->InverseTransformPoint(point);
  const Vector3 euler = root->localEulerAngles();
  // The point is in the root's own space, so these angles are the turn still missing and are added
  // to the current rotation.
  const float dx = Signed(WorldQueries::GetRotationXFromDirection(local));
  const float dy = Signed(WorldQueries::GetRotationYFromDirection(local));
  float pitch = Signed(euler.x);
  float yaw = euler.y;
  // Reduced difficulty closes only part of the gap per frame: 10 degrees off at speed 2 and 0.02 s
  // turns 0.4 degrees. Otherwise the root snaps to the target within its pitch limits.
  if (reduced) {
    pitch += dx * deltaTime * AutoAimTrackingSpeed;
    yaw += dy * deltaTime * AutoAimTrackingSpeed;
  } else {
    pitch += dx;
    yaw += dy;
  }
  // Wrapping must come before the limits: a pitch of 350 is really -10, and unwrapped it would be
  // clamped to 30 with the default bounds. Yaw has no limit.
  pitch = std::clamp(Signed(pitch), AutoAimXBounds.Min, AutoAimXBounds.Max);
  root->SetLocalEulerAngles(Vector3(pitch, yaw, euler.z));
}

// ---- gatling gun --------------------------------------------------------------

void BattleCruiserGatlingGun::createProjectile() {
  // The forward direction was set by updateTargeting earlier in the same Update, so shots follow
  // the reticule as it is now.
  if (ProjectileManager* projectiles = ProjectileManager::Instance())
    projectiles->CreateBattleCruiserGatlingGunProjectile(transform()->position(), transform()->forward(), _owner.get());
}

const AudioClipDefinition* BattleCruiserGatlingGun::GetLoopingFireClip() const {
  const AudioLibrary* library = AudioLibrary::Instance();
  return library != nullptr ? &library->BattleCruiserGatlingFireLoop : nullptr;
}

// ---- anti-missile turret ----------------------------------------------------------

bool BattleCruiserAntiMissileTurret::CanFireWeapon() const {
  return BattleCruiserMountedWeapon::CanFireWeapon() && static_cast<bool>(_targetMissile);
}

void BattleCruiserAntiMissileTurret::updateTargeting() {
  const BattleCruiserMissile* target = _targetMissile.get();
  const BattleCruiserController* owner = _owner.get();
  // A launched missile stays the target until it is gone or out of range, so the turret does not
  // flit between missiles at similar distances.
  if (target == nullptr || !target->HasBeenLaunched()) {
    const SpaceCombatManager* manager = SpaceCombatManager::Instance();
    // Asks for the side opposite the owner's: true for an enemy cruiser, false for one on the
    // player's team or for no owner.
    const bool askPlayerTeam = owner != nullptr && !owner->IsPlayerTeam;
    _targetMissile = manager != nullptr
                         ? manager->GetActiveMissileClosestTo(transform()->position(), askPlayerTeam, TargetingRange)
                         : nullptr;
    target = _targetMissile.get();
  }
  if (target != nullptr) {
    const float distance = (target->transform()->position() - transform()->position()).magnitude();
    if (distance > TargetingRange) {
      _targetMissile = nullptr;
      target = nullptr;
    } else {
      ProjectileManager* projectiles = ProjectileManager::Instance();
      const float speed = projectiles != nullptr ? projectiles->GetAntiMissileprojectileVelocity() : 0.0f;
      // Same lead as in updateAutoAim: distance 60 at speed 120 looks 0.5 s ahead. An unknown
      // speed gives no lead instead of a division by zero.
      const Vector3 lead = speed > 0.0f ? target->GetVelocity() * (distance / speed) : Vector3::zero();
      transform()->LookAt(target->transform()->position() + lead);
    }
  }
  // The base Update watches only key and energy, so losing the target has to end the burst here.
  if (target == nullptr && _isFiringWeapon) StopFiringWeapon();
}

void BattleCruiserAntiMissileTurret::createProjectile() {
  if (ProjectileManager* projectiles = ProjectileManager::Instance())
    projectiles->CreateAntiMissileProjectile(transform()->position(), transform()->forward(), _owner.get(),
                                             _targetMissile.get());
}

const AudioClipDefinition* BattleCruiserAntiMissileTurret::GetLoopingFireClip() const {
  const AudioLibrary* library = AudioLibrary::Instance();
  return library != nullptr ? &library->BattleCruiserGatlingFireLoop : nullptr;
}
