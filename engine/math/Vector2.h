/*
 * Supplies inline arithmetic on pairs of floats, plus helpers for interpolation, angles and
 * gradual movement. The movement helpers keep no state: the caller passes in the present value,
 * stores the result and hands it back on the next step, and SmoothDamp also needs its velocity
 * kept that way. normalized, MoveTowards, ClampMagnitude and Angle guard their divisions against
 * zero length, while the division operators leave the divisor to the caller.
 */
#pragma once
// A 2D vector or point: screen and UI positions, stick input, texture
// coordinates, the ground plane of the arena. Equality is approximate (within
// 1e-5), as game code compares positions that went through arithmetic.

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"

namespace engine {

// A declaration is enough here, as the constructor from Vector3 is only declared in the struct.
// Its body needs the complete type and follows at the end of Vector3.h, which is why that header
// is included last.
struct Vector3;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  // A length in normalized and a distance in operator==, which squares it to 1e-10 to compare
  // without a square root.
  static constexpr float kEpsilon = 0.00001f;
  // Compared in Angle with the product of two lengths, hence far smaller than kEpsilon.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Drops z.
  explicit constexpr Vector2(const Vector3& v);

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }
  static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
  static constexpr Vector2 negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

  // The index is not checked: 0 gives x and every other value gives y.
  constexpr float& operator[](int i) { return i == 0 ? x : y; }
  constexpr float operator[](int i) const { return i == 0 ? x : y; }
  constexpr void Set(float newX, float newY) {
    x = newX;
    y = newY;
  }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // The unit vector in this direction, or zero for a (near) zero vector.
  Vector2 normalized() const {
    const float m = magnitude();
    return m > kEpsilon ? Vector2{x / m, y / m} : zero();
  }
  void Normalize() { *this = normalized(); }
  float Magnitude() const { return magnitude(); }
  Vector2 Normalized() const { return normalized(); }

  std::string ToString() const;

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2& operator+=(Vector2 b) {
    x += b.x;
    y += b.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 b) {
    x -= b.x;
    y -= b.y;
    return *this;
  }
  constexpr Vector2& operator*=(float d) {
    x *= d;
    y *= d;
    return *this;
  }
  // d is a copy, so v /= v.x divides both components by the old x. A zero d gives infinities or
  // NaN.
  constexpr Vector2& operator/=(float d) {
    x /= d;
    y /= d;
    return *this;
  }
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  // Component-wise.
  friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
  // Not transitive, since small differences can add up along a chain of equal vectors. Infinite
  // components make the difference NaN, so even two identical infinite vectors compare unequal
  // here; Equals handles them.
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }
  // Exact component equality (for keys and change detection).
  constexpr bool Equals(Vector2 b) const { return x == b.x && y == b.y; }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  // t is held to 0..1, so the result stays between a and b: from (0, 0) to (10, 4) with t = 0.25
  // it is (2.5, 1).
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // From (0, 0) towards (3, 4) with a step of 2, sq is 25 against 4, so the result is 2/5 of the
  // way, (1.2, 1.6). A negative step moves away from the target.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 d = target - current;
    const float sq = d.sqrMagnitude();
    // The zero test prevents 0/0 below. The sign test is needed because squaring would make a step
    // of -5 look like a reach of 5.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    return current + d / std::sqrt(sq) * maxDistanceDelta;
  }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    const float sq = v.sqrMagnitude();
    // A zero vector never gets here, as 0 is not greater than a square, so the division has a
    // non-zero length.
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
  }
  // normal must have unit length, or the result is scaled wrongly. Direction (1, -1) on normal (0,
  // 1) has a dot of -1 and becomes (1, 1).
  static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
  }
  // Rotated 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  // Unsigned angle in degrees, 0 when either vector is zero.
  static float Angle(Vector2 from, Vector2 to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos returns NaN, hence the clamp. The
    // result lies in 0..180.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // Positive when to is counter-clockwise from from.
  static float SignedAngle(Vector2 from, Vector2 to) {
    // The 2D cross product supplies the sign: from (1, 0) to (0, 1) it is 1, giving +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
  }
  // currentVelocity is both read and written. Keep one variable for each smoothed value and pass
  // it again on every step.
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed = Mathf::Infinity) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Mathf::defaultDeltaTime());
  }
};

}  // namespace engine

// Vector3 defines the conversion between the two.
#include "engine/math/Vector3.h"
