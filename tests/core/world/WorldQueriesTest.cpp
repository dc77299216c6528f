/*
 * Checks the angle, line distance and range helpers of WorldQueries. The angle and line tests are
 * pure maths on tables of inputs, with yaw measured from +z towards +x and wrapped into 0 to 360.
 * The range query looks up live components, so it alone uses the engine fixture.
 */
#include "core/WorldQueries.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/WorldRoot.h"
#include "engine/core/testing/EngineFixture.h"

using engine::Vector3;

namespace {

// Pitch grows downwards: (0, -1, 1) gives 45, and (0, 1, 1) gives 360 - 45 = 315. Straight up or
// down has no heading, and yaw is then 0.
TEST(WorldQueriesTest, YawAndPitchOfDirections) {
  struct Case {
    Vector3 direction;
    float yaw;
    float pitch;
  } const cases[] = {
      {{0, 0, 1}, 0, 0},   {{1, 0, 0}, 90, 0},  {{0, 0, -1}, 180, 0}, {{-1, 0, 0}, 270, 0},
      {{0, 1, 0}, 0, 270}, {{0, -1, 0}, 0, 90}, {{0, -1, 1}, 0, 45},  {{0, 1, 1}, 0, 315},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(WorldQueries::GetRotationYFromDirection(c.direction), c.yaw, 1e-4f);
    EXPECT_NEAR(WorldQueries::GetRotationXFromDirection(c.direction), c.pitch, 1e-4f);
  }
  // A direction a hair left of +z stays below 360.
  const float almostFull = WorldQueries::GetRotationYFromDirection(-1e-7f, 1.0f);
  // The raw angle is about -0.0000057 degrees. Adding 360 in float rounds to exactly 360, so a
  // plain wrap would break the upper bound.
  EXPECT_GE(almostFull, 0.0f);
  EXPECT_LT(almostFull, 360.0f);
}

TEST(WorldQueriesTest, DirectionFromYawRoundTrips) {
  for (float yaw : {0.0f, 45.0f, 90.0f, 180.0f, 270.0f, 359.0f}) {
    const Vector3 d = WorldQueries::GetDirectionFromYRotation(yaw);
    EXPECT_NEAR(d.magnitude(), 1.0f, 1e-5f);
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_NEAR(WorldQueries::GetRotationYFromDirection(d), yaw, 1e-3f);
  }
}

TEST(WorldQueriesTest, TargetInDistanceFromLine) {
  struct Case {
    const char* what;
    Vector3 target;
    float maxDistanceFromLine;
    float maxRange;
    float rotationY;
    bool expected;
  } const cases[] = {
      {"straight ahead", {0, 0, 5}, 1, 10, 0, true},
      {"ahead and higher: height is ignored", {0, 30, 5}, 1, 10, 0, true},
      {"exactly at the range", {0, 0, 10}, 1, 10, 0, false},
      {"beside the line within the limit", {1, 0, 5}, 1.1f, 10, 0, true},
      {"beside the line beyond the limit", {2, 0, 5}, 1, 10, 0, false},
      {"square to the line (delta 90)", {1, 0, 0}, 5, 10, 0, false},
      {"behind the start", {0, 0, -3}, 5, 10, 0, false},
      {"line yaw wraps past 360", {-1, 0, 5}, 1.1f, 10, 350, true},
      {"negative yaw is wrapped", {-1, 0, 5}, 1.1f, 10, -10, true},
  };
  for (const Case& c : cases) {
    // For the yaw 350 case the target's own yaw is about 348.7, which leaves it roughly 0.12 from
    // the line. A yaw of -10 must give the same answer.
    EXPECT_EQ(
        WorldQueries::IsTargetInDistanceFromLine(c.target, c.maxDistanceFromLine, c.maxRange, {0, 0, 0}, c.rotationY),
        c.expected)
        << c.what;
  }
}

class WorldQueriesSceneTest : public engine::testing::EngineFixture {};

TEST_F(WorldQueriesSceneTest, ObjectsInRangeIncludeTheBoundary) {
  auto place = [](const Vector3& p) {
    auto* root = engine::GameObject::Create("Root")->AddComponent<WorldRoot>();
    root->transform()->SetPosition(p);
    return root;
  };
  WorldRoot* atCentre = place({0, 0, 0});
  // 3, 0, 4 is exactly 5 from the centre, while the next root at z 4.01 is just outside.
  WorldRoot* onEdge = place({3, 0, 4});
  place({3, 0, 4.01f});
  auto found = WorldQueries::GetAllOnbjectsInRangeOf<WorldRoot>({0, 0, 0}, 5.0f);
  // The order of results is not fixed, so the size and the two lookups together rule out the third
  // root.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(std::find(found.begin(), found.end(), atCentre), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), onEdge), found.end());
}

}  // namespace
