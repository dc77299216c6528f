/*
 * Fires a chest laser on a fixed schedule: warm-up, a vertical sweep, then a hold at the final
 * angle. TryActivateAbility checks and pays, OnStartedUsingAbility computes the three times and
 * creates a hidden beam, and Update moves the beam and the owner's aim through the phases.
 * OnStoppedUsingAbility destroys the beam and gives the owner back what was changed. The started
 * flags let each one-time step run once per use.
 */
#include "combat/abilities/EnergyLaserAbility.h"

#include <algorithm>
#include <cmath>

#include "combat/abilities/EnergyLaser.h"
#include "combat/abilities/NetworkFrames.h"
#include "combat/melee/MovingLaserImpactArea.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/util/NumberUtils.h"
#include "engine/core/GameObject.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"

// Turns the short way round: from 350 to 10 the difference of -340 wraps to 20, so halfway is 360.
// The result itself is not wrapped.
float EnergyLaserAbility::LerpAngle(float from, float to, float t) {
  return from + NumberUtils::ClampMinus180To180(to - from) * t;
}

void EnergyLaserAbility::Initialize(AbilityUpgrade* abilityUpgrade, FirstPersonMover* owner) {
  Ability::Initialize(abilityUpgrade, owner);
  // Null when the upgrade is of another type; TryActivateAbility then charges no energy.
  _laserUpgrade = dynamic_cast<EnergyLaserUpgrade*>(abilityUpgrade);
}

void EnergyLaserAbility::TryActivateAbility(int serverFrame) {
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || !IsAuthorizedToStartAbility()) return;
  if (owner->IsRidingOtherCharacter() || owner->IsOnFloorFromKick() || owner->IsJetpackEngaged() ||
      owner->IsJumping() || owner->GetVelocity().y > 0.1f)
    return;
  if (RequiresRightArm && owner->IsDamaged(MechBodyPartType::RightArm)) return;
  const EnergyLaserUpgrade* upgrade = _laserUpgrade.get();
  // The last check on purpose, since it takes the energy: a start refused for any reason above
  // costs nothing.
  if (!payEnergy(upgrade != nullptr ? upgrade->EnergyCost : 0.0f)) return;
  SetIsUsingAbility(true, serverFrame);
}

void EnergyLaserAbility::OnStartedUsingAbility(int serverFrame) {
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || !owner->IsAttachedAndAlive()) return;
  owner->PlayCameraAnimation("UsingLaser");
  CharacterModel* model = owner->GetCharacterModel();
  if (model != nullptr) {
    model->PlayUpper("Fire_Laser_Intro", 0.0f);
    model->SetUpperBool("IsFiringLaser", true);
    model->SetLegsBool("IsFiringLaser", true);
  }
  // Kept for later: the cursor speed is restored at the stop, and the tilt is where the warm-up's
  // aim begins.
  _originalCursorSpeed = owner->CursorRotationSpeedHorizontal;
  _originalStartAngle = owner->GetVerticalCameraTilt();
  // The schedule hangs on the frame number, not on the clock at the time of the call, so machines
  // given the same frame get the same times even if they hear of it late. If a frame lasted 0.02
  // s, frame 500 would give 10 s.
  const float t0 = static_cast<float>(serverFrame) * NetworkFrames::FrameTime();
  _startLaserWarmupTime = t0;
  _startLaserTime = t0 + LaserWarmupTime;
  _endLaserTime = t0 + LaserWarmupTime + TotalLaserTime;
  engine::Transform* chest = model != nullptr ? model->ChestSpawnPoint.get() : nullptr;
  if (LaserTemplate.valid()) {
    engine::GameObject* beam = engine::Instantiate(LaserTemplate, chest != nullptr ? chest : owner->transform());
    engine::Transform* t = beam->transform();
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    const engine::Vector3 scale = t->localScale();
    t->SetLocalScale({scale.x * RadiusMultiplier, 1.0f, scale.z * RadiusMultiplier});
    // Hidden until Update switches it on, either for the blinking or at the latest for the firing.
    beam->SetActive(false);
    _currentLaserEffect = beam->GetComponent<EnergyLaser>();
    if (EnergyLaser* laser = _currentLaserEffect.get()) {
      if (MovingLaserImpactArea* area = laser->MeleeImpactArea.get()) {
        area->SetOwner(owner);
        area->IsBeingFired = true;
      }
    }
  }
  _hasStartedPostWarmup = false;
  _hasStartedBlinking = false;
}

