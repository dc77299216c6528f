/*
 * Checks boxes, rectangles, planes and rays against results that can be worked out by hand. A
 * Bounds is built from centre and size, a Rect from its minimum corner and size. Their edge rules
 * differ: a box contains its faces and intersects a box it touches, while a rectangle leaves out
 * its maximum edge and does not overlap one that shares just an edge.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "engine/math/Plane.h"
#include "engine/math/Rect.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using testing::Near;

TEST(Bounds, ShapeAndGrowth) {
  Bounds b({1, 2, 3}, {2, 4, 6});
  EXPECT_TRUE(Near({0, 0, 0}, b.min()));
  EXPECT_TRUE(Near({2, 4, 6}, b.max()));
  EXPECT_TRUE(Near({1, 2, 3}, b.extents()));
  b.Encapsulate(Vector3{-1, 5, 3});
  EXPECT_TRUE(Near({-1, 0, 0}, b.min()));
  EXPECT_TRUE(Near({2, 5, 6}, b.max()));
  // The added box spans x 9 to 11 and -1 to 1 on y and z, so it moves the maximum x and the
  // minimum y and z.
  b.Encapsulate(Bounds({10, 0, 0}, {2, 2, 2}));
  EXPECT_TRUE(Near({11, 5, 6}, b.max()));
  EXPECT_TRUE(Near({-1, -1, -1}, b.min()));
  // Expand adds to the full size, so 2 moves each face by 1.
  b.Expand(2.0f);
  EXPECT_TRUE(Near({-2, -2, -2}, b.min()));
  b.SetMinMax({0, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(Near({0.5f, 0.5f, 0.5f}, b.center()));
}

TEST(Bounds, ContainmentAndDistance) {
  const Bounds b(Vector3::zero(), {2, 2, 2});
  EXPECT_TRUE(b.Contains({1, 1, 1}));  // faces included
  EXPECT_TRUE(b.Contains({0, 0, 0}));
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
  // The other box starts at x 3 - 0.95 = 2.05, past this one's face at 1.
  EXPECT_FALSE(b.Intersects(Bounds({3, 0, 0}, {1.9f, 2, 2})));
  EXPECT_TRUE(Near({1, 0.5f, -1}, b.ClosestPoint({5, 0.5f, -3})));
  // The nearest face is at x 1, so the distance is 3 and its square 9; a point inside gives 0.
  EXPECT_FLOAT_EQ(b.SqrDistance({4, 0, 0}), 9.0f);
  EXPECT_FLOAT_EQ(b.SqrDistance({0.5f, 0, 0}), 0.0f);
}

TEST(Bounds, IntersectRay) {
  const Bounds b(Vector3::zero(), {2, 2, 2});
  float d = -1.0f;
  EXPECT_TRUE(b.IntersectRay(Ray({-5, 0, 0}, Vector3::right()), d));
  EXPECT_NEAR(d, 4.0f, 1e-5f);
  // A ray that starts inside hits at distance 0, not at the exit face.
  EXPECT_TRUE(b.IntersectRay(Ray({0, 0, 0}, Vector3::up()), d));
  EXPECT_FLOAT_EQ(d, 0.0f);
  EXPECT_FALSE(b.IntersectRay(Ray({-5, 0, 0}, Vector3::left())));
  EXPECT_FALSE(b.IntersectRay(Ray({-5, 3, 0}, Vector3::right())));
  EXPECT_TRUE(b.IntersectRay(Ray({-5, -5, 0}, {1, 1, 0}), d));
  // The ray enters at the corner (-1, -1). The distance is measured in world units, so it is 4 *
  // sqrt(2), not the 4 steps of the unnormalised direction.
  EXPECT_NEAR(d, 4.0f * std::sqrt(2.0f), 1e-4f);
}

TEST(Rect, EdgesContainmentAndOverlap) {
  Rect r(10, 20, 30, 40);
  EXPECT_FLOAT_EQ(r.xMax(), 40.0f);
  EXPECT_FLOAT_EQ(r.yMax(), 60.0f);
  EXPECT_TRUE(Near(Vector3{25, 40}, r.center()));
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_FALSE(r.Contains({40, 30}));  // maximum edge excluded
  EXPECT_FALSE(r.Contains({9.9f, 30}));
  EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));  // sharing an edge only
  // Moving the minimum edge keeps the maximum edge in place, so the width grows from 30 to 40.
  r.SetXMin(0);
  EXPECT_FLOAT_EQ(r.width(), 40.0f);
  EXPECT_FLOAT_EQ(r.xMax(), 40.0f);
  r.SetYMax(100);
  EXPECT_FLOAT_EQ(r.height(), 80.0f);
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
  EXPECT_TRUE(Near(Vector3{2.5f, 4}, Rect::NormalizedToPoint(Rect(1, 2, 3, 4), {0.5f, 0.5f})));
  // Both results are clamped: (9 - 1) / 3 becomes 1 and (-5 - 2) / 4 becomes 0.
  EXPECT_TRUE(Near(Vector3{1, 0}, Rect::PointToNormalized(Rect(1, 2, 3, 4), {9, -5})));
  EXPECT_FALSE(Rect(0, 0, -5, 5).Contains({-1, 1}));
}

TEST(Plane, DistanceSideAndRaycast) {
  const Plane ground(Vector3::up() * 3.0f, Vector3{0, 2, 0});
  EXPECT_TRUE(Near(Vector3::up(), ground.normal()));
  // The normal is normalised first, and the distance is minus its dot product with the point: -(1
  // * 2).
  EXPECT_FLOAT_EQ(ground.distance(), -2.0f);
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 7, 1}), 5.0f);
  EXPECT_TRUE(ground.GetSide({0, 3, 0}));
  EXPECT_FALSE(ground.GetSide({0, 1, 0}));
  EXPECT_TRUE(ground.SameSide({0, 3, 0}, {9, 9, 9}));
  EXPECT_FALSE(ground.SameSide({0, 3, 0}, {0, 1, 0}));
  EXPECT_TRUE(Near({4, 2, 4}, ground.ClosestPointOnPlane({4, -8, 4})));
  EXPECT_FALSE(ground.flipped().GetSide({0, 3, 0}));

  float enter = 0.0f;
  EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, Vector3::down()), enter));
  EXPECT_FLOAT_EQ(enter, 8.0f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::up()), enter));
  // A plane behind the ray counts as a miss, yet enter still receives the negative distance.
  EXPECT_FLOAT_EQ(enter, -8.0f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::right()), enter));
  EXPECT_FLOAT_EQ(enter, 0.0f);

  const Plane three({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  EXPECT_TRUE(Near(Vector3::up(), three.normal()));
  Plane moved = ground;
  moved.Translate({0, 1, 0});
  // The point at y 2 lay on the plane before and now reads 1: the offset along the normal is added
  // to signed distances.
  EXPECT_FLOAT_EQ(moved.GetDistanceToPoint({0, 2, 0}), 1.0f);

  const Ray ray({1, 1, 1}, {0, 0, 5});
  EXPECT_TRUE(Near({0, 0, 1}, ray.direction()));
  EXPECT_TRUE(Near({1, 1, 3}, ray.GetPoint(2.0f)));
}

}  // namespace
}  // namespace engine
