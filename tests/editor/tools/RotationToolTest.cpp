// The rotation wheels: the wrapped turn between frames, the selection turned
// about the pressed wheel's axis around its pivot, objects that may not turn
// carried around it unturned, and a selection change ending the turn.

#include "editor/tools/RotationTool.h"

#include <cmath>

#include "tests/editor/tools/ToolsFixture.h"

namespace {

using engine::Vector3;

TEST(RotationToolWrap, TurnsTakeTheShortWayRound) {
  const struct {
    float from, to, turn;
  } cases[] = {{175.0f, -175.0f, 10.0f}, {179.0f, -179.0f, 2.0f}, {-179.0f, 179.0f, -2.0f},
               {10.0f, 30.0f, 20.0f},    {0.0f, 180.0f, 180.0f},  {0.0f, 0.0f, 0.0f}};
  for (const auto& c : cases)
    EXPECT_NEAR(RotationTool::WrapDelta(c.to - c.from), c.turn, 1e-4f) << c.from << " to " << c.to;
}

class RotationToolTest : public ToolsFixture {
 protected:
  RotationTool* Rotate() const { return dynamic_cast<RotationTool*>(tools->GetRotationTool()); }
  RotationAxisWheel* Wheel(const char* name) const {
    for (const auto& wheel : Rotate()->RotationWheels)
      if (wheel && wheel->gameObject()->name() == name) return wheel.get();
    return nullptr;
  }
  // The screen point at the angle around a level point on the floor, as the camera above shows it.
  Vector3 AroundOnFloor(const Vector3& center, float degrees, float radius) const {
    const float r = degrees * engine::Mathf::Deg2Rad;
    return camera->WorldToScreenPoint(center + Vector3(std::cos(r), 0.0f, std::sin(r)) * radius);
  }
  // Presses the Y wheel on its rim half way between the other wheels, which
  // cross it at its right and forward.
  void PressYWheel() {
    RotationAxisWheel* wheel = Wheel("WheelY");
    const Vector3 across = (wheel->transform()->right() + wheel->transform()->forward()).normalized();
    PointAtGizmo(wheel->transform()->position() + across * 1.1f);
    Frame();
    Button(true);
    Frame();
  }
};

TEST_F(RotationToolTest, TwoObjectsOrbitTheirPivotAndTurnWhileAnUnturnableOneKeepsFacing) {
  ObjectPlacedInLevel* a = Place(editortests::kBox, {-2.0f, 0.0f, 0.0f});
  ObjectPlacedInLevel* b = Place(editortests::kBox, {2.0f, 0.0f, 0.0f});
  ObjectPlacedInLevel* kept = Place(editortests::kUnturnedBox, {0.0f, 0.0f, 2.0f});
  placement->Select(a);
  placement->Select(b);
  placement->Select(kept);
  UseTool(LevelEditorToolType::Rotate);
  ASSERT_TRUE(Rotate()->gameObject()->activeSelf()) << "Rotate keeps objects that forbid it selected";
  PressYWheel();
  ASSERT_TRUE(Rotate()->IsRotating());
  const Vector3 pivot = Rotate()->getAverageWorldPosition(placement->GetSelectedSceneObjects());
  const float start = Rotate()->getMouseRotation();
  // The pointer sweeps a quarter turn around the pivot, in steps.
  const Vector3 pressedWorld = pivot;  // the camera looks straight down at the pivot
  (void)pressedWorld;
  for (int step = 1; step <= 9; ++step) {
    PointAtScreen(AroundOnFloor(pivot, static_cast<float>(step) * 10.0f, 3.0f));
    Frame();
  }
  const float turned = RotationTool::WrapDelta(Rotate()->getMouseRotation() - start);
  Button(false);
  Frame();
  EXPECT_FALSE(Rotate()->IsRotating());
  const float yawA = a->transform()->eulerAngles().y;
  EXPECT_NEAR(RotationTool::WrapDelta(yawA - turned), 0.0f, 0.1f) << "a turned with the pointer";
  EXPECT_NEAR(RotationTool::WrapDelta(b->transform()->eulerAngles().y - turned), 0.0f, 0.1f);
  EXPECT_NEAR((a->transform()->position() - pivot).magnitude(), (Vector3(-2.0f, 0.5f, 0.0f) - pivot).magnitude(), 1e-3f)
      << "a orbits the pivot";
  EXPECT_GT((a->transform()->position() - Vector3(-2.0f, 0.5f, 0.0f)).magnitude(), 0.5f);
  EXPECT_NEAR(kept->transform()->eulerAngles().y, 0.0f, 1e-3f) << "the unturnable box keeps facing";
  EXPECT_GT((kept->transform()->position() - Vector3(0.0f, 0.5f, 2.0f)).magnitude(), 0.5f) << "but is carried";
}

TEST_F(RotationToolTest, ASelectionChangeEndsTheTurn) {
  ObjectPlacedInLevel* a = Place(editortests::kBox, Vector3::zero());
  ObjectPlacedInLevel* b = Place(editortests::kBox, {4.0f, 0.0f, 0.0f});
  placement->Select(a);
  UseTool(LevelEditorToolType::Rotate);
  PressYWheel();
  ASSERT_TRUE(Rotate()->IsRotating());
  placement->Select(b);
  EXPECT_FALSE(Rotate()->IsRotating());
}

}  // namespace
