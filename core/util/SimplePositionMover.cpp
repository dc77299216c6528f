/*
 * StartMoving stores the target and a velocity, and Update applies that velocity until the time is
 * used up, then lands, calls back and destroys the component.
 */
#include "core/util/SimplePositionMover.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SimplePositionMover::StartMoving(const engine::Vector3& newPosition, float totalTime,
                                      const Callback& completeCallback) {
  _newPosition = newPosition;
  _totalTime = totalTime;
  _completeCallback = completeCallback;
  // A move of no length arrives on the next frame.
  _moveSpeed = totalTime > 0.0f ? (newPosition - transform()->position()) / totalTime : engine::Vector3::zero();
  _timeElapsed = 0.0f;
  _moving = true;
}

void SimplePositionMover::Update() {
  if (!_moving) return;
  const float dt = engine::Time::deltaTime();
  _timeElapsed += dt;
  // Strictly greater: with 1 second and frames of 0.25, the fourth still steps and the fifth
  // lands.
  if (_timeElapsed > _totalTime) {
    transform()->SetPosition(_newPosition);
    _moving = false;
    // Copied and cleared first, so the member is already empty while the callback runs.
    const Callback callback = _completeCallback;
    _completeCallback = nullptr;
    if (callback) callback.Invoke();
    engine::Destroy(this);
    return;
  }
  transform()->SetPosition(transform()->position() + _moveSpeed * dt);
}
