/*
 * Supplies inline arithmetic on four floats in which w is treated like the other components, in
 * lengths, dot products and comparisons alike. Smaller vectors convert to it implicitly with the
 * lacking components set to 0, while the way back is explicit because it loses data. The compound
 * operators, Lerp and normalized are built on the binary operators, so a change to one of those
 * reaches them too.
 */
#pragma once
// A 4D vector: homogeneous points, shader parameters, packed tangents.

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  // Used as a length in normalized and, squared, as a distance in operator==.
  static constexpr float kEpsilon = 0.00001f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
  // w = 0 (a direction); use Vector4(v.x, v.y, v.z, 1) for a point.
  constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}  // NOLINT: implicit
  constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}        // NOLINT: implicit

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // The index is not checked: anything other than 0, 1 or 2 gives w.
  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  constexpr void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }
  // Drops w.
  constexpr Vector3 xyz() const { return {x, y, z}; }
  // Discards w without dividing by it, so a homogeneous point must be divided by its w beforehand.
  explicit constexpr operator Vector3() const { return {x, y, z}; }
  explicit constexpr operator Vector2() const { return {x, y}; }

  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  Vector4 normalized() const {
    const float m = magnitude();
    // Shorter vectors give zero, since dividing by a tiny length would blow up rounding noise.
    return m > kEpsilon ? *this / m : zero();
  }
  void Normalize() { *this = normalized(); }
  float Magnitude() const { return magnitude(); }
  Vector4 Normalized() const { return normalized(); }

  std::string ToString() const;

  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  // The sum is complete before it is assigned, so v += v works although b is then the same object.
  constexpr Vector4& operator+=(const Vector4& b) { return *this = *this + b; }
  constexpr Vector4& operator-=(const Vector4& b) { return *this = *this - b; }
  constexpr Vector4& operator*=(float d) { return *this = *this * d; }
  constexpr Vector4& operator/=(float d) { return *this = *this / d; }
  friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator*(float d, const Vector4& a) { return a * d; }
  friend constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
  // Approximate, so unfit for keys, and false for identical infinite vectors, whose difference is
  // NaN. Equals covers both cases.
  friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
    return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
  }
  constexpr bool Equals(const Vector4& b) const { return x == b.x && y == b.y && z == b.z && w == b.w; }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  // t may lie outside 0..1 and then extrapolates: t = 2 gives the point as far beyond b as b is
  // from a.
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 d = target - current;
    const float sq = d.sqrMagnitude();
    // Returns the target itself when it is within reach, so repeated steps arrive exactly. The
    // sign test is there because squaring hides a negative step, which should move away.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    return current + d / std::sqrt(sq) * maxDistanceDelta;
  }
  static Vector4 Project(const Vector4& a, const Vector4& b) {
    const float sq = Dot(b, b);
    // b need not have unit length, as the division by its squared length allows for it: (2, 3, 0,
    // 0) onto (4, 0, 0, 0) is b * 8/16 = (2, 0, 0, 0). A zero b gives zero instead of 0/0.
    return sq > 0.0f ? b * (Dot(a, b) / sq) : zero();
  }
};

}  // namespace engine
