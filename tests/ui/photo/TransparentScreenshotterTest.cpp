// Hiding an object from the transparent shot cameras: the object under the
// mouse is climbed up to the child of the world root, it and everything
// active beneath it leave the shot cameras' layers, and leaving photo mode
// gives every one of them its own layer back; a ray that hits nothing
// changes nothing.
#include "ui/photo/TransparentShots.h"

#include <gtest/gtest.h>

#include "core/WorldRoot.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"

using engine::Vector3;

namespace {

class TransparentScreenshotterTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::Input::Reset();
    engine::Input::SetBackend(&script);
    world = engine::GameObject::Create("World")->AddComponent<WorldRoot>();
    engine::GameObject* eye = engine::GameObject::Create("MainCamera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition(Vector3(0, 1, -6));
    main = eye->AddComponent<engine::Camera>();
    shots = engine::GameObject::Create("Shots")->AddComponent<TransparentScreenshotter>();
    shots->MatchCamera(main);
    // A crate in the level: a body on the level's layer and a lid with the collider.
    crate = engine::GameObject::Create("Crate", world->transform());
    crate->SetLayer(environment);
    crate->transform()->SetPosition(Vector3(0, 1, 0));
    lid = engine::GameObject::Create("Lid", crate->transform());
    lid->SetLayer(environment);
    lid->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2, 2, 2));
    hidden = engine::GameObject::Create("Hidden", crate->transform());
    hidden->SetActive(false);
    // The mouse in the middle of the camera's picture, over the crate.
    MouseAt(static_cast<float>(main->pixelWidth()) * 0.5f, static_cast<float>(main->pixelHeight()) * 0.5f);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::Input::SetBackend(nullptr);
    engine::Input::Reset();
  }
  void MouseAt(float x, float y) {
    engine::InputEvent e;
    e.type = engine::InputEventType::MouseMove;
    e.x = x;
    e.y = y;
    script.PushNext(e);
    _clock += 1.0 / 60.0;
    engine::Input::BeginFrame(_clock);
    step();
  }

  const int environment = engine::LayerMask::NameToLayer("Environment");
  engine::ScriptedInputBackend script;
  WorldRoot* world = nullptr;
  engine::Camera* main = nullptr;
  TransparentScreenshotter* shots = nullptr;
  engine::GameObject* crate = nullptr;
  engine::GameObject* lid = nullptr;
  engine::GameObject* hidden = nullptr;
  double _clock = 0;
};

TEST_F(TransparentScreenshotterTest, AChildOfACrateHidesTheWholeCrateUntilPhotoModeEnds) {
  engine::LogCapture log(true);
  shots->HideTargetFromCamera();
  EXPECT_TRUE(log.Contains("Found world root!"));
  EXPECT_TRUE(log.Contains("You selected: Crate"));
  EXPECT_EQ(crate->layer(), TransparentScreenshotter::HiddenLayer);
  EXPECT_EQ(lid->layer(), TransparentScreenshotter::HiddenLayer);
  EXPECT_EQ(hidden->layer(), 0) << "only active objects are hidden";
  EXPECT_EQ(shots->HiddenCount(), 2u);
  const int shotMask = shots->_whiteCamera->cullingMask() | shots->_blackCamera->cullingMask();
  EXPECT_EQ(shotMask & (1 << TransparentScreenshotter::HiddenLayer), 0) << "outside the shot cameras' layers";

  shots->FinishedWithPhotoMode();
  EXPECT_EQ(crate->layer(), environment) << "its own layer back, not the default one";
  EXPECT_EQ(lid->layer(), environment);
  EXPECT_EQ(shots->HiddenCount(), 0u);
  EXPECT_EQ(main->cullingMask(), -1) << "the camera draws everything again, as before";
}

TEST_F(TransparentScreenshotterTest, ARayThatHitsNothingChangesNothing) {
  MouseAt(2, 2);  // the bottom left corner looks past the crate
  shots->HideTargetFromCamera();
  EXPECT_EQ(shots->HiddenCount(), 0u);
  EXPECT_EQ(crate->layer(), environment);
}

}  // namespace
