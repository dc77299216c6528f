#pragma once
// Slides its object onto its new parent: the local position (and, unless
// switched off, the local Euler angles, each the shortest way round) goes to
// zero at a constant speed over a time; then the callback runs and the
// component removes itself.

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/math/Vector3.h"

class MoveLocalToZero : public engine::Behaviour {
 public:
  // Call before StartMoving to move the position only.
  void DisableUpdatingRotation() { _updateRotationDisabled = true; }
  void StartMoving(float totalTime, const engine::Delegate<void()>& completeCallback = {});

  // The shortest signed turn from `angle` to 0, in (-180, 180].
  static float ShortestTurnToZero(float angle);

 protected:
  void Update() override;

 private:
  void finish();

  engine::Vector3 _moveSpeed;
  engine::Vector3 _rotationSpeed;
  float _timeElapsed = 0.0f;
  float _totalTime = 0.0f;
  engine::Delegate<void()> _completeCallback;
  bool _updateRotationDisabled = false;
  bool _moving = false;
};
