/*
 * Pins down the conventions and edge cases of Vector3, with a few checks of Vector2 and Vector4
 * where they share behaviour or convert. The tests are independent and mostly compare a
 * hand-worked result with the returned one. Near allows for rounding, while Equals is used where
 * the result must be exact.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using testing::Near;

TEST(Vector3, LeftHandedAxes) {
  EXPECT_TRUE(Near(Vector3::right(), Vector3::Cross(Vector3::up(), Vector3::forward())));
  EXPECT_TRUE(Near(Vector3::forward(), Vector3::Cross(Vector3::right(), Vector3::up())));
  EXPECT_TRUE(Near(Vector3::up(), Vector3::Cross(Vector3::forward(), Vector3::right())));
}

// The axis decides the sign: forward to right is 90 about up but -90 about down. Length plays no
// part, and a zero vector gives 0 instead of a NaN.
TEST(Vector3, SignedAngleIsPositiveForAClockwiseTurnSeenFromAbove) {
  struct Case {
    Vector3 from, to, axis;
    float angle;
  };
  const Case cases[] = {
      {Vector3::forward(), Vector3::right(), Vector3::up(), 90.0f},
      {Vector3::forward(), Vector3::left(), Vector3::up(), -90.0f},
      {Vector3::forward(), Vector3::right(), Vector3::down(), -90.0f},
      {Vector3::forward(), {1.0f, 0.0f, 1.0f}, Vector3::up(), 45.0f},
      {Vector3::forward(), Vector3::forward() * 3.0f, Vector3::up(), 0.0f},
      {Vector3::zero(), Vector3::right(), Vector3::up(), 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.angle, 1e-3f)
        << c.from.ToString() << " -> " << c.to.ToString();
  }
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f, 1e-3f);
  // In 2D the positive turn is counterclockwise, the reverse of the 3D case about up.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-3f);
}

TEST(Vector3, LengthsAndNormalisation) {
  const Vector3 v{3.0f, 0.0f, 4.0f};
  EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
  EXPECT_FLOAT_EQ(v.Magnitude(), 5.0f);
  EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25.0f);
  EXPECT_TRUE(Near({0.6f, 0.0f, 0.8f}, v.normalized()));
  EXPECT_TRUE(Near({0.6f, 0.0f, 0.8f}, v.Normalized()));
  // A length of 1e-7 is too short to give a direction, so the result is exactly zero and not a
  // unit vector.
  EXPECT_TRUE(Vector3(1e-7f, 0.0f, 0.0f).normalized().Equals(Vector3::zero()));
  EXPECT_TRUE(Near({0.0f, 0.0f, 2.0f}, Vector3::ClampMagnitude({0.0f, 0.0f, 5.0f}, 2.0f)));
  // Clamping only shortens: a length of 5 under a limit of 6 stays as it is.
  EXPECT_TRUE(Near({3.0f, 0.0f, 4.0f}, Vector3::ClampMagnitude(v, 6.0f)));
}

TEST(Vector3, EqualityIsApproximate) {
  EXPECT_TRUE(Vector3(1.0f, 2.0f, 3.0f) == Vector3(1.0f, 2.0f, 3.000001f));
  EXPECT_FALSE(Vector3(1.0f, 2.0f, 3.0f) == Vector3(1.0f, 2.0f, 3.001f));
  // Equals is exact, so it rejects the same pair that operator== accepts above.
  EXPECT_FALSE(Vector3(1.0f, 2.0f, 3.0f).Equals(Vector3(1.0f, 2.0f, 3.000001f)));
  EXPECT_TRUE(Vector3(1.0f, 2.0f, 3.0f) != Vector3::zero());
}

TEST(Vector3, Projections) {
  const Vector3 v{2.0f, 3.0f, 4.0f};
  // The axis need not have unit length: the dot product 15 over the squared length 25, times 5,
  // gives 3.
  EXPECT_TRUE(Near({0.0f, 3.0f, 0.0f}, Vector3::Project(v, Vector3::up() * 5.0f)));
  EXPECT_TRUE(Near({2.0f, 0.0f, 4.0f}, Vector3::ProjectOnPlane(v, Vector3::up())));
  // Projecting onto a zero vector would divide by zero, so zero is the agreed answer.
  EXPECT_TRUE(Near(Vector3::zero(), Vector3::Project(v, Vector3::zero())));
  EXPECT_TRUE(Near({1.0f, 1.0f, 0.0f}, Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up())));
  EXPECT_TRUE(Near({2.0f, 6.0f, 12.0f}, Vector3::Scale(v, {1.0f, 2.0f, 3.0f})));
}

TEST(Vector3, MoveTowardsStopsAtTheTarget) {
  EXPECT_TRUE(Near({0.0f, 0.0f, 1.0f}, Vector3::MoveTowards(Vector3::zero(), {0.0f, 0.0f, 10.0f}, 1.0f)));
  // Only 0.5 is left to go, so a full step of 1 would overshoot to 10.5.
  EXPECT_TRUE(Near({0.0f, 0.0f, 10.0f}, Vector3::MoveTowards({0.0f, 0.0f, 9.5f}, {0.0f, 0.0f, 10.0f}, 1.0f)));
}

TEST(Vector3, SlerpTurnsDirectionAndInterpolatesLength) {
  const Vector3 a = Vector3::forward();
  const Vector3 b = Vector3::right() * 3.0f;
  EXPECT_TRUE(Near(a, Vector3::Slerp(a, b, 0.0f)));
  EXPECT_TRUE(Near(b, Vector3::Slerp(a, b, 1.0f)));
  // The fraction is clamped to 1, so 4 still ends at b.
  EXPECT_TRUE(Near(b, Vector3::Slerp(a, b, 4.0f)));
  // Direction and length blend separately: half of 90 degrees is 45, and halfway from length 1 to
  // 3 is 2. A straight blend would give a shorter vector.
  const Vector3 mid = Vector3::Slerp(a, b, 0.5f);
  EXPECT_NEAR(mid.magnitude(), 2.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(mid, a), 45.0f, 1e-3f);
  // Opposite directions still turn (about some perpendicular axis).
  const Vector3 half = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
  EXPECT_NEAR(Vector3::Angle(half, Vector3::forward()), 90.0f, 1e-2f);
}

TEST(Vector3, RotateTowardsLimitsTurnAndLength) {
  // The turn limit is in radians and the length limit in units, so length 1 grows to 1.25 on its
  // way to 2.
  const Vector3 r = Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 2.0f, 30.0f * Mathf::Deg2Rad, 0.25f);
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), r), 30.0f, 1e-3f);
  EXPECT_NEAR(r.magnitude(), 1.25f, 1e-4f);
  // Both limits exceed what is left, 90 degrees and one unit, so the result lands on the target
  // without passing it.
  EXPECT_TRUE(
      Near(Vector3::right() * 2.0f, Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 2.0f, 10.0f, 10.0f)));
}

TEST(Vector3, OrthoNormalizeMakesAnOrthonormalPair) {
  Vector3 n{0.0f, 2.0f, 0.0f};
  Vector3 t{1.0f, 1.0f, 0.0f};
  // Both arguments change in place. The first is only scaled to (0, 1, 0); the second then loses
  // its part along it, and (1, 1, 0) becomes (1, 0, 0).
  Vector3::OrthoNormalize(n, t);
  EXPECT_TRUE(Near(Vector3::up(), n));
  EXPECT_TRUE(Near(Vector3::right(), t));
  // A parallel second vector has nothing left after that subtraction, so a perpendicular must be
  // chosen for it. Which one is left open: only the right angle and the unit length are checked.
  Vector3 parallel = Vector3::up();
  Vector3::OrthoNormalize(n, parallel);
  EXPECT_NEAR(Vector3::Dot(n, parallel), 0.0f, 1e-5f);
  EXPECT_NEAR(parallel.magnitude(), 1.0f, 1e-5f);
}

TEST(Vector3, SmoothDampConverges) {
  Vector3 v = Vector3::zero();
  // SmoothDamp keeps its speed here between calls, so the same variable must be passed at each
  // step. The 600 steps make 10 seconds, fifty times the smoothing time.
  Vector3 velocity;
  for (int i = 0; i < 600; ++i) {
    v = Vector3::SmoothDamp(v, {1.0f, 2.0f, 3.0f}, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
  }
  EXPECT_TRUE(Near({1.0f, 2.0f, 3.0f}, v, 1e-3f));
  Vector2 v2, vel2;
  for (int i = 0; i < 600; ++i) v2 = Vector2::SmoothDamp(v2, {4.0f, -4.0f}, vel2, 0.2f, 100.0f, 0.02f);
  EXPECT_NEAR(v2.x, 4.0f, 1e-3f);
  EXPECT_NEAR(v2.y, -4.0f, 1e-3f);
}

TEST(Vector3, ConversionsAndText) {
  const Vector3 fromV2 = Vector2{1.0f, 2.0f};
  EXPECT_TRUE(fromV2.Equals({1.0f, 2.0f, 0.0f}));
  const Vector2 dropped{Vector3{1.0f, 2.0f, 3.0f}};
  EXPECT_TRUE(dropped.Equals({1.0f, 2.0f}));
  const Vector4 v4 = Vector3{1.0f, 2.0f, 3.0f};
  EXPECT_TRUE(v4.Equals({1.0f, 2.0f, 3.0f, 0.0f}));
  // 0.125 is exact in binary and lies midway between two results; the tie goes to the even digit,
  // 0.12.
  EXPECT_EQ(Vector3(1.0f, -2.5f, 0.125f).ToString(), "(1.00, -2.50, 0.12)");
  EXPECT_EQ(Vector2(1.0f, 2.0f).ToString(), "(1.00, 2.00)");
  EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10.0f);
  EXPECT_FLOAT_EQ((Vector2{1, 2} * Vector2{3, 4}).y, 8.0f);
}

}  // namespace
}  // namespace engine
