/*
 * Works out fixed speeds once in StartMoving, steps by them in Update and snaps to exact zero in
 * finish, which takes up any rounding or frame-time error.
 */
#include "story/chapters/MoveLocalToZero.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

// For 270, fmod gives -270 and adding 360 makes 90. For 90 it goes -90, 270, then -90. 180 stays
// 180.
float MoveLocalToZero::ShortestTurnToZero(float angle) {
  float d = std::fmod(-angle, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

void MoveLocalToZero::StartMoving(float totalTime, const engine::Delegate<void()>& completeCallback) {
  _completeCallback = completeCallback;
  _timeElapsed = 0.0f;
  _totalTime = totalTime;
  _moving = true;
  // A time of zero or less ends at once: the callback can run before StartMoving returns, and the
  // divisions below never see zero.
  if (totalTime <= 0.0f) {
    finish();
    return;
  }
  _moveSpeed = transform()->localPosition() * (-1.0f / totalTime);
  if (!_updateRotationDisabled) {
    const engine::Vector3 a = transform()->localEulerAngles();
    _rotationSpeed = {ShortestTurnToZero(a.x) / totalTime, ShortestTurnToZero(a.y) / totalTime,
                      ShortestTurnToZero(a.z) / totalTime};
  }
}

void MoveLocalToZero::Update() {
  if (!_moving) return;
  const float dt = engine::Time::deltaTime();
  _timeElapsed += dt;
  if (_timeElapsed > _totalTime) {
    finish();
    return;
  }
  transform()->SetLocalPosition(transform()->localPosition() + _moveSpeed * dt);
  if (!_updateRotationDisabled) transform()->SetLocalEulerAngles(transform()->localEulerAngles() + _rotationSpeed * dt);
}

void MoveLocalToZero::finish() {
  _moving = false;
  transform()->SetLocalPosition(engine::Vector3::zero());
  if (!_updateRotationDisabled) transform()->SetLocalRotation(engine::Quaternion::identity());
  // Copied because the member goes with the component once that is destroyed.
  const engine::Delegate<void()> done = _completeCallback;
  engine::Destroy(this);
  if (done && done.IsAlive()) done();
}