// Maps a time to an aim angle without changing state. Take a start of 0, a warm-up of 1 s, a laser
// time of 3 s with 1 s flat, and angles from 20 to -10: the sweep runs from 1 to 3 s, so at 2 s t
// is 0.5 and the angle 5, and from just after 3 s it stays at -10.
float EnergyLaserAbility::GetAngleTargetAt(float now) const {
  if (now < _startLaserTime) {
    const float span = _startLaserTime - _startLaserWarmupTime;
    // A warm-up of no length counts as finished, which avoids a division by zero.
    const float t = span > 0.0f ? std::clamp((now - _startLaserWarmupTime) / span, 0.0f, 1.0f) : 1.0f;
    return LerpAngle(_originalStartAngle, VerticalStartAngle, t);
  }
  // Less than TimeToStayFlat remains, so the sweep is over and the end angle is held.
  if (TimeToStayFlat > _endLaserTime - now) return VerticalEndAngle;
  const float span = _endLaserTime - _startLaserTime - TimeToStayFlat;
  const float t = span > 0.0f ? std::clamp((now - _startLaserTime) / span, 0.0f, 1.0f) : 1.0f;
  return LerpAngle(VerticalStartAngle, VerticalEndAngle, t);
}

void EnergyLaserAbility::Update() {
  if (!_isUsingAbility) return;
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr) return;
  if (!owner->IsAlive()) {
    SetIsUsingAbility(false, currentServerFrame());
    return;
  }
  const float now = TimeManager::GetNetworkServerTime();
  if (now < _startLaserTime) {
    // If the delay is as long as the warm-up or longer, this never runs and the beam first appears
    // when it fires.
    if (!_hasStartedBlinking && now > _startLaserWarmupTime + TimeBeforeWarmupBlink) {
      _hasStartedBlinking = true;
      if (EnergyLaser* laser = _currentLaserEffect.get()) {
        laser->gameObject()->SetActive(true);
        laser->SetWarmupBlinking();
      }
    }
    owner->SetVerticalAngleTarget(GetAngleTargetAt(now));
    return;
  }
  // Tested before the firing starts, so a frame long enough to jump past the whole laser time
  // stops the ability without a flash of the beam.
  if (now >= _endLaserTime) {
    SetIsUsingAbility(false, currentServerFrame());
    return;
  }
  if (!_hasStartedPostWarmup) {
    _hasStartedPostWarmup = true;
    AudioManager* audio = AudioManager::Instance();
    const AudioLibrary* library = AudioLibrary::Instance();
    const CharacterModel* model = owner->GetCharacterModel();
    const engine::Transform* chest = model != nullptr ? model->ChestSpawnPoint.get() : nullptr;
    if (audio != nullptr && library != nullptr)
      audio->PlayClipAtPosition(library->FireFlameBreath, (chest != nullptr ? chest : owner->transform())->position());
    if (EnergyLaser* laser = _currentLaserEffect.get()) {
      // Needed here as well, because the blinking that would have switched the object on may have
      // been skipped.
      laser->gameObject()->SetActive(true);
      laser->SetActive();
    }
  }
  owner->SetVerticalAngleTarget(GetAngleTargetAt(now));
  // Applied in the firing phase alone; during the warm-up the owner turns at the usual speed.
  owner->CursorRotationSpeedHorizontal = CursorHorizontalSpeedDuring;
}

void EnergyLaserAbility::OnStoppedUsingAbility() {
  // The beam is cleaned up before the owner is looked at, so it goes away even if the owner is
  // dead or gone.
  if (EnergyLaser* laser = _currentLaserEffect.get()) {
    if (MovingLaserImpactArea* area = laser->MeleeImpactArea.get()) area->IsBeingFired = false;
    engine::Destroy(laser->gameObject());
  }
  _currentLaserEffect = nullptr;
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || !owner->IsAttachedAndAlive()) return;
  owner->ClearVerticalAngleTarget();
  owner->CursorRotationSpeedHorizontal = _originalCursorSpeed;
  if (CharacterModel* model = owner->GetCharacterModel()) {
    model->SetUpperBool("IsFiringLaser", false);
    model->SetLegsBool("IsFiringLaser", false);
  }
  if (!owner->HasLocalControl() && !owner->IsEntityOwner()) owner->ForceTorsoTiltXRefresh();
}

// The window includes its start and excludes its end, as in Update. With no impact area to ask,
// the time alone decides and the answer is true.
bool EnergyLaserAbility::IsBeingFiredAfterWarmup() const {
  const FirstPersonMover* owner = _owner.get();
  if (!IsUsingAbility() || owner == nullptr || !owner->IsAttachedAndAlive()) return false;
  const float now = TimeManager::GetNetworkServerTime();
  if (now < _startLaserTime || now >= _endLaserTime) return false;
  const EnergyLaser* laser = _currentLaserEffect.get();
  const MovingLaserImpactArea* area = laser != nullptr ? laser->MeleeImpactArea.get() : nullptr;
  return area == nullptr || area->IsBeingFired;
}
