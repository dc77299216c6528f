/*
 * Implements the Vector3 operations that are too long for the header: turning one direction into
 * another, building orthogonal axes and damped motion. SlerpUnclamped and RotateTowards both split
 * a vector into length and direction, turn the direction through SlerpDirection and scale it back.
 * SlerpDirection therefore relies on its callers for unit vectors.
 */
#include "engine/math/Vector3.h"

#include <cstdio>

namespace engine {

namespace {

// Any unit vector at right angles to the unit vector n.
Vector3 AnyPerpendicular(const Vector3& n) {
  Vector3 p = Vector3::Cross(n, Vector3::right());
  // The cross product with right vanishes when n lies along the X axis; up is then at right angles
  // to n.
  if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(n, Vector3::up());
  return p.normalized();
}

// Turns the unit vector a towards the unit vector b by the fraction t of the
// angle between them.
Vector3 SlerpDirection(const Vector3& a, const Vector3& b, float t) {
  const float dot = Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
  // For nearly equal directions b - a * dot is too short to normalise, so a straight blend stands
  // in for the arc.
  if (dot > 1.0f - 1e-6f) return Vector3::LerpUnclamped(a, b, t).normalized();
  const float theta = std::acos(dot) * t;
  // The second axis of the turning plane. Opposite vectors define no plane, so one is picked.
  // Halfway from forward to right, theta is 45 degrees and the result (0.71, 0, 0.71).
  const Vector3 relative = dot < -1.0f + 1e-6f ? AnyPerpendicular(a) : (b - a * dot).normalized();
  return a * std::cos(theta) + relative * std::sin(theta);
}

}  // namespace

std::string Vector3::ToString() const {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                static_cast<double>(z));
  return text;
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  const float la = a.magnitude();
  const float lb = b.magnitude();
  // A zero vector has no direction to turn.
  if (la < kEpsilon || lb < kEpsilon) return LerpUnclamped(a, b, t);
  return SlerpDirection(a / la, b / lb, t) * Mathf::LerpUnclamped(la, lb, t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  const float lc = current.magnitude();
  const float lt = target.magnitude();
  if (lc < kEpsilon || lt < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
  const Vector3 nc = current / lc;
  const Vector3 nt = target / lt;
  const float angle = std::acos(Mathf::Clamp(Dot(nc, nt), -1.0f, 1.0f));
  const Vector3 direction =
      angle <= maxRadiansDelta || angle == 0.0f ? nt : SlerpDirection(nc, nt, maxRadiansDelta / angle);
  return direction * Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
  normal = normal.normalized();
  // The tangent is projected against normal, so normal must be a unit vector first, even for zero
  // input.
  if (normal.sqrMagnitude() == 0.0f) normal = forward();
  tangent = ProjectOnPlane(tangent, normal).normalized();
  if (tangent.sqrMagnitude() == 0.0f) tangent = AnyPerpendicular(normal);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling exp: x = 1 gives 1 / 2.715, about 0.368.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limits speed by pulling a distant target closer to current.
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 clampedTarget = current - change;
  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector3 output = clampedTarget + (change + temp) * decay;
  // Never overshoot the target; there the spring is at rest.
  if (Dot(target - current, output - target) > 0.0f) {
    output = target;
    currentVelocity = zero();
  }
  return output;
}

}  // namespace engine
