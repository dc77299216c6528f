/*
 * Checks that 4x4 matrices agree with the vector and quaternion operations they stand for, and
 * that projections put known points on the clip limits. Matrices multiply column vectors, so in a
 * product the rightmost factor acts first. Storage runs column by column. Projections look down
 * negative z, while LookAt turns an object's positive z axis towards the target.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using testing::Near;
using testing::SameRotation;

::testing::AssertionResult NearMatrix(const Matrix4x4& expected, const Matrix4x4& actual, float tolerance = 1e-4f) {
  // Stops at the first element out of tolerance; its index counts down the columns, so 13 means
  // row 1, column 3.
  for (int i = 0; i < 16; ++i) {
    if (std::fabs(expected[i] - actual[i]) > tolerance) {
      return ::testing::AssertionFailure() << "element " << i << ": expected\n"
                                           << expected.ToString() << "got\n"
                                           << actual.ToString();
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(Matrix4x4, TRSAppliesScaleThenRotationThenTranslation) {
  const Vector3 pos{1, 2, 3};
  const Quaternion rot = Quaternion::Euler(10, 70, -30);
  const Vector3 scale{2, 0.5f, 3};
  const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
  const Vector3 p{0.3f, -4, 2};
  EXPECT_TRUE(Near(pos + rot * Vector3::Scale(scale, p), m.MultiplyPoint3x4(p)));
  EXPECT_TRUE(Near(pos + rot * Vector3::Scale(scale, p), m.MultiplyPoint(p)));
  // A vector is a direction, so the translation is left out.
  EXPECT_TRUE(Near(rot * Vector3::Scale(scale, p), m.MultiplyVector(p)));
  EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale)));
  EXPECT_TRUE(Near(pos, m.GetPosition()));
  EXPECT_TRUE(SameRotation(rot, m.rotation()));
  EXPECT_TRUE(Near(scale, m.lossyScale()));
  EXPECT_TRUE(m.ValidTRS());
  // A rotation has determinant 1, so what remains is the product of the scales: 2 * 0.5 * 3 = 3.
  EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
  // The set includes a mirroring scale and a perspective matrix, whose bottom row is not (0, 0, 0,
  // 1), so a shortcut for plain transforms would fail here.
  const Matrix4x4 cases[] = {
      Matrix4x4::identity(),
      Matrix4x4::TRS({5, -2, 8}, Quaternion::Euler(33, 12, 190), {1, 2, 4}),
      Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 0, 45), {-1, 1, 1}),
      Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
      Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50),
  };
  for (const Matrix4x4& m : cases) {
    EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), m * m.inverse(), 1e-3f));
    EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), m.inverse() * m, 1e-3f));
  }
  // A scale of 0 on y cannot be undone; a singular matrix yields the zero matrix instead of
  // infinities.
  EXPECT_TRUE(NearMatrix(Matrix4x4::zero(), Matrix4x4::Scale({1, 0, 1}).inverse()));
  EXPECT_TRUE(NearMatrix(Matrix4x4::zero(), Matrix4x4::zero().inverse()));
}

TEST(Matrix4x4, LayoutAndTranspose) {
  Matrix4x4 m = Matrix4x4::identity();
  m(1, 3) = 7.0f;  // row 1, column 3: the y translation
  EXPECT_FLOAT_EQ(m.m13, 7.0f);
  // The flat index is row + 4 * column, here 1 + 4 * 3 = 13.
  EXPECT_FLOAT_EQ(m[13], 7.0f);
  EXPECT_FLOAT_EQ(m.data()[13], 7.0f);
  EXPECT_FLOAT_EQ(m.GetColumn(3).y, 7.0f);
  EXPECT_FLOAT_EQ(m.GetRow(1).w, 7.0f);
  EXPECT_FLOAT_EQ(m.transpose().m31, 7.0f);
  EXPECT_TRUE(Matrix4x4::identity().isIdentity());
  EXPECT_FALSE(m.isIdentity());
  m.SetRow(2, {1, 2, 3, 4});
  EXPECT_FLOAT_EQ(m.m23, 4.0f);
  m.SetColumn(0, {9, 8, 7, 6});
  EXPECT_FLOAT_EQ(m.m30, 6.0f);
  // The new first column put 6 in the bottom row, which a translation, rotation and scale can
  // never produce.
  EXPECT_FALSE(m.ValidTRS());
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToClipDepth) {
  const Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1.0f, 100.0f);
  // The near plane at distance 1 is at z -1 and maps to depth -1; the far plane maps to +1.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-4f);
  // 90 degrees vertical: the top edge at distance d is at height d.
  EXPECT_NEAR(p.MultiplyPoint({0, 5, -5}).y, 1.0f, 1e-5f);
  // An aspect of 2 doubles the half width, so at distance 5 the right edge is at x 10.
  EXPECT_NEAR(p.MultiplyPoint({10, 0, -5}).x, 1.0f, 1e-5f);
  // At near distance 1 the 90 degree view is 1 high and 2 wide to each side, so the same
  // projection results.
  const Matrix4x4 f = Matrix4x4::Frustum(-2, 2, -1, 1, 1, 100);
  EXPECT_TRUE(NearMatrix(p, f));
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheUnitCube) {
  const Matrix4x4 o = Matrix4x4::Ortho(0, 800, 0, 600, -1, 1);
  EXPECT_TRUE(Near({-1, -1, 0}, o.MultiplyPoint({0, 0, 0})));
  EXPECT_TRUE(Near({1, 1, 0}, o.MultiplyPoint({800, 600, 0})));
  // The near value -1 lies at z +1 because the view looks down negative z, so that point gets
  // depth -1.
  EXPECT_TRUE(Near({0, 0, -1}, o.MultiplyPoint({400, 300, 1})));
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
  const Matrix4x4 m = Matrix4x4::LookAt({0, 0, 0}, {10, 0, 0}, Vector3::up());
  // The result places an object in the world; it is not the inverse that a camera view would need.
  EXPECT_TRUE(Near(Vector3::right(), m.MultiplyVector(Vector3::forward())));
  EXPECT_TRUE(Near(Vector3::up(), m.MultiplyVector(Vector3::up())));
  const Matrix4x4 n = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10}, Vector3::up());
  // The target lies straight ahead on z, so no turn is needed and just the translation remains.
  EXPECT_TRUE(NearMatrix(Matrix4x4::Translate({1, 2, 3}), n));
}

}  // namespace
}  // namespace engine
