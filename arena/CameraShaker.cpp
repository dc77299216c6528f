/*
 * Drives a decaying random shake from one start time, which doubles as the running flag: negative
 * means idle.
 */
#include "arena/CameraShaker.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

void CameraShaker::ShakeCamera(float amount, float duration) {
  _temporaryShakeAmount = amount;
  _temporaryShakeStartTime = engine::Time::realtimeSinceStartup();
  _temporaryShakeDuration = duration;
}

void CameraShaker::Update() {
  if (_temporaryShakeStartTime < 0.0f) return;
  const float now = engine::Time::realtimeSinceStartup();
  // Tested before the division below, so a zero duration ends the shake here and never divides by
  // zero.
  if (now >= _temporaryShakeStartTime + _temporaryShakeDuration) {
    endShake();
    return;
  }
  // With amount 0.4 and duration 2, half a second in gives c = 0.4 * (1 - 0.25) = 0.3: offsets
  // within 0.3 and tilts within 1.5 degrees.
  const float c = _temporaryShakeAmount * (1.0f - (now - _temporaryShakeStartTime) / _temporaryShakeDuration);
  if (c <= 0.0f) {
    endShake();
    return;
  }
  using engine::Random;
  // Written as absolute local values, so offsets do not add up from frame to frame.
  transform()->SetLocalPosition(engine::Vector3(Random::Range(-c, c), Random::Range(-c, c), 0.0f));
  transform()->SetLocalEulerAngles(engine::Vector3(
      Random::Range(-5.0f * c, 5.0f * c), Random::Range(-5.0f * c, 5.0f * c), Random::Range(-5.0f * c, 5.0f * c)));
}

void CameraShaker::OnDisable() {
  // Switched off mid-shake, the camera goes back to its rest pose rather than
  // keeping the last random offset.
  if (_temporaryShakeStartTime >= 0.0f) endShake();
  _temporaryShakeStartTime = -1.0f;
}

void CameraShaker::endShake() {
  transform()->SetLocalPosition(engine::Vector3::zero());
  transform()->SetLocalEulerAngles(engine::Vector3::zero());
  _temporaryShakeStartTime = -1.0f;
}
