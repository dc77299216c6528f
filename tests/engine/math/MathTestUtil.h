#pragma once
// Shared matchers for the math tests: component-wise comparisons within a
// tolerance that print both values on failure.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::testing {

inline ::testing::AssertionResult Near(const Vector3& expected, const Vector3& actual,
                                       float tolerance = 1e-4f) {
  if (std::fabs(expected.x - actual.x) <= tolerance && std::fabs(expected.y - actual.y) <= tolerance &&
      std::fabs(expected.z - actual.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected " << expected.ToString() << ", got "
                                       << actual.ToString();
}

// The same rotation (q and -q count as one).
inline ::testing::AssertionResult SameRotation(const Quaternion& expected, const Quaternion& actual,
                                               float tolerance = 1e-4f) {
  if (std::fabs(Quaternion::Dot(expected, actual)) >= 1.0f - tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected " << expected.ToString() << ", got "
                                       << actual.ToString();
}

}  // namespace engine::testing
