// The view cube: it keeps the world's axes, Space turns the camera to the
// nearest spoke view unless Control is held or hot keys are off, and a
// pressed spoke turns the camera to its own view.

#include "editor/tools/SceneViewRotator.h"

#include "editor/workspace/LevelEditorCameraController.h"
#include "input/InputManager.h"
#include "tests/editor/tools/ToolsFixture.h"

namespace {

using engine::KeyCode;
using engine::Vector3;

class SceneViewRotatorTest : public ToolsFixture {
 protected:
  SceneViewRotator* Cube() const { return dynamic_cast<SceneViewRotator*>(tools->GetSceneViewRotator()); }
  // Lets the camera's tween run out.
  void Settle() { Frames(40); }
};

TEST_F(SceneViewRotatorTest, StandsInTheCornerAlongTheWorldAxes) {
  Look({30.0f, 70.0f, 0.0f});
  Frames(2);
  ASSERT_NE(Cube(), nullptr);
  EXPECT_LT(engine::Quaternion::Angle(Cube()->transform()->rotation(), engine::Quaternion::identity()), 0.01f);
  const Vector3 screen = toolCamera->WorldToScreenPoint(Cube()->transform()->position());
  EXPECT_GT(screen.x, engine::Input::screenWidth() * 0.75f);
  EXPECT_GT(screen.y, engine::Input::screenHeight() * 0.75f);
}

TEST_F(SceneViewRotatorTest, SpaceTurnsToTheNearestSpokeViewButNotWithControl) {
  Look({80.0f, 100.0f, 0.0f});
  Frames(2);
  Chord({KeyCode::LeftControl, KeyCode::Space});
  Settle();
  EXPECT_NEAR(rig->transform()->eulerAngles().x, 80.0f, 0.01f) << "Control + Space does nothing";
  Chord({KeyCode::Space});
  Settle();
  const Vector3 angles = rig->transform()->eulerAngles();
  EXPECT_NEAR(angles.x, 90.0f, 0.05f);
  EXPECT_NEAR(angles.y, 90.0f, 0.05f) << "the top view closest to yaw 100";
}

TEST_F(SceneViewRotatorTest, APressedSpokeTurnsTheCameraToItsView) {
  Look({35.0f, 45.0f, 0.0f});
  Frames(2);
  SceneViewRotatorSpoke* side = nullptr;
  for (const auto& spoke : Cube()->Spokes)
    if (spoke->gameObject()->name() == "SpokeMinusZ") side = spoke.get();
  ASSERT_NE(side, nullptr);
  PointAtGizmo(side->transform()->position() +
               side->transform()->forward() * Cube()->transform()->localScale().x * 0.6f);
  Frame();
  ASSERT_TRUE(side->IsMouseOverTool());
  Button(true);
  Frame();
  Button(false);
  Settle();
  const Vector3 forward = rig->transform()->forward();
  EXPECT_NEAR(forward.z, 1.0f, 1e-3f) << "seen from minus z";
}

}  // namespace
