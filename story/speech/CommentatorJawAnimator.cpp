/*
 * Turns each target into constant speeds for position and angle, which Update then applies frame
 * by frame until the time runs out.
 */
#include "story/speech/CommentatorJawAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

float CommentatorJawAnimator::ShortestAngle(float from, float to) {
  // From 350 to 10, fmod gives -340, and adding 360 makes 20; from 10 to 350 it gives 340, which
  // becomes -20.
  float difference = std::fmod(to - from, 360.0f);
  if (difference < 0.0f) difference += 360.0f;
  return difference > 180.0f ? difference - 360.0f : difference;
}

void CommentatorJawAnimator::SetTargetPosition(const engine::Vector3& targetPosition, float targetRotationX,
                                               float tweenTime) {
  if (tweenTime <= 0.0f) return;
  const engine::Transform* jaw = transform();
  _positionChangeSpeed = (targetPosition - jaw->localPosition()) / tweenTime;
  _eulerChangeSpeed = engine::Vector3(ShortestAngle(jaw->localEulerAngles().x, targetRotationX) / tweenTime, 0, 0);
  _totalSecondsToChange = tweenTime;
}

void CommentatorJawAnimator::Update() {
  if (_totalSecondsToChange <= 0.0f) return;
  // The last step is cut to the time left, so the jaw does not overshoot its target.
  const float step = std::min(_totalSecondsToChange, engine::Time::deltaTime());
  engine::Transform* jaw = transform();
  jaw->SetLocalPosition(jaw->localPosition() + _positionChangeSpeed * step);
  jaw->SetLocalEulerAngles(jaw->localEulerAngles() + _eulerChangeSpeed * step);
  _totalSecondsToChange -= step;
}
