/*
 * Checks the static Random generator by drawing many samples from fixed seeds and testing limits,
 * repeatability and spread. InitState, the draws and SetState share one hidden state, so each test
 * seeds first and the order of draws decides each later value.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

namespace engine {
namespace {

TEST(Random, IntRangeExcludesTheUpperBound) {
  Random::InitState(1234);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // Range(-2, 3) can give -2, -1, 0, 1 and 2; 2000 draws are plenty to meet all five.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Random::Range(7, 7), 7);
  EXPECT_EQ(Random::Range(0, 1), 0);
  for (int i = 0; i < 200; ++i) {
    const int v = Random::Range(5, 2);  // reversed: (2, 5]
    ASSERT_GT(v, 2);
    ASSERT_LE(v, 5);
  }
  for (int i = 0; i < 200; ++i) {
    // The span from INT_MIN to INT_MAX is 4294967295, which overflows an int if it is worked out
    // in one.
    const int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, FloatRangeIncludesBothEnds) {
  Random::InitState(99);
  // Both start at the opposite end, so the first sample replaces them.
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    const float r = Random::Range(-3.0f, 5.0f);
    ASSERT_GE(r, -3.0f);
    ASSERT_LE(r, 5.0f);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_FLOAT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SeedAndStateRepeatASequence) {
  Random::InitState(42);
  const int a = Random::Range(0, 1000000);
  const float b = Random::value();
  // Taken after two draws, so restoring it must give the third value again.
  const Random::State saved = Random::state();
  const float c = Random::value();
  Random::InitState(42);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::value(), b);
  Random::SetState(saved);
  EXPECT_EQ(Random::value(), c);
  Random::InitState(43);
  EXPECT_NE(Random::Range(0, 1000000), a);
  Random::SetState({});  // an all-zero state must not get stuck
  EXPECT_NE(Random::NextUInt() | Random::NextUInt() | Random::NextUInt(), 0u);
}

TEST(Random, GeometricSamples) {
  Random::InitState(7);
  Vector3 sphereSum, surfaceSum;
  for (int i = 0; i < 4000; ++i) {
    const Vector3 in = Random::insideUnitSphere();
    ASSERT_LE(in.sqrMagnitude(), 1.0f);
    const Vector2 disc = Random::insideUnitCircle();
    ASSERT_LE(disc.sqrMagnitude(), 1.0f);
    const Vector3 on = Random::onUnitSphere();
    ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
    const Quaternion q = Random::rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    sphereSum += in;
    // A turned forward vector is a point on the sphere, so an even spread of rotations averages
    // close to zero.
    surfaceSum += q * Vector3::forward();
  }
  // Centred: no direction is favoured.
  EXPECT_LT((sphereSum / 4000.0f).magnitude(), 0.05f);
  EXPECT_LT((surfaceSum / 4000.0f).magnitude(), 0.06f);
}

}  // namespace
}  // namespace engine
