/*
 * Keeps at most one missile mounted: Initialize loads the first, a launch lets go of it, and
 * Update fetches another once the cooldown has run out. The _missile reference is the launcher's
 * own state, and an empty one is what permits a reload. The wing runs its own motion in
 * FixedUpdate and meets the launcher only through the kick in OnMissileFired.
 */
#include "story/space/BattleCruiserMissileLauncher.h"

#include <cmath>

#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/util/NumberUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "story/space/BattleCruiserMissile.h"
#include "story/space/SpaceCombatManager.h"

void BattleCruiserMissileWing::FixedUpdate() {
  const float step = engine::Time::deltaTime();
  const float z = NumberUtils::ClampMinus180To180(transform()->localEulerAngles().z);
  const float e = NumberUtils::ClampMinus180To180(IdleRotationZ - z);
  const float push = (e > 0.0f ? 1.0f : -1.0f) * AccelerationToNormal * step;
  // Near rest the push shrinks with the angle left and speed is bled off, so the wing settles
  // rather than swinging on. With the defaults, 5 degrees off gives half the push, and a 0.02 s
  // step keeps 1 - 0.02 * 4 = 0.92 of the speed.
  if (std::fabs(e) < DampenRange) {
    _angularVelocityZ += std::fabs(e) * push / DampenRange;
    _angularVelocityZ *= 1.0f - step * DampenAmount;
  } else {
    _angularVelocityZ += push;
  }
  float roll = NumberUtils::ClampMinus180To180(z + _angularVelocityZ * step);
  if (roll < IdleRotationZ - MaxDistanceFromIdle) {
    roll = IdleRotationZ - MaxDistanceFromIdle;
    // fabs fixes the sign so the wing always rebounds toward rest: hitting this stop at -100
    // leaves it at +20.
    _angularVelocityZ = 0.2f * std::fabs(_angularVelocityZ);
  } else if (roll > IdleRotationZ + MaxDistanceFromIdle) {
    roll = IdleRotationZ + MaxDistanceFromIdle;
    _angularVelocityZ = -0.2f * std::fabs(_angularVelocityZ);
  }
  transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, roll));
}

void BattleCruiserMissileLauncher::Initialize(BattleCruiserController* owner) {
  BattleCruiserMountedWeapon::Initialize(owner);
  // Must follow the base call, which sets the _owner that loadMissile passes on.
  loadMissile();
}

void BattleCruiserMissileLauncher::loadMissile() {
  if (SpaceCombatManager* manager = SpaceCombatManager::Instance())
    _missile = manager->SpawnMissile(_owner.get(), transform());
}

void BattleCruiserMissileLauncher::returnLoadedMissile() {
  if (BattleCruiserMissile* missile = _missile.get()) missile->DestroyOrReturnToPool();
  _missile = nullptr;
}

void BattleCruiserMissileLauncher::Update() {
  if (IsDamagedOrDisabled() || _missile) return;
  if (engine::Time::time() - _lastFireTime > ActivationCooldown) loadMissile();
}

void BattleCruiserMissileLauncher::onFireWeaponStarted(const std::vector<BattleCruiserWeaponType>&) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtPosition(&library->MortarFire, transform()->position(), 0.0f, false, 2.0f, 1.0f);
  if (BattleCruiserMissile* missile = _missile.get()) {
    missile->LaunchMissile();
    // Dropped at launch so that Update can load the next missile and a later SetDamaged or
    // OnDestroy does not recall the one in flight.
    _missile = nullptr;
    if (BattleCruiserMissileWing* wing = Wing.get()) wing->OnMissileFired();
  }
  _isFiringWeapon = false;
}

void BattleCruiserMissileLauncher::SetDamaged() {
  BattleCruiserMountedWeapon::SetDamaged();
  returnLoadedMissile();
}

void BattleCruiserMissileLauncher::OnDestroy() {
  BattleCruiserMountedWeapon::OnDestroy();
  returnLoadedMissile();
}
