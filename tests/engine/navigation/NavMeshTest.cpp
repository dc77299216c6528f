// The navigation mesh on boxes of level geometry: a scan that builds one
// tile per poll, paths across a floor and through the gap of a wall, no path
// between floors that nothing joins, a one-way link across the gap, a region
// rebuilt around a new obstacle, and path requests answered at a later poll.
#include "engine/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Bounds;
using engine::Vector3;
using engine::navigation::NavGeometry;
using engine::navigation::NavLink;
using engine::navigation::NavMesh;
using engine::navigation::PathCorner;
using engine::navigation::PathRequestQueue;

namespace {

// An axis-aligned block of level geometry, given by its centre and full size, not half extents.
struct Box {
  Vector3 center;
  Vector3 size;
};

// Gives each test its own mesh, fed from a list of boxes that the test fills before it scans.
class NavMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixed bounds keep the tile grid the same whatever boxes a test adds: x and z run from -50 to
    // 50, y from -4 to 8.
    mesh.forcedBoundsCenter = {0, 2, 0};
    mesh.forcedBoundsSize = {100, 12, 100};
    // The source reads the list when it is called, so a box added later shows up once its tiles
    // are built again. It hands out only boxes that touch the bounds asked for.
    mesh.SetGeometrySource([this](const Bounds& bounds, NavGeometry& out) {
      for (const Box& box : boxes)
        if (Bounds(box.center, box.size).Intersects(bounds)) out.AddBox(box.center, box.size, {});
    });
  }
  // A floor slab whose top is at y 0.
  void Floor(const Vector3& center, float sizeX, float sizeZ) {
    // The slab is 1 thick and its middle is lowered by half of that, which puts the top at the
    // given height.
    boxes.push_back({center - Vector3(0, 0.5f, 0), {sizeX, 1, sizeZ}});
  }
  // Compares on the ground plane only; height is dropped because the mesh surface may lie a little
  // off the floor.
  static bool Near(const Vector3& a, const Vector3& b, float within) {
    return Vector3::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z)) < within;
  }

  NavMesh mesh;
  std::vector<Box> boxes;
  std::vector<PathCorner> path;
};

TEST_F(NavMeshTest, AScanBuildsOneTilePerPollAndAFloorIsWalkedStraightAcross) {
  Floor({0, 0, 0}, 96, 96);
  mesh.BeginScan();
  // The poll that builds the last tile already returns false, so the loop counts 24 and the checks
  // add one.
  int polls = 0;
  while (mesh.PollScan()) ++polls;
  EXPECT_EQ(polls + 1, 25) << "100 m at 24 m a tile: 5 x 5 tiles, one per poll";
  EXPECT_FALSE(mesh.IsScanning());
  EXPECT_EQ(mesh.GetTileCount(), 25);
  ASSERT_TRUE(mesh.FindPath({-40, 0, -40}, {40, 0, 40}, path));
  EXPECT_EQ(path.size(), 2u) << "nothing in the way: start and goal only";
  EXPECT_TRUE(Near(path.front().position, {-40, 0, -40}, 0.5f));
  EXPECT_TRUE(Near(path.back().position, {40, 0, 40}, 0.5f));
  EXPECT_NEAR(path.back().position.y, 0.0f, 0.5f);
}

TEST_F(NavMeshTest, APathTurnsThroughTheGapOfAWall) {
  Floor({0, 0, 0}, 96, 96);
  boxes.push_back({{-21, 1.5f, 0}, {54, 3, 1}});  // x from -48 to 6
  boxes.push_back({{29, 1.5f, 0}, {38, 3, 1}});   // x from 10 to 48: the gap is x 6..10
  mesh.ScanNow();
  // Both ends have x -20, so the straight line hits the wall and the path must swing out to the
  // gap and back. That takes at least one corner between start and goal.
  ASSERT_TRUE(mesh.FindPath({-20, 0, -20}, {-20, 0, 20}, path));
  ASSERT_GE(path.size(), 3u);
  bool throughGap = false;
  // The window is the gap widened by a metre at each side, since corners need not lie exactly in
  // the opening.
  for (const PathCorner& corner : path)
    throughGap =
        throughGap || (corner.position.x > 5.0f && corner.position.x < 11.0f && std::abs(corner.position.z) < 2.0f);
  EXPECT_TRUE(throughGap);
}

