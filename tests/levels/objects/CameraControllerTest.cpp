// The free-look camera: each held mouse button drives its mode by the mouse's
// offset from where it was pressed, frame after frame, until released.

#include "levels/objects/CameraController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"

namespace {

// Runs its frame when the test says.
class DrivenCamera : public CameraController {
 public:
  using CameraController::Update;
};

// Feeds the camera scripted mouse events and runs its update by hand, one frame at a time. Nothing
// moves unless Frame is called, so a test can count exactly how many updates have added to the
// position.
class CameraControllerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::Input::Reset();
    engine::Input::SetBackend(&script);
    camera = engine::GameObject::Create("Free camera")->AddComponent<DrivenCamera>();
  }
  void TearDown() override {
    // The objects go first, while the backend is still set. The backend is then detached, because
    // it points at a member of this fixture that is about to be destroyed.
    EngineFixture::TearDown();
    engine::Input::SetBackend(nullptr);
    engine::Input::Reset();
  }
  // Only queues the event; it takes effect in the next Frame. Several calls before one Frame
  // arrive together.
  void Mouse(engine::InputEventType type, float x, float y, int button = 0) {
    engine::InputEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.code = button;
    script.PushNext(event);
  }
  void Frame() {
    // Input comes before the update, so the camera sees this frame's events. The clock is advanced
    // by hand, a sixtieth of a second each time.
    engine::Input::BeginFrame(_time += 1.0 / 60);
    camera->Update();
  }

  engine::ScriptedInputBackend script;
  DrivenCamera* camera = nullptr;
  double _time = 0;
};

TEST_F(CameraControllerTest, PanningKeepsGoingByTheOffsetFromThePressPoint) {
  Mouse(engine::InputEventType::MouseMove, 100, 100);
  Mouse(engine::InputEventType::MouseButtonDown, 100, 100, 1);
  Frame();
  EXPECT_TRUE(camera->isPanning);
  EXPECT_FALSE(camera->isRotating);
  Mouse(engine::InputEventType::MouseMove, 110, 100);
  Frame();
  const float afterOne = camera->transform()->position().x;
  EXPECT_GT(afterOne, 0.0f);
  Frame();  // the mouse rests away from the press point: the camera keeps moving
  // The offset is still 10, so this frame adds the same distance again. Movement measured from the
  // previous mouse position would have added nothing.
  EXPECT_NEAR(camera->transform()->position().x, 2.0f * afterOne, 1e-4f);
  Mouse(engine::InputEventType::MouseButtonUp, 110, 100, 1);
  Frame();
  EXPECT_FALSE(camera->isPanning);
  Frame();
  // Neither the frame of the release nor the one after it moved the camera.
  EXPECT_NEAR(camera->transform()->position().x, 2.0f * afterOne, 1e-4f);
}

TEST_F(CameraControllerTest, ZoomingMovesAlongTheViewAndTurningTurnsAboutTheUpAxis) {
  Mouse(engine::InputEventType::MouseMove, 50, 50);
  Mouse(engine::InputEventType::MouseButtonDown, 50, 50, 2);
  Frame();
  Mouse(engine::InputEventType::MouseMove, 50, 60);
  Frame();
  EXPECT_GT(camera->transform()->position().z, 0.0f);
  EXPECT_NEAR(camera->transform()->position().x, 0.0f, 1e-5f);
  // Release and press fall into the same frame, and the new press point is (50, 60). The following
  // move changes x only, so it is a purely horizontal drag.
  Mouse(engine::InputEventType::MouseButtonUp, 50, 60, 2);
  Mouse(engine::InputEventType::MouseButtonDown, 50, 60, 0);
  Frame();
  EXPECT_TRUE(camera->isRotating);
  Mouse(engine::InputEventType::MouseMove, 60, 60);
  Frame();
  EXPECT_GT(camera->transform()->forward().x, 0.0f) << "a drag to the right turns right";
}

}  // namespace
