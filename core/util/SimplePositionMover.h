#pragma once
// Added by code for one straight move: carries its object to a position in a
// given time, lands exactly on it, calls back once and removes itself.

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/math/Vector3.h"

class SimplePositionMover : public engine::Behaviour {
 public:
  using Callback = engine::Delegate<void()>;

  void StartMoving(const engine::Vector3& newPosition, float totalTime, const Callback& completeCallback = nullptr);

 protected:
  void Update() override;

 private:
  engine::Vector3 _moveSpeed;
  float _timeElapsed = 0.0f;
  float _totalTime = 0.0f;
  Callback _completeCallback;
  engine::Vector3 _newPosition;
  bool _moving = false;
};
