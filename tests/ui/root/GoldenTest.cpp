// The pause menu and the HUD of a fight drawn on the OpenGL device and
// compared with their golden images.

#include <gtest/gtest.h>

#include <string>

#include "combat/melee/WeaponType.h"
#include "engine/Device.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIModule.h"
#include "net/schema/states/FirstPersonMoverState.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/robots/RobotNetwork.h"
#include "tests/ui/GoldenImage.h"
#include "tests/ui/root/GoldenUIRootFixture.h"
#include "ui/root/EscMenu.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "ui/widgets/UIFactory.h"

namespace {

using uitest::GoldenScreen;

class GoldenTest : public GoldenUIRootFixture {
 protected:
  void TearDown() override {
    UninstallUI();
    if (networked) network.Stop(engine);
    UIRootFixture::TearDown();
  }
  robotstest::RobotNetwork network;
  bool networked = false;
};

TEST_F(GoldenTest, PauseMenu) {
  InGame();
  root->EscMenu->Show();
  stepSeconds(1.0);  // the opening animation runs on unscaled time
  GoldenScreen::Expect(*module, "pause-menu");
}

TEST_F(GoldenTest, HudOfAFight) {
  InGame();
  ASSERT_TRUE(network.Start(engine));
  networked = true;
  auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  auto* player = engine::GameObject::Create("Player")->AddComponent<FirstPersonMover>();
  network.Attach(player);
  player->GetState()->SetEquippedWeaponType(static_cast<int>(WeaponType::Bow));
  tracker->SetPlayer(player);
  engine::GameObject* camera = engine::GameObject::Create("Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  auto* hud = root->InstantiatedUIObject->GetComponent<engine::RectTransform>();
  const char* names[] = {"Rival", "Ally", "Boss"};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* robot = engine::GameObject::Create(names[i]);
    robot->transform()->SetPosition({static_cast<float>(i - 1) * 4.0f, 1.0f, 12.0f + static_cast<float>(i) * 3.0f});
    engine::RectTransform* tag = UIFactory::Rect("NameTag", hud);
    tag->SetAnchorMin({0, 0});
    tag->SetAnchorMax({0, 0});
    tag->SetSizeDelta({200, 40});
    UIFactory::Label("Name", tag, names[i]);
    tag->gameObject()->AddComponent<FollowWorldTransform>()->SetTargetTransform(robot->transform());
  }
  root->SetPlayerHUDVisible(true);
  step(3);
  GoldenScreen::Expect(*module, "hud");
}

}  // namespace

namespace {

// The title as a new player first sees it, offline: the root buttons, the
// logo, the language flag and the Multiplayer button's not-signed-in bubble.
TEST_F(GoldenTest, TitleScreen) {
  root->TitleScreenUI->Show();
  stepSeconds(1.0);
  GoldenScreen::Expect(*module, "title-screen");
}

TEST_F(GoldenTest, AFrameNoCameraDrawsIsClearedToBlack) {
  // A white frame first, then the camera goes: the next frame must not keep the white.
  engine::GameObject* object = engine::GameObject::Create("Camera");
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color::white());
  module->RenderFrame();
  engine::DestroyImmediate(object);
  module->RenderFrame();
  engine::Texture2D frame(GoldenScreen::Width, GoldenScreen::Height);
  frame.ReadPixels(nullptr, 0, 0, GoldenScreen::Width, GoldenScreen::Height);
  const auto corner = frame.GetPixels32()[0];
  EXPECT_EQ(corner[0] + corner[1] + corner[2], 0) << "left as " << int(corner[0]) << ", " << int(corner[1]);
}

}  // namespace
