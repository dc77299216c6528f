// Align, chain and distribute on boxes of the editor fixture: where the
// faces and centres end up, the quarter-turn snapping chain reads the camera
// with, and the orders chain and distribute keep.

#include "editor/tools/AlignTool.h"

#include <vector>

#include "engine/math/Bounds.h"
#include "tests/editor/tools/ToolsFixture.h"

namespace {

using engine::Vector3;

// Places rows of boxes whose faces and centres are easy to work out by hand, then measures them by
// their bounds.
class AlignToolTest : public ToolsFixture {
 protected:
  // 1 m boxes with their centres at these x, stretched in x by the widths.
  std::vector<ObjectPlacedInLevel*> Row(const std::vector<float>& xs, const std::vector<float>& widths = {}) {
    std::vector<ObjectPlacedInLevel*> row;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      ObjectPlacedInLevel* placed = Place(editortests::kBox, {xs[i], 0.0f, 0.0f});
      // The list of widths may be shorter than the list of places; boxes without an entry stay 1 m
      // wide.
      if (i < widths.size()) placed->transform()->SetLocalScale({widths[i], 1.0f, 1.0f});
      row.push_back(placed);
    }
    return row;
  }
  static float CenterX(const ObjectPlacedInLevel* placed) { return placed->GetCenterOfBoundsPosition().x; }
};

