/*
 * Drives the mortar walker from timers: OnEnable draws the first attack times, and Step, run each
 * frame, finds the target, measures the offset to it and hands that to the bomb volley and then to
 * the machine gun. Both work by pressing or releasing the robot's attack keys and by turning the
 * walker's head, and both compare the current time with stored times that they redraw after each
 * volley or burst. Step ends by sampling the target's movement, so the volley's lead always rests
 * on an estimate from an earlier frame.
 */
#include "ai/controllers/AIMortarWalkerController.h"

#include <algorithm>
#include <cmath>

#include "ai/enemies/MortarWalker.h"
#include "core/TimeManager.h"
#include "core/WorldQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "flow/GameFlowManager.h"
#include "robots/Character.h"

using engine::Vector3;

namespace {

float Now() { return engine::Time::time(); }

// Yaw of a direction in [0, 360).
float Yaw(const Vector3& direction) {
  // Yaw 0 points along +z and 90 along +x. The direction (-1, 0, 0) gives -90 and is returned as
  // 270.
  float yaw = std::atan2(direction.x, direction.z) * 180.0f / 3.14159265f;
  if (yaw < 0.0f) yaw += 360.0f;
  return yaw;
}

// From angle a to angle b, wrapped into (-180, 180].
float SignedDelta(float a, float b) {
  // fmod keeps the sign of b - a, so one correction either way is enough: from 350 to 10 is -340,
  // returned as 20. A half turn comes out as 180 in both directions.
  float d = std::fmod(b - a, 360.0f);
  if (d <= -180.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

}  // namespace

void AIMortarWalkerController::drawAimError() {
  // The error is a distance that Step adds to the target's measured movement, so it acts through
  // the velocity estimate and has no effect unless UsePredictiveAiming is set. It stays the same
  // for a whole volley.
  _randomAimErrorAppliedToThisAim = Vector3(engine::Random::Range(-RandomAimError.x, RandomAimError.x),
                                            engine::Random::Range(-RandomAimError.y, RandomAimError.y),
                                            engine::Random::Range(-RandomAimError.z, RandomAimError.z));
}

void AIMortarWalkerController::OnEnable() {
  AIController::OnEnable();
  _mortarWalker = GetComponent<MortarWalker>();
  const float now = Now();
  // One draw of w serves both times, so aiming starts ahead of the attack it belongs to. With w =
  // 5 and an aim time of 1.2, aiming starts 3.8 seconds from now and firing 5 seconds from now.
  const float w = WaitBetweenAttacks.GetRandomValue();
  _nextAttack = now + w;
  _nextStartAim = now + w - AimTimeBeforeAttack.GetRandomValue();
  const float v = WaitBetweenSecondaryAttacks.GetRandomValue();
  _nextSecondaryAttack = now + v;
  _machineGunStopFireTime = now + v + MachineGunFireDuration.GetRandomValue();
  _estimatedPlayerVelocity = Vector3::zero();
  _lastAimTime = now;
  drawAimError();
}

float AIMortarWalkerController::GetLaunchSpeed(const Vector3& offset) const {
  const MortarWalker* walker = _mortarWalker.get();
  const Vector3 direction = walker != nullptr ? walker->GetFireDirection() : Vector3(0.0f, 1.0f, 1.0f);
  // Solves the trajectory equation for the speed: v = sqrt(g * d * d / (2 * (d * tan(theta) - h)))
  // / cos(theta). At 45 degrees with d = 20, h = 0 and g = 9.81 the root is 9.9 and the speed
  // 14.0.
  const float g = engine::Physics::gravity().magnitude();
  const float theta = std::atan2(direction.y, std::sqrt(direction.x * direction.x + direction.z * direction.z));
  const float d = std::sqrt(offset.x * offset.x + offset.z * offset.z);
  const float h = offset.y;
  float q = d * std::tan(theta) - h;
  // A point on the line of fire would make q zero and divide by it, and a point above that line
  // would make q negative. The small constant and the absolute value keep the root finite and
  // real; the same is done for the cosine.
  q = q == 0.0f ? 0.01f : std::fabs(q);
  float c = std::cos(theta);
  c = c == 0.0f ? 0.01f : std::fabs(c);
  return std::sqrt(d * d * g * 0.5f / q) / c;
}

void AIMortarWalkerController::Step() {
  const TimeManager* time = TimeManager::Instance();
  // Returning here leaves the keys and timers as they are. The timers hold absolute times, so
  // nothing has to be restored afterwards.
  if ((time != nullptr && time->IsGamePaused()) || GameFlowManager::IsInEditorMode()) return;
  Character* robot = _character.get();
  MortarWalker* walker = _mortarWalker.get();
  if (robot == nullptr || !robot->IsAlive() || walker == nullptr) return;
  refreshTargetCharacterOnOpposingTeam();
  const Character* target = GetTargetOpponentCharacter();
  if (target == nullptr || !target->IsAttachedAndAlive()) {
    robot->SetAttackKeyDown(false);
    return;
  }
  const Vector3 aim = target->GetPositionForAIToAimAt(true) + Vector3(0.0f, AimOffsetY, 0.0f);
  const engine::Transform* spawn = walker->ProjectileSpawnPoint.get();
  const Vector3 offset = aim - (spawn != nullptr ? spawn->position() : walker->GetFirePosition());
  const float relativeRotationY = SignedDelta(transform()->eulerAngles().y, Yaw(offset));
  updateBombVolley(offset, relativeRotationY);
  updateMachineGun(offset, relativeRotationY);

  const float now = Now();
  if (UsePredictiveAiming && now > _lastAimTime + WaitBetweenAimMeasurements) {
    const float dt = now - _lastAimTime;
    // Dividing by the time between samples turns distance into speed, and the aim error with it:
    // an error of 0.5 over 0.25 seconds shifts the estimate by 2 units per second.
    _estimatedPlayerVelocity = (aim - _lastPlayerPosition + _randomAimErrorAppliedToThisAim) / dt;
    _lastPlayerPosition = aim;
    _lastAimTime = now;
  }
}

// The offset comes by value, so the lead added here doesn't reach the machine gun, which gets
// Step's own offset.
void AIMortarWalkerController::updateBombVolley(Vector3 offset, float relativeRotationY) {
  Character* robot = _character.get();
  MortarWalker* walker = _mortarWalker.get();
  const float now = Now();
  // Three phases follow one another: up to _nextStartAim the key is up, up to _nextAttack the head
  // and shell speed are set each frame, and after that the key is down for about half a second.
  if (!ThrowBombsAtTarget || now <= _nextStartAim) {
    robot->SetAttackKeyDown(false);
    return;
  }
  if (now < _nextAttack) {
    if (!AimGrenadesAtPlayer) return;
    if (UsePredictiveAiming) {
      const Vector3 direction = walker->GetFireDirection();
      const float theta = std::atan2(direction.y, std::sqrt(direction.x * direction.x + direction.z * direction.z));
      const float horizontalSpeed = GetLaunchSpeed(offset) * std::fabs(std::cos(theta));
      // The flight time is estimated from the unled offset. With the 20 unit shot at 9.9 units per
      // second it is about 2 seconds, so a target moving at 3 is led by about 6 units. The launch
      // speed and yaw are then computed again for the moved point.
      const float flightTime = horizontalSpeed > 0.0f ? offset.magnitude() / horizontalSpeed : 0.0f;
      offset += _estimatedPlayerVelocity * flightTime;
      relativeRotationY = SignedDelta(Yaw(transform()->forward()), Yaw(offset));
    }
    walker->RotateHeadTowards(45.0f, relativeRotationY);
    walker->SetProjectileVelocity(GetLaunchSpeed(offset));
    return;
  }
  robot->SetAttackKeyDown(true);
  if (now - _nextAttack > 0.5f) {
    const float w = WaitBetweenAttacks.GetRandomValue();
    _nextAttack = now + w;
    // The next aim phase starts at least half a second from now, even when the aim time drawn is
    // longer than the wait. The frames in between release the attack key.
    _nextStartAim = std::max(now + w - AimTimeBeforeAttack.GetRandomValue(), now + 0.5f);
    drawAimError();
  }
}

void AIMortarWalkerController::updateMachineGun(const Vector3& offset, float relativeRotationY) {
  if (!UseMachineGunAtTarget) return;
  Character* robot = _character.get();
  const float now = Now();
  if (now <= _nextSecondaryAttack) {
    robot->SetSecondAttackKeyHeld(false);
    return;
  }
  robot->SetSecondAttackKeyHeld(true);
  const float pitch = std::atan2(offset.y, std::sqrt(offset.x * offset.x + offset.z * offset.z)) * 180.0f / 3.14159265f;
  _mortarWalker->RotateHeadTowards(pitch, relativeRotationY);
  // The next wait counts from the end of this burst. The key is still down in this frame and goes
  // up in the next one, when the time lies before _nextSecondaryAttack.
  if (now > _machineGunStopFireTime) {
    const float v = WaitBetweenSecondaryAttacks.GetRandomValue();
    _nextSecondaryAttack = now + v;
    _machineGunStopFireTime = now + v + MachineGunFireDuration.GetRandomValue();
  }
}
