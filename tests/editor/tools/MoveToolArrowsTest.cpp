// The move arrows through the editor's rig: which arrows show, the plane a
// drag projects on, every selected object moved by the first one's offset,
// and what keeps or ends a drag.

#include "editor/tools/MoveToolArrows.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "engine/math/Mathf.h"
#include "tests/editor/tools/ToolsFixture.h"

namespace {

using engine::Vector3;

class MoveToolTest : public ToolsFixture {
 protected:
  MoveToolArrows* Move() const { return dynamic_cast<MoveToolArrows*>(tools->GetMoveTool()); }
  // Matches on the GameObject's name and skips empty slots. Null means that no arrow has the name;
  // callers dereference the result directly, so the names they pass must be the gizmo's own.
  MoveToolArrow* Arrow(const char* name) const {
    for (const auto& arrow : Move()->Arrows)
      if (arrow && arrow->gameObject()->name() == name) return arrow.get();
    return nullptr;
  }
  // Presses the arrow half way along its length.
  void PressArrow(const char* name) {
    MoveToolArrow* arrow = Arrow(name);
    PointAtGizmo(arrow->transform()->position() + arrow->GetPointingDirection() * 0.6f);
    // The pointer gets a frame on the arrow before the button goes down, so the press meets an
    // arrow already hovered. The button stays down on return: the drag runs on until the test
    // releases it or something else ends it.
    Frame();
    Button(true);
    Frame();
  }
};

TEST_F(MoveToolTest, RegistersAndShowsOnlyWithASelectionAndTheMoveTool) {
  ASSERT_NE(Move(), nullptr);
  ObjectPlacedInLevel* box = Place(editortests::kBox, Vector3::zero());
  Frames(2);
  EXPECT_FALSE(Move()->gameObject()->activeSelf()) << "no tool yet";
  UseTool(LevelEditorToolType::Move);
  EXPECT_FALSE(Move()->gameObject()->activeSelf()) << "nothing selected";
  placement->Select(box);
  Frames(2);
  EXPECT_TRUE(Move()->gameObject()->activeSelf());
  UseTool(LevelEditorToolType::Rotate);
  EXPECT_FALSE(Move()->gameObject()->activeSelf());
}

TEST_F(MoveToolTest, TheMoveKeyDeselectsAnObjectThatForbidsMovingAndTheScaleKeyKeepsIt) {
  ObjectPlacedInLevel* box = Place(editortests::kBox, Vector3::zero());
  ObjectPlacedInLevel* locked = Place(editortests::kLockedBox, {4.0f, 0.0f, 0.0f});
  placement->Select(box);
  placement->Select(locked);
  Chord({engine::KeyCode::Alpha4});
  EXPECT_EQ(Selection(), (std::vector<ObjectPlacedInLevel*>{box, locked}));
  Chord({engine::KeyCode::Alpha2});
  Frame();
  EXPECT_EQ(Selection(), std::vector<ObjectPlacedInLevel*>{box});
  EXPECT_TRUE(Move()->gameObject()->activeSelf());
  // The selection was checked for Move already; one added later is checked too.
  ObjectPlacedInLevel* second = Place(editortests::kLockedBox, {-4.0f, 0.0f, 0.0f});
  placement->Select(second);
  Frame();
  EXPECT_EQ(Selection(), std::vector<ObjectPlacedInLevel*>{box});
}

TEST_F(MoveToolTest, AClickThroughAColumnDeeperThanTheCastBufferPicksTheTopBox) {
  // More boxes under the pointer than the cast's first buffer holds.
  std::vector<ObjectPlacedInLevel*> column;
  // Box i spans y from -i to 1 - i, so the boxes stack without gaps: the first has its top at y =
  // 1, where the click aims, and the last reaches down to -149.
  for (int i = 0; i < 150; ++i) column.push_back(Place(editortests::kBox, {0.0f, -static_cast<float>(i), 0.0f}));
  ClickOn({0.0f, 1.0f, 0.0f});
  EXPECT_EQ(Selection(), std::vector<ObjectPlacedInLevel*>{column.front()});
}

TEST_F(MoveToolTest, AnArrowAlongTheViewAxisHidesAndADragPlaneFacesTheCameraBest) {
  ObjectPlacedInLevel* box = Place(editortests::kBox, Vector3::zero());
  placement->Select(box);
  UseTool(LevelEditorToolType::Move);
  Frames(2);
  EXPECT_FALSE(Arrow("ArrowY")->gameObject()->activeSelf()) << "looking straight down";
  EXPECT_TRUE(Arrow("ArrowX")->gameObject()->activeSelf());
  EXPECT_TRUE(Arrow("ArrowZ")->gameObject()->activeSelf());

  // A unit vector, 0.36 + 0.64 = 1, tilted off the vertical so that the Y arrow no longer lies
  // along the view.
  Look({0.0f, -0.6f, 0.8f}, Vector3::up());
  Frames(2);
  EXPECT_TRUE(Arrow("ArrowY")->gameObject()->activeSelf());
  PressArrow("ArrowX");
  ASSERT_TRUE(Move()->IsDragging());
  const engine::Plane plane = Move()->getPlaneForDirectionalDragging(*box);
  // A plane for dragging along X has to contain X, which leaves Y or Z as its normal. The view
  // direction meets Y with 0.6 and Z with 0.8, so the Z plane faces the camera better. Either sign
  // of the normal gives the same plane, hence the absolute value.
  EXPECT_NEAR(std::fabs(plane.normal().z), 1.0f, 1e-4f) << "the X arrow with forward (0, -0.6, 0.8)";
  Button(false);
  Frame();
  EXPECT_FALSE(Move()->IsDragging());
}

TEST_F(MoveToolTest, AllSelectedObjectsMoveByTheFirstOnesOffsetAlongTheArrow) {
  ObjectPlacedInLevel* a = Place(editortests::kBox, {0.0f, 0.0f, 0.0f});
  ObjectPlacedInLevel* b = Place(editortests::kBox, {0.0f, 0.0f, 3.0f});
  ObjectPlacedInLevel* c = Place(editortests::kBox, {-2.0f, 2.0f, -3.0f});
  for (ObjectPlacedInLevel* placed : {a, b, c}) placed->transform()->SetEulerAngles({0.0f, 0.0f, 0.0f});
  placement->Select(a);
  placement->Select(b);
  placement->Select(c);
  UseTool(LevelEditorToolType::Move);
  const Vector3 startA = a->GetGlobalMoveCenterPosition();
  const Vector3 startB = b->GetGlobalMoveCenterPosition();
  const Vector3 startC = c->GetGlobalMoveCenterPosition();
  int moves = 0;
  events->AddEventListener(GlobalEvents::LevelEditorItemMovedScaledOrRotated,
                           GlobalEventManager::Callback([&moves] { ++moves; }));
  PressArrow("ArrowX");
  ASSERT_TRUE(Move()->IsDragging());
  // The pointer travels 60 pixels right and 40 up: only x follows.
  const Vector3 pressed = engine::Input::mousePosition();
  PointAtScreen(pressed + Vector3(60.0f, 40.0f, 0.0f));
  Frames(2);
  const Vector3 movedA = a->GetGlobalMoveCenterPosition() - startA;
  EXPECT_GT(movedA.x, 0.5f);
  EXPECT_NEAR(movedA.y, 0.0f, 1e-4f);
  EXPECT_NEAR(movedA.z, 0.0f, 1e-4f);
  // The others are compared with the offset the first object really made, not with a fixed number:
  // standing at other depths and heights must not give them offsets of their own.
  EXPECT_NEAR((b->GetGlobalMoveCenterPosition() - startB - movedA).magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR((c->GetGlobalMoveCenterPosition() - startC - movedA).magnitude(), 0.0f, 1e-4f);
  // The first object's move centre sits under the pointer's x, as it did under the press.
  const Vector3 screen = camera->WorldToScreenPoint(a->GetGlobalMoveCenterPosition());
  const Vector3 screenStart = camera->WorldToScreenPoint(startA);
  // Pixels compare directly because the camera looks straight down: a move along X leaves the
  // depth unchanged, so 60 pixels of pointer travel are 60 pixels of object travel.
  EXPECT_NEAR(screen.x - screenStart.x, 60.0f, 0.5f);
  // Each of the two frames after the pointer moved reports. The listener was there before the
  // press, which may add to the count, so this is a lower bound.
  EXPECT_GE(moves, 2);
  Button(false);
  Frame();
}

TEST_F(MoveToolTest, ADragFrameWhoseRayMissesMovesNothingYetReportsTheFrame) {
  ObjectPlacedInLevel* box = Place(editortests::kBox, Vector3::zero());
  placement->Select(box);
  UseTool(LevelEditorToolType::Move);
  PressArrow("ArrowX");
  ASSERT_TRUE(Move()->IsDragging());
  // The camera sinks below the floor: the drag plane lies behind every ray.
  rig->transform()->SetPosition({0.0f, -100.0f, 0.0f});
  const Vector3 before = box->transform()->position();
  int moves = 0;
  events->AddEventListener(GlobalEvents::LevelEditorItemMovedScaledOrRotated,
                           GlobalEventManager::Callback([&moves] { ++moves; }));
  PointAtScreen(engine::Input::mousePosition() + Vector3(80.0f, 0.0f, 0.0f));
  Frames(3);
  EXPECT_EQ(box->transform()->position(), before);
  // One pointer event but three frames: the report comes once per frame of the drag, even when
  // pointer and object both stand still. The count can be exact because the listener was added
  // after the press.
  EXPECT_EQ(moves, 3);
}

TEST_F(MoveToolTest, ASelectionChangeKeepsTheDragAndADialogEndsIt) {
  ObjectPlacedInLevel* a = Place(editortests::kBox, {0.0f, 0.0f, 0.0f});
  ObjectPlacedInLevel* b = Place(editortests::kBox, {0.0f, 0.0f, 4.0f});
  placement->Select(a);
  UseTool(LevelEditorToolType::Move);
  PressArrow("ArrowX");
  ASSERT_TRUE(Move()->IsDragging());
  placement->Select(b);
  // Checked with no frame in between, so the selection change itself has to leave the drag alone.
  EXPECT_TRUE(Move()->IsDragging());
  ui->LevelEditorUI->DeleteConfirmationDialog->Show("Delete?", {});
  // Again no frame runs: showing the dialog must end the drag and hide the gizmo at once, with the
  // button still down.
  EXPECT_FALSE(Move()->IsDragging());
  EXPECT_FALSE(Move()->gameObject()->activeSelf());
  ui->LevelEditorUI->DeleteConfirmationDialog->Hide();
}

TEST_F(MoveToolTest, APointerOverTheArrowsKeepsClicksOffTheLevel) {
  ObjectPlacedInLevel* box = Place(editortests::kBox, Vector3::zero());
  placement->Select(box);
  UseTool(LevelEditorToolType::Move);
  MoveToolArrow* arrow = Arrow("ArrowZ");
  PointAtGizmo(arrow->transform()->position() + arrow->GetPointingDirection() * 0.6f);
  Frame();
  EXPECT_TRUE(tools->IsMouseOverAnyTool());
  EXPECT_TRUE(arrow->IsMouseOverArrow());
  EXPECT_EQ(Move()->GetNonSelectedMoveToolDirections().size(), 2u);
  // The lower left corner of the screen, away from the arrows and from the view cube at the upper
  // right.
  PointAtScreen({5.0f, 5.0f, 0.0f});
  Frame();
  EXPECT_FALSE(arrow->IsMouseOverArrow());
  EXPECT_FALSE(tools->IsMouseOverAnyTool());
}

}  // namespace
