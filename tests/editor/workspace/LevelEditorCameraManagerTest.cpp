// The editor camera and the shipped arena: the stand between the camera and
// the arena hides while the camera looks across it, and shows again when the
// camera turns to look the other way; the sides' strips never hide.
#include <gtest/gtest.h>

#include "arena/ArenaScene.h"
#include "core/GlobalEventManager.h"
#include "editor/workspace/LevelEditorCameraController.h"
#include "editor/workspace/LevelEditorCameraManager.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "tests/TestPaths.h"

namespace {

class LevelEditorCameraManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::Paths::SetContentPath("");
  }
};

TEST_F(LevelEditorCameraManagerTest, TheStandBetweenTheCameraAndTheArenaHidesWhileTheCameraLooksAcrossIt) {
  auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<LevelEditorCameraManager>();
  cameras->CreateCamera();
  LevelEditorCameraController* rig = cameras->GetCameraController();
  ASSERT_NE(rig, nullptr);
  ArenaScene::BuildShipped();
  engine::GameObject* south = engine::GameObject::Find("StandSouth0");
  engine::GameObject* north = engine::GameObject::Find("StandBackWallNorth");
  engine::GameObject* east = engine::GameObject::Find("WallHighlightEast");
  ASSERT_TRUE(south && north && east);
  step(2);
  struct Case {
    float yaw;
    bool southShown, northShown;
  };
  // Yaw 0 looks north from the south side, 180 south from the north, 90 east.
  for (const Case& c : {Case{0.0f, false, true}, Case{180.0f, true, false}, Case{90.0f, true, true}}) {
    SCOPED_TRACE(c.yaw);
    rig->AnimateRotationTo({35.0f, c.yaw, 0.0f});
    stepSeconds(2.0);
    EXPECT_EQ(south->activeSelf(), c.southShown);
    EXPECT_EQ(north->activeSelf(), c.northShown);
    EXPECT_TRUE(east->activeSelf());
  }
}

}  // namespace
