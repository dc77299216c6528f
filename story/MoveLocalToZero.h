/*
 * StartMoving records the starting pose, Update blends from that pose by elapsed time, and finish
 * sets the exact end pose before it reports back.
 */
#pragma once
// Glides its object's local position (and, unless switched off, its local
// rotation) to zero over a time, then runs a callback and removes itself.

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

class MoveLocalToZero : public engine::Behaviour {
 public:
  bool DisableRotation = false;

  void StartMoving(float totalTime, const engine::Delegate<void()>& onDone = {}) {
    _totalTime = totalTime;
    _elapsed = 0.0f;
    _onDone = onDone;
    // The blend runs from this fixed start, not from the last frame's pose, so the frame rate does
    // not change the path.
    _startPosition = transform()->localPosition();
    _startRotation = transform()->localRotation();
    _moving = true;
    if (totalTime <= 0.0f) finish();
  }

 protected:
  void Update() override {
    if (!_moving) return;
    _elapsed += engine::Time::deltaTime();
    if (_elapsed >= _totalTime) {
      finish();
      return;
    }
    // SmoothStep eases both ends: a quarter of the way through the time t is about 0.156, so a
    // start x of 4 has come down to about 3.375.
    const float t = engine::Mathf::SmoothStep(0.0f, 1.0f, _elapsed / _totalTime);
    transform()->SetLocalPosition(engine::Vector3::Lerp(_startPosition, engine::Vector3::zero(), t));
    if (!DisableRotation)
      transform()->SetLocalRotation(engine::Quaternion::Slerp(_startRotation, engine::Quaternion::identity(), t));
  }

 private:
  void finish() {
    _moving = false;
    transform()->SetLocalPosition(engine::Vector3::zero());
    if (!DisableRotation) transform()->SetLocalRotation(engine::Quaternion::identity());
    // The callback is copied first because the component is given up for destruction before the
    // call.
    const engine::Delegate<void()> done = _onDone;
    engine::Destroy(this);
    if (done && done.IsAlive()) done();
  }

  float _totalTime = 0.0f;
  float _elapsed = 0.0f;
  bool _moving = false;
  engine::Delegate<void()> _onDone;
  engine::Vector3 _startPosition;
  engine::Quaternion _startRotation;
};