// A tie at the middle of a quarter goes down, so 45 gives 0 and 135 gives 90. 359 gives 360 and is
// not wrapped to 0, so chaining has to treat a full turn like no turn.
TEST(ChainSnap, AnglesSnapToTheNearerEndOfTheirQuarter) {
  const struct {
    float angle, snapped;
  } cases[] = {{0.0f, 0.0f},   {1.0f, 0.0f},    {44.0f, 0.0f},    {45.0f, 0.0f},    {45.5f, 90.0f},
               {46.0f, 90.0f}, {135.0f, 90.0f}, {135.5f, 180.0f}, {359.0f, 360.0f}, {270.0f, 270.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(AlignTool::Chain::snapToClosest90Angle(c.angle), c.snapped) << c.angle;
}

TEST_F(AlignToolTest, AlignRightPutsTheRightFacesOnTheFurthestOnesPlane) {
  const std::vector<ObjectPlacedInLevel*> row = Row({0.0f, 4.0f, 8.0f}, {1.0f, 2.0f, 4.0f});
  row[1]->transform()->SetPosition(row[1]->transform()->position() + Vector3(0.0f, 0.0f, 2.0f));
  AlignTool::Align::ToDirection(Vector3::right(), row);
  // The right faces start at 0.5, 5 and 10, being centre plus half the width. All move to the
  // furthest, 10, which puts the centres at 9.5, 9 and 8.
  for (const ObjectPlacedInLevel* placed : row) EXPECT_NEAR(placed->CalculateGlobalBounds().max().x, 10.0f, 1e-4f);
  EXPECT_NEAR(row[1]->transform()->position().z, 2.0f, 1e-5f) << "moved only along the direction";
  // A single object has nothing to align to and stays where it is.
  const std::vector<ObjectPlacedInLevel*> one = Row({-5.0f});
  AlignTool::Align::ToDirection(Vector3::right(), one);
  EXPECT_NEAR(CenterX(one[0]), -5.0f, 1e-5f);
}

TEST_F(AlignToolTest, AlignToCentreMovesOnlyAlongTheDirection) {
  const std::vector<ObjectPlacedInLevel*> row = Row({0.0f, 3.0f, 9.0f});
  row[2]->transform()->SetPosition(row[2]->transform()->position() + Vector3(0.0f, 0.0f, 5.0f));
  AlignTool::Align::ToCenter(Vector3::forward(), row);
  // The target is the mean of the centres, (0 + 0 + 5) / 3, and not the middle of the whole
  // extent, which would be 2.5.
  for (const ObjectPlacedInLevel* placed : row) EXPECT_NEAR(placed->GetCenterOfBoundsPosition().z, 5.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(CenterX(row[0]), 0.0f, 1e-5f);
  EXPECT_NEAR(CenterX(row[2]), 9.0f, 1e-5f);
}

// The outer two stay and the inner ones move to equal steps between them. In the first case 12 m
// over four gaps makes a step of 3; with just two objects there is nothing in between to move.
TEST_F(AlignToolTest, DistributeSpacesTheInnerObjectsEvenlyBetweenTheOuterOnes) {
  const struct {
    std::vector<float> xs;
    std::vector<float> expected;
  } cases[] = {{{0.0f, 5.0f, 6.0f, 10.0f, 12.0f}, {0.0f, 3.0f, 6.0f, 9.0f, 12.0f}},
               {{0.0f, 1.0f, 2.0f, 9.0f}, {0.0f, 3.0f, 6.0f, 9.0f}},
               {{0.0f, 9.0f}, {0.0f, 9.0f}}};
  float z = 0.0f;
  for (const auto& c : cases) {
    std::vector<ObjectPlacedInLevel*> row = Row(c.xs);
    for (ObjectPlacedInLevel* placed : row)
      placed->transform()->SetPosition(placed->transform()->position() + Vector3(0, 0, z));
    // Earlier rows stay in the level, so the next one goes 5 m further along z.
    z += 5.0f;
    AlignTool::Distribute::ToDirection(Vector3::right(), row);
    for (std::size_t i = 0; i < row.size(); ++i) EXPECT_NEAR(CenterX(row[i]), c.expected[i], 1e-4f) << i;
  }
  // All centres equal along the direction: nothing changes.
  const std::vector<ObjectPlacedInLevel*> stack = Row({20.0f, 20.0f, 20.0f});
  // The distance between the outer centres is 0 here, so the step is 0 too.
  AlignTool::Distribute::ToDirection(Vector3::right(), stack);
  for (const ObjectPlacedInLevel* placed : stack) EXPECT_NEAR(CenterX(placed), 20.0f, 1e-5f);
}

TEST_F(AlignToolTest, ChainTopOfLevelObjectsStacksThemBelowTheOneWithTheLargestX) {
  // Yaw 350 snaps to a full turn, which orders as yaw 0: by x, not by z.
  float height = 0.0f;
  for (const float yaw : {0.0f, 350.0f}) {
    // ChainObjects takes just a direction and works on the selection, so the boxes of the previous
    // round must be out of it.
    placement->DeselectEverything();
    Look({0.0f, yaw, 0.0f});
    const std::vector<ObjectPlacedInLevel*> row = Row({0.0f, 6.0f, 3.0f});
    // The largest z belongs to the box with the smallest x, so taking the root by largest z would
    // choose row[0] instead of row[1].
    const float zs[] = {5.0f, 0.0f, 2.0f};
    for (std::size_t i = 0; i < row.size(); ++i) {
      row[i]->transform()->SetPosition({CenterX(row[i]), height + 0.5f, zs[i]});
      placement->Select(row[i]);
    }
    AlignTool::Chain::ChainObjects(AlignTool::ChainDirection::Top);
    EXPECT_NEAR(row[1]->GetCenterOfBoundsPosition().y, height + 0.5f, 1e-4f) << "the root stays, yaw " << yaw;
    // The 1 m boxes hang face to face below the root, in falling order of x: x 3 comes one metre
    // down and x 0 two metres down.
    EXPECT_NEAR(row[2]->GetCenterOfBoundsPosition().y, height - 0.5f, 1e-4f) << yaw;
    EXPECT_NEAR(row[0]->GetCenterOfBoundsPosition().y, height - 1.5f, 1e-4f) << yaw;
    EXPECT_NEAR(CenterX(row[0]), 0.0f, 1e-5f) << "only the chain's axis changes";
    // Lifts the next round well clear of the stack just built.
    height += 20.0f;
  }
}

// Both directions must give the same result at both yaws, looking straight down.
TEST_F(AlignToolTest, ChainRightAndCenterHorizontalPackTheSameWayAndYaw350CountsAsZero) {
  for (const AlignTool::ChainDirection direction :
       {AlignTool::ChainDirection::Right, AlignTool::ChainDirection::CenterHorizontal}) {
    for (const float yaw : {0.0f, 350.0f}) {
      placement->DeselectEverything();
      Look({90.0f, yaw, 0.0f});
      const std::vector<ObjectPlacedInLevel*> row = Row({0.0f, 7.0f, 3.0f}, {1.0f, 2.0f, 1.0f});
      for (ObjectPlacedInLevel* placed : row) {
        placed->transform()->SetPosition(placed->transform()->position() + Vector3(0.0f, 0.0f, yaw + 10.0f));
        placement->Select(placed);
      }
      AlignTool::Chain::ChainObjects(direction);
      EXPECT_NEAR(CenterX(row[1]), 7.0f, 1e-4f) << "the rightmost stays";
      // The root at 7 is 2 m wide, so its left face is at 6. The next 1 m box gets its centre at
      // 5.5 and its left face at 5, which puts the last one at 4.5.
      EXPECT_NEAR(CenterX(row[2]), 5.5f, 1e-4f) << "packed to its left";
      EXPECT_NEAR(CenterX(row[0]), 4.5f, 1e-4f);
    }
  }
}

}  // namespace
