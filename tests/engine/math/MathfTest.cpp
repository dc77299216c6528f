/*
 * Pins down the numeric edge cases of the scalar helpers: rounding of halves, conversion of values
 * an int cannot hold, angle wrapping, damping, noise and powers of two. Damping keeps its state in
 * a velocity variable that the caller owns and passes again on the next call. The overload without
 * a time step reads a delta-time source shared by the whole program, so the test that installs one
 * removes it again.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(Mathf, RoundsHalfToEven) {
  struct Case {
    float in;
    int out;
  };
  // Two cases catch rounding done by adding 0.5 and flooring. 0.49999997f + 0.5f rounds up to 1 in
  // float, and at 10000001 floats are one apart, so adding 0.5 would land on 10000002.
  const Case cases[] = {{0.5f, 0},
                        {1.5f, 2},
                        {2.5f, 2},
                        {3.5f, 4},
                        {-0.5f, 0},
                        {-1.5f, -2},
                        {-2.5f, -2},
                        {2.49f, 2},
                        {2.51f, 3},
                        {-2.51f, -3},
                        {0.0f, 0},
                        {7.0f, 7},
                        {1e7f + 1.0f, 10000001},
                        {0.49999997f, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
  }
}

TEST(Mathf, FloatToIntOfNonFiniteOrHugeIsIntMin) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A plain C++ cast of these values to int is undefined behaviour, so the helpers must return a
  // fixed result themselves.
  for (const float f : {nan, Mathf::Infinity, Mathf::NegativeInfinity, 3e9f, -3e9f}) {
    EXPECT_EQ(Mathf::ToInt(f), INT_MIN) << f;
    EXPECT_EQ(Mathf::RoundToInt(f), INT_MIN) << f;
    EXPECT_EQ(Mathf::FloorToInt(f), INT_MIN) << f;
    EXPECT_EQ(Mathf::CeilToInt(f), INT_MIN) << f;
  }
  // This is exactly -2^31, which does fit in an int, so here INT_MIN is the true value.
  EXPECT_EQ(Mathf::ToInt(-2147483648.0f), INT_MIN);
  EXPECT_EQ(Mathf::ToInt(-2.9f), -2);
  EXPECT_EQ(Mathf::FloorToInt(-2.1f), -3);
  EXPECT_EQ(Mathf::CeilToInt(-2.9f), -2);
}

TEST(Mathf, WrappingAndAngles) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  // The wave repeats every 4: 5 wraps to 1, which is on the rising half. At 3 it is already
  // falling, 2 - (3 - 2) = 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(0.5f, 2.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  // Exactly half a turn is reported as +180, not -180.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(720.0f, 45.0f), 45.0f);
  // The result is the start plus half of the 20 degree difference and is not wrapped, so it is 360
  // rather than 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
  // The ends may be reversed: (12 - 20) / (10 - 20) = 0.8.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
  // Equal ends would divide by zero; the result is defined as 0.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(Mathf::Abs(-3), 3);
  // The positive counterpart of INT_MIN does not fit in an int, so it comes back unchanged.
  EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MIN);
  EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::Sign(-0.1f), -1.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  // The tolerance grows with the size of the values, which is why 0.5 is accepted at a million
  // while 0.001 is too much at 1.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-10f));
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
  float value = 0.0f;
  float velocity = 0.0f;
  float previous = value;
  for (int i = 0; i < 600; ++i) {
    // The velocity must survive from step to step; the 600 steps cover 10 seconds against a
    // smoothing time of 0.3.
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_LE(value, 10.0f);
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(Mathf, SmoothDampHonoursMaxSpeedAndPausedFrames) {
  float velocity = 0.0f;
  const float v = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 5.0f, 0.1f);
  EXPECT_LE(v, 0.5f + 1e-4f);  // at most maxSpeed * deltaTime

  // A paused frame at the target keeps a usable velocity.
  velocity = 0.0f;
  // With no time step, deriving velocity as distance over time would be 0 / 0. A NaN left there
  // would spoil the next call, which reuses the same variable.
  EXPECT_FLOAT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.2f, Mathf::Infinity, 0.0f), 3.0f);
  EXPECT_TRUE(std::isfinite(velocity));
  EXPECT_FLOAT_EQ(Mathf::SmoothDamp(1.0f, 3.0f, velocity, 0.2f, Mathf::Infinity, 0.0f), 1.0f);
}

TEST(Mathf, SmoothDampWithoutDeltaTimeUsesTheInstalledSource) {
  Mathf::SetDeltaTimeSource([] { return 0.5f; });
  // Each call changes its velocity, so the two calls need separate ones to start equal.
  float a = 0.0f, b = 0.0f;
  const float implicit = Mathf::SmoothDamp(0.0f, 1.0f, a, 0.3f);
  const float explicitDt = Mathf::SmoothDamp(0.0f, 1.0f, b, 0.3f, Mathf::Infinity, 0.5f);
  // The source is cleared before the checks because the last one expects the 1/60 fallback.
  Mathf::SetDeltaTimeSource(nullptr);
  EXPECT_FLOAT_EQ(implicit, explicitDt);
  EXPECT_FLOAT_EQ(Mathf::defaultDeltaTime(), 1.0f / 60.0f);
}

TEST(Mathf, SmoothDampAngleTakesTheShortWay) {
  float velocity = 0.0f;
  const float next = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.1f, Mathf::Infinity, 0.02f);
  // The target is 20 degrees ahead through 360, so the value rises; plain damping towards 10 would
  // fall.
  EXPECT_GT(next, 350.0f);
}

TEST(Mathf, PerlinNoiseIsBoundedSmoothAndVaried) {
  // Whole-number coordinates are lattice points, where the noise sits at its middle value.
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f);
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 2000; ++i) {
    // The samples start at x -50, so negative coordinates are covered too.
    const float x = static_cast<float>(i) * 0.137f - 50.0f;
    const float y = static_cast<float>(i) * 0.071f + 3.3f;
    const float n = Mathf::PerlinNoise(x, y);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    ASSERT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f);
    lo = Mathf::Min(lo, n);
    hi = Mathf::Max(hi, n);
  }
  EXPECT_LT(lo, 0.3f);
  EXPECT_GT(hi, 0.7f);
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 0.0f), 0.5f);
  // These coordinates are far beyond the int range, so the cell lookup must cope with them and
  // stay in bounds.
  const float far = Mathf::PerlinNoise(1e12f, -1e12f);
  EXPECT_TRUE(far >= 0.0f && far <= 1.0f);
}

TEST(Mathf, PowersOfTwo) {
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  // Zero needs its own check, since the usual n & (n - 1) test accepts it.
  EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
  EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
  EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
  // 90 is 26 above 64 and 38 below 128; 100 is 36 above and 28 below, so it goes up.
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(90), 64);
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(100), 128);
}

}  // namespace
}  // namespace engine
