/*
 * Formats a 2D vector as text and runs its damped motion through the Vector3 code, so that both
 * types share one spring.
 */
#include "engine/math/Vector2.h"

#include <cstdio>

namespace engine {

std::string Vector2::ToString() const {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(x), static_cast<double>(y));
  return text;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  Vector3 velocity = currentVelocity;
  const Vector3 result = Vector3::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
  // Written back because the next step has to start from this velocity.
  currentVelocity = Vector2(velocity);
  return Vector2(result);
}

}  // namespace engine