TEST_F(NavMeshTest, FloorsNothingJoinsHaveNoPathUntilALinkCrossesOneWay) {
  Floor({-25, 0, 0}, 40, 40);  // x -45..-5
  Floor({25, 0, 0}, 40, 40);   // x 5..45
  mesh.ScanNow();
  EXPECT_FALSE(mesh.FindPath({-30, 0, 0}, {30, 0, 0}, path));
  // A failed search also leaves the output empty, so no corners of an earlier path remain.
  EXPECT_TRUE(path.empty());

  // The ends lie one metre inside the facing floor edges, at x -5 and 5, so both rest on walkable
  // ground. The mesh is scanned again before the link is used.
  mesh.SetLinks({NavLink{{-6, 0, 0}, {6, 0, 0}, true, 42}});
  mesh.ScanNow();
  ASSERT_TRUE(mesh.FindPath({-30, 0, 0}, {30, 0, 0}, path));
  bool linked = false;
  for (const PathCorner& corner : path) linked = linked || corner.linkId == 42;
  EXPECT_TRUE(linked) << "a corner carries the link it starts";
  EXPECT_FALSE(mesh.FindPath({30, 0, 0}, {-30, 0, 0}, path)) << "one way";
}

TEST_F(NavMeshTest, UpdateRegionRebuildsOnlyTheTilesAroundANewObstacle) {
  Floor({0, 0, 0}, 96, 96);
  mesh.ScanNow();
  ASSERT_TRUE(mesh.FindPath({0, 0, -10}, {0, 0, 10}, path));
  EXPECT_EQ(path.size(), 2u);
  // The list must hold the obstacle before the tiles are rebuilt, or the source would hand out the
  // old geometry.
  boxes.push_back({{0, 1.5f, 0}, {12, 3, 2}});
  mesh.UpdateRegion(Bounds({0, 1.5f, 0}, {12, 3, 2}));
  int polls = 0;
  while (mesh.PollScan()) ++polls;
  // The box measures 12 by 2 and a tile 24, so it can straddle two tiles at most along each axis,
  // four in all.
  EXPECT_LE(polls + 1, 4) << "only the tiles the box touches";
  ASSERT_TRUE(mesh.FindPath({0, 0, -10}, {0, 0, 10}, path));
  EXPECT_GT(path.size(), 2u) << "around the new obstacle";
}

TEST_F(NavMeshTest, PathRequestsAreAnsweredAtALaterPollAndANewOneReplacesThePendingOne) {
  Floor({0, 0, 0}, 96, 96);
  mesh.ScanNow();
  PathRequestQueue requests(mesh);
  int callbacks = 0;
  Vector3 answeredGoal;
  requests.Request(7, {0, 0, 0}, {30, 0, 0}, [&](const std::vector<PathCorner>& p, bool found) {
    ++callbacks;
    if (found) answeredGoal = p.back().position;
  });
  // The same key, 7, makes this replace the request above, whose callback then never runs. The
  // goals differ so that the answer shows which request was served.
  requests.Request(7, {0, 0, 0}, {-30, 0, 5}, [&](const std::vector<PathCorner>& p, bool found) {
    ++callbacks;
    // Only a found path has a last corner to read; a failed one is empty.
    if (found) answeredGoal = p.back().position;
  });
  EXPECT_TRUE(requests.IsPending(7));
  bool found = false;
  EXPECT_FALSE(requests.TryTakeResult(7, path, found)) << "not before a poll";
  requests.Poll();
  EXPECT_EQ(callbacks, 1) << "the first request was replaced";
  EXPECT_TRUE(Near(answeredGoal, {-30, 0, 5}, 0.5f));
  EXPECT_FALSE(requests.IsPending(7));
  // The callback does not use up the result: it can still be taken here, once.
  ASSERT_TRUE(requests.TryTakeResult(7, path, found));
  EXPECT_TRUE(found);
  EXPECT_FALSE(requests.TryTakeResult(7, path, found)) << "taken once";

  requests.Request(8, {0, 0, 0}, {300, 0, 0});  // off the mesh
  requests.Poll();
  // The return value says that an answer exists, and found says whether there is a path. A goal at
  // x 300, far past the edge at 50, is answered with no path.
  ASSERT_TRUE(requests.TryTakeResult(8, path, found));
  EXPECT_FALSE(found);
  EXPECT_TRUE(path.empty());
}

}  // namespace
