#pragma once
// Shared matchers for the math tests: component-wise comparisons within a
// tolerance that print both values on failure.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::testing {

inline ::testing::AssertionResult Near(const Vector3& expected, const Vector3& actual, float tolerance = 1e-4f) {
  if (std::fabs(expected.x - actual.x) <= tolerance && std::fabs(expected.y - actual.y) <= tolerance &&
      std::fabs(expected.z - actual.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected " << expected.ToString() << ", got " << actual.ToString();
}

// The angle in degrees between two rotations, computed in double from the
// relative rotation (precise also for tiny angles).
inline double AngleBetween(const Quaternion& a, const Quaternion& b) {
  const double ax = a.x, ay = a.y, az = a.z, aw = a.w;
  const double bx = b.x, by = b.y, bz = b.z, bw = b.w;
  // conj(a) * b
  const double x = aw * bx - ax * bw - ay * bz + az * by;
  const double y = aw * by - ay * bw - az * bx + ax * bz;
  const double z = aw * bz - az * bw - ax * by + ay * bx;
  const double w = aw * bw + ax * bx + ay * by + az * bz;
  return 2.0 * std::atan2(std::sqrt(x * x + y * y + z * z), std::fabs(w)) * 57.29577951308232;
}

// The same rotation within toleranceDegrees (q and -q count as one).
inline ::testing::AssertionResult SameRotation(const Quaternion& expected, const Quaternion& actual,
                                               double toleranceDegrees = 0.01) {
  const double angle = AngleBetween(expected, actual);
  if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected " << expected.ToString() << ", got " << actual.ToString() << " ("
                                       << angle << " degrees apart)";
}

}  // namespace engine::testing
