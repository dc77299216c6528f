// The scale box: a side handle moves its face to the pointer while the
// opposite face stays, the centre handle scales by one factor that never
// drops below 0.1, a multi-selection shows only the centre handle, and an
// object that forbids scaling is left alone.

#include "editor/tools/ScaleTool.h"

#include "engine/Resources.h"
#include "engine/animation/AnimationLibrary.h"
#include "tests/editor/tools/ToolsFixture.h"

namespace {

using engine::Vector3;

class ScaleToolTest : public ToolsFixture {
 protected:
  ScaleTool* Scale() const { return dynamic_cast<ScaleTool*>(tools->GetScaleTool()); }
  // The direction from the centre is the key: a unit axis picks a side handle, zero the centre
  // one. Null when no handle matches, so callers pass directions the tool is known to have.
  ScaleToolControlCube* Handle(const Vector3& direction) const {
    for (const auto& cube : Scale()->ControlCubes)
      if (cube && cube->GetDirectionFromCenter() == direction) return cube.get();
    return nullptr;
  }
  void PressHandle(const Vector3& direction) {
    PointAtGizmo(Handle(direction)->transform()->position());
    Frame();
    Button(true);
    Frame();
  }
};

TEST_F(ScaleToolTest, TheXHandleMovesThePlusXFaceToThePointerAndKeepsTheOther) {
  ObjectPlacedInLevel* box = Place(editortests::kBigBox, Vector3::zero());
  // Place lifts every object by 0.5, which suits boxes of 1 m. Put back on the origin, the 2 m box
  // spans -1 to 1 on each axis.
  box->transform()->SetPosition(Vector3::zero());
  placement->Select(box);
  UseTool(LevelEditorToolType::Scale);
  ASSERT_TRUE(Scale()->gameObject()->activeSelf());
  PressHandle(Vector3::right());
  ASSERT_TRUE(Scale()->IsScaling());
  PointAt({3.0f, 0.0f, 0.0f});
  Frames(2);
  Button(false);
  Frame();
  EXPECT_FALSE(Scale()->IsScaling());
  // The -X face stays at -1 and the +X face goes to 3, so the width grows from 2 to 4: a scale of
  // 2, with the centre moved to x = 1.
  EXPECT_NEAR(box->transform()->localScale().x, 2.0f, 1e-3f);
  EXPECT_NEAR(box->transform()->localScale().y, 1.0f, 1e-5f);
  const engine::Bounds bounds = box->CalculateGlobalBounds();
  EXPECT_NEAR(bounds.min().x, -1.0f, 1e-3f);
  EXPECT_NEAR(bounds.max().x, 3.0f, 1e-3f);
}

TEST_F(ScaleToolTest, TheCentreHandleScalesEveryObjectByOneFactorDownToATenthAndKeepsTheirBases) {
  ObjectPlacedInLevel* a = Place(editortests::kBox, {-3.0f, 0.0f, 0.0f});
  ObjectPlacedInLevel* b = Place(editortests::kBox, {3.0f, 0.0f, 0.0f});
  ObjectPlacedInLevel* kept = Place(editortests::kUnscaledBox, {0.0f, 0.0f, 3.0f});
  // A start scale other than 1 shows that the factor multiplies what each object had: 2 * 0.1 =
  // 0.2 here, while the first box goes from 1 to 0.1.
  b->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
  placement->Select(a);
  placement->Select(b);
  placement->Select(kept);
  UseTool(LevelEditorToolType::Scale);
  ASSERT_EQ(Selection().size(), 3u) << "Scale keeps objects that forbid it selected";
  Frames(2);
  int shown = 0;
  for (const auto& cube : Scale()->ControlCubes) shown += cube->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1) << "several objects: the centre handle only";
  EXPECT_TRUE(Handle(Vector3::zero())->gameObject()->activeSelf());
  const Vector3 baseA = a->GetGlobalMoveCenterPosition();
  const Vector3 baseB = b->GetGlobalMoveCenterPosition();
  PressHandle(Vector3::zero());
  ASSERT_TRUE(Scale()->IsScaling());
  // A pointer this far towards the lower left corner asks for less than the minimum, so the limit
  // of 0.1 decides the result.
  PointAtScreen({1.0f, 1.0f, 0.0f});
  Frames(2);
  EXPECT_NEAR(a->transform()->localScale().x, 0.1f, 1e-5f);
  EXPECT_NEAR(b->transform()->localScale().x, 0.2f, 1e-5f);
  EXPECT_NEAR((a->GetGlobalMoveCenterPosition() - baseA).magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR((b->GetGlobalMoveCenterPosition() - baseB).magnitude(), 0.0f, 1e-4f);
  EXPECT_EQ(kept->transform()->localScale(), Vector3::one());
  Button(false);
  Frame();
}

TEST_F(ScaleToolTest, TheCentreHandleNeverHidesAndASideHandleAlongTheViewDoes) {
  ObjectPlacedInLevel* box = Place(editortests::kBox, Vector3::zero());
  placement->Select(box);
  UseTool(LevelEditorToolType::Scale);
  Frames(2);
  EXPECT_TRUE(Handle(Vector3::zero())->gameObject()->activeSelf());
  EXPECT_FALSE(Handle(Vector3::up())->gameObject()->activeSelf()) << "straight down the view";
  EXPECT_TRUE(Handle(Vector3::right())->gameObject()->activeSelf());
}

TEST_F(ScaleToolTest, EveryReleaseWhileTheToolShowsDropsTheFilesNothingHolds) {
  ObjectPlacedInLevel* box = Place(editortests::kBox, Vector3::zero());
  placement->Select(box);
  UseTool(LevelEditorToolType::Scale);
  // Clears what was left unused before, so that the count at the end concerns the clip alone.
  engine::Resources::UnloadUnusedAssets();
  // A clip loaded and let go of, then a click and release on the empty floor.
  ASSERT_NE(engine::AnimationLibrary::LoadClip("AudienceFlyer_Idle"), nullptr);
  // Shift keeps the press on the floor from clearing the selection, which would hide the tool
  // before the release. No handle is under the pointer, so it is the release alone that drops the
  // clip, not the end of a scaling.
  ClickOn({6.0f, 0.0f, 6.0f}, {engine::KeyCode::LeftShift});
  EXPECT_FALSE(Scale()->IsScaling());
  EXPECT_EQ(engine::Resources::UnloadUnusedAssets(), 0u) << "the release dropped it already";
}

}  // namespace
