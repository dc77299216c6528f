// The select band: which screen points it encloses, and a drag over the
// level that adds the visible objects inside to the selection and nothing
// else.

#include "editor/tools/SelectTool.h"

#include "tests/editor/tools/ToolsFixture.h"

namespace {

using engine::Vector3;

TEST(SelectToolBand, IncludesTheLowEdgesAndExcludesTheHighOnes) {
  const Vector3 start{100.0f, 200.0f, 0.0f};
  const Vector3 end{50.0f, 300.0f, 0.0f};  // dragged left and up
  const struct {
    Vector3 point;
    bool inside;
  } cases[] = {
      {{50.0f, 250.0f, 0.0f}, true},    // on the left edge: x = x0
      {{100.0f, 250.0f, 0.0f}, false},  // on the right edge: x0 + w
      {{75.0f, 200.0f, 0.0f}, true},    // on the bottom edge
      {{75.0f, 300.0f, 0.0f}, false},   // on the top edge
      {{75.0f, 250.0f, 0.0f}, true},   {{49.9f, 250.0f, 0.0f}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SelectTool::Encloses(start, end, c.point), c.inside) << c.point.x << ", " << c.point.y;
  EXPECT_FALSE(SelectTool::Encloses(start, start, start)) << "a click encloses nothing";
}

class SelectToolTest : public ToolsFixture {
 protected:
  SelectTool* Band() const { return dynamic_cast<SelectTool*>(tools->GetSelectTool()); }
};

TEST_F(SelectToolTest, ADragAddsTheVisibleObjectsInsideAndKeepsTheSelection) {
  ObjectPlacedInLevel* kept = Place(editortests::kBox, {-6.0f, 0.0f, 0.0f});
  ObjectPlacedInLevel* a = Place(editortests::kBox, {0.0f, 0.0f, 0.0f});
  ObjectPlacedInLevel* b = Place(editortests::kBox, {2.0f, 0.0f, 1.0f});
  ObjectPlacedInLevel* hidden = Place(editortests::kBox, {1.0f, 0.0f, -1.0f});
  ObjectPlacedInLevel* outside = Place(editortests::kBox, {6.0f, 0.0f, 0.0f});
  hidden->gameObject()->SetActive(false);
  placement->Select(kept);
  UseTool(LevelEditorToolType::Select);
  ASSERT_NE(Band(), nullptr);
  EXPECT_TRUE(Band()->gameObject()->activeSelf()) << "the band needs no selection";
  // Left Shift keeps the press on the floor from clearing the selection;
  // the band itself only adds.
  Key(engine::KeyCode::LeftShift, true);
  PointAt({-1.0f, 0.0f, -2.0f});
  Frame();
  Button(true);
  Frame();
  EXPECT_TRUE(Band()->IsDrawing());
  PointAt({3.0f, 0.0f, 2.0f});
  Frame();
  Button(false);
  Key(engine::KeyCode::LeftShift, false);
  Frame();
  EXPECT_FALSE(Band()->IsDrawing());
  EXPECT_EQ(Selection(), (std::vector<ObjectPlacedInLevel*>{kept, a, b}));
  (void)outside;
}

TEST_F(SelectToolTest, ADragStartedOnAGizmoDrawsNoBand) {
  UseTool(LevelEditorToolType::Select);
  // The view cube's first spoke is under the pointer.
  LevelEditorGizmo* cube = tools->GetSceneViewRotator();
  ASSERT_NE(cube, nullptr);
  Frames(2);
  PointAtGizmo(cube->transform()->position() + Vector3::right() * cube->transform()->localScale().x * 0.6f);
  Frame();
  ASSERT_TRUE(tools->IsMouseOverAnyTool());
  Button(true);
  Frame();
  EXPECT_FALSE(Band()->IsDrawing());
  Button(false);
  Frame();
}

}  // namespace
