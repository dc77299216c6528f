/*
 * Checks rotations by what they do to vectors and by comparing them as rotations, because q and -q
 * turn things alike and a component comparison would reject equal results. Euler angles are in
 * degrees and act in the order z, x, y; products act from right to left. Several tests feed
 * degenerate input, such as zero vectors or opposite directions, and expect a usable rotation
 * back.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Random.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using testing::Near;
using testing::SameRotation;

TEST(Quaternion, SingleAxisTurnsFollowTheLeftHandedConvention) {
  struct Case {
    Vector3 euler, in, out;
  };
  // Forward is +z, right is +x and up is +y: a positive yaw turns forward to the right, a positive
  // pitch turns it down. The half turn also covers a quaternion whose w is about zero.
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()}, {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},      {{0, -90, 0}, Vector3::forward(), Vector3::left()},
      {{0, 180, 0}, Vector3::right(), Vector3::left()},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(c.out, Quaternion::Euler(c.euler) * c.in)) << c.euler.ToString();
  }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // z first: up -> left; then y: left -> forward. Another order would differ.
  EXPECT_TRUE(Near(Vector3::forward(), Quaternion::Euler(0, 90, 90) * Vector3::up()));
  // x first: forward -> down; then y leaves down alone.
  EXPECT_TRUE(Near(Vector3::down(), Quaternion::Euler(90, 90, 0) * Vector3::forward()));
  // The rightmost factor acts first, so this product applies z, then x, then y, using the same
  // angles as the Euler call below it.
  const Quaternion composed = Quaternion::AngleAxis(30, Vector3::up()) * Quaternion::AngleAxis(20, Vector3::right()) *
                              Quaternion::AngleAxis(10, Vector3::forward());
  EXPECT_TRUE(SameRotation(composed, Quaternion::Euler(20, 30, 10)));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 in, out;
  };
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},       {{-10, 0, 0}, {350, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},         {{0, 400, 0}, {0, 40, 0}},
      {{45, 135, 225}, {45, 135, 225}},   {{0, 0, 0}, {0, 0, 0}},
      {{89.9f, 30, 20}, {89.9f, 30, 20}}, {{-89.5f, 200, 10}, {270.5f, 200, 10}},
  };
  for (const Case& c : cases) {
    // The wider tolerance allows for the cases close to the poles, such as 89.9 and 270.5, where a
    // small error in the quaternion becomes a larger one in the angles.
    EXPECT_TRUE(Near(c.out, Quaternion::Euler(c.in).eulerAngles(), 1e-2f)) << c.in.ToString();
  }
  // Angles past the pole and at the pole still describe the same rotation.
  for (const Vector3 e :
       {Vector3{100, 20, 30}, Vector3{90, 30, 0}, Vector3{-90, 10, 40}, Vector3{270, 0, 0}, Vector3{179.9f, -3, 359}}) {
    // The numbers themselves may differ here: (100, 20, 30) is the same rotation as (80, 200,
    // 210), and at a pole y and z turn about the same axis. So the test checks just the range from
    // 0 up to but not including 360, and the rotation.
    const Vector3 back = Quaternion::Euler(e).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(back))) << e.ToString();
  }
}

TEST(Quaternion, RandomRotationsSurviveEulerAndMatrixRoundTrips) {
  // A fixed seed makes a failure repeatable; the failing quaternion is printed with it.
  Random::InitState(2024);
  for (int i = 0; i < 2000; ++i) {
    const Quaternion q = Random::rotation();
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(q.eulerAngles()))) << q.ToString();
    EXPECT_TRUE(SameRotation(q, Matrix4x4::Rotate(q).rotation())) << q.ToString();
    const Vector3 f = q * Vector3::forward();
    const Vector3 u = q * Vector3::up();
    // The rotated forward and up axes determine the rotation completely, so building it again from
    // them must give q back.
    EXPECT_TRUE(SameRotation(q, Quaternion::LookRotation(f, u))) << q.ToString();
  }
}

TEST(Quaternion, LookRotation) {
  EXPECT_TRUE(SameRotation(Quaternion::identity(), Quaternion::LookRotation(Vector3::forward())));
  const Quaternion r = Quaternion::LookRotation(Vector3::right());
  EXPECT_TRUE(Near(Vector3::right(), r * Vector3::forward()));
  EXPECT_TRUE(Near(Vector3::up(), r * Vector3::up()));
  EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 90, 0), r));

  const Vector3 dir = Vector3{1, 2, 3}.normalized();
  // The length of 7 must not matter, since just the direction is used.
  const Quaternion q = Quaternion::LookRotation(dir * 7.0f, Vector3::up());
  EXPECT_TRUE(Near(dir, q * Vector3::forward()));
  // The right axis stays level; together with the next check this rules out both a tilt and an
  // upside-down result.
  EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-5f);  // no roll
  EXPECT_GT((q * Vector3::up()).y, 0.0f);

  // Upside down about forward when up points down.
  EXPECT_TRUE(Near(Vector3::down(), Quaternion::LookRotation(Vector3::forward(), Vector3::down()) * Vector3::up()));
  // Degenerate inputs give a usable rotation.
  EXPECT_TRUE(SameRotation(Quaternion::identity(), Quaternion::LookRotation(Vector3::zero())));
  // Looking straight up leaves no sideways axis to derive from the up direction, so another must
  // be chosen; the test fixes where forward ends up, not the roll.
  EXPECT_TRUE(Near(Vector3::up(), Quaternion::LookRotation(Vector3::up()) * Vector3::forward()));
}

TEST(Quaternion, SlerpEndpointsAndMidpoint) {
  const Quaternion a = Quaternion::Euler(0, 0, 0);
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(a, Quaternion::Slerp(a, b, 0.0f)));
  EXPECT_TRUE(SameRotation(b, Quaternion::Slerp(a, b, 1.0f)));
  // The blend factor is clamped to 0 to 1, so 3 gives b and -1 gives a; the unclamped form carries
  // on to 90 * 1.5 = 135.
  EXPECT_TRUE(SameRotation(b, Quaternion::Slerp(a, b, 3.0f)));
  EXPECT_TRUE(SameRotation(a, Quaternion::Slerp(a, b, -1.0f)));
  EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Slerp(a, b, 0.5f)));
  EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 135, 0), Quaternion::SlerpUnclamped(a, b, 1.5f)));
  // At the halfway point, normalised linear blending agrees with Slerp by symmetry; at other
  // fractions the two can differ.
  EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Lerp(a, b, 0.5f)));
  // The negated quaternion is the same rotation: take the short way.
  const Quaternion nb{-b.x, -b.y, -b.z, -b.w};
  // Without flipping the sign of one end, the blend would go the long way round and reach a yaw of
  // -135 instead of 45.
  EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Slerp(a, nb, 0.5f)));
}

TEST(Quaternion, AnglesAndRotateTowards) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(b, b), 0.0f, 1e-3f);
  // A yaw of 270 is 90 the other way, and the smaller angle is reported.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 270, 0)), 90.0f, 1e-2f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30.0f)), 30.0f, 1e-2f);
  // The step limit of 200 exceeds the 90 degrees left, so the turn stops at b instead of passing
  // it.
  EXPECT_TRUE(SameRotation(b, Quaternion::RotateTowards(a, b, 200.0f)));
}

TEST(Quaternion, AngleAxisInverseAndFromTo) {
  // The axis has length 4 and is normalised; otherwise the turn would not be 90 degrees and the
  // axis read back below would not be a unit vector.
  const Quaternion q = Quaternion::AngleAxis(90, Vector3::up() * 4.0f);
  EXPECT_TRUE(Near(Vector3::right(), q * Vector3::forward()));
  EXPECT_TRUE(SameRotation(Quaternion::identity(), q * Quaternion::Inverse(q)));
  EXPECT_TRUE(Near(Vector3::forward(), Quaternion::Inverse(q) * Vector3::right()));
  float angle = 0.0f;
  Vector3 axis;
  q.ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 90.0f, 1e-3f);
  EXPECT_TRUE(Near(Vector3::up(), axis));
  // A zero axis has no direction to turn about, so the result is the identity.
  EXPECT_TRUE(SameRotation(Quaternion::identity(), Quaternion::AngleAxis(45, Vector3::zero())));

  // The opposite pairs are the hard ones: their cross product is zero, so a perpendicular axis has
  // to be found in another way. The second pair has unequal lengths, which must not affect the
  // turn.
  const Vector3 pairs[][2] = {
      {Vector3::forward(), Vector3::right()},   {{1, 2, 3}, {-3, 0.5f, 2}},
      {Vector3::up(), Vector3::down()},         {Vector3::right(), Vector3::left()},
      {Vector3::forward(), Vector3::forward()},
  };
  for (const auto& p : pairs) {
    // Both sides are normalised because the rotation carries over direction, not length.
    EXPECT_TRUE(Near(p[1].normalized(), Quaternion::FromToRotation(p[0], p[1]) * p[0].normalized()))
        << p[0].ToString() << " -> " << p[1].ToString();
  }
  EXPECT_TRUE(SameRotation(Quaternion::identity(), Quaternion::FromToRotation(Vector3::zero(), Vector3::up())));
}

TEST(Quaternion, ComposesRightToLeftAndNormalises) {
  const Quaternion yaw = Quaternion::Euler(0, 90, 0);
  const Quaternion pitch = Quaternion::Euler(90, 0, 0);
  // pitch first turns forward to down; yaw keeps it down.
  EXPECT_TRUE(Near(Vector3::down(), (yaw * pitch) * Vector3::forward()));
  // yaw first turns forward to right; pitch about x leaves right alone.
  EXPECT_TRUE(Near(Vector3::right(), (pitch * yaw) * Vector3::forward()));
  const Quaternion n = Quaternion{0, 2, 0, 2}.normalized();
  EXPECT_NEAR(Quaternion::Dot(n, n), 1.0f, 1e-6f);
  // A zero quaternion cannot be divided by its length, so it becomes the identity.
  EXPECT_TRUE((Quaternion{0, 0, 0, 0}.normalized().Equals(Quaternion::identity())));
  // Equality has a tolerance: 0.0001 degrees apart counts as equal, 1 degree does not.
  EXPECT_TRUE(Quaternion::identity() == Quaternion::Euler(0, 0.0001f, 0));
  EXPECT_FALSE(Quaternion::identity() == Quaternion::Euler(0, 1, 0));
}

}  // namespace
}  // namespace engine
