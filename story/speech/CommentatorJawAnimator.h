#pragma once
// A commentator's jaw: glides its local position and x angle to a target over
// a given time, the angle by the shortest way round. A new target mid-way
// starts from wherever the jaw is.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class CommentatorJawAnimator : public engine::Behaviour {
 public:
  void SetTargetPosition(const engine::Vector3& targetPosition, float targetRotationX, float tweenTime);
  // The shortest signed turn from `from` to `to`, degrees in (-180, 180].
  static float ShortestAngle(float from, float to);

 protected:
  void Update() override;

 private:
  engine::Vector3 _positionChangeSpeed = engine::Vector3::zero();
  engine::Vector3 _eulerChangeSpeed = engine::Vector3::zero();
  float _totalSecondsToChange = -1.0f;
};
