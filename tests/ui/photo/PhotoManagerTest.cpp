#include "ui/photo/PhotoManager.h"

#include <gtest/gtest.h>

#include "combat/abilities/EnergyUI.h"
#include "core/GlobalEvents.h"
#include "engine/render/Texture2D.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "story/chapters/MoveLocalToZero.h"
#include "story/cutscenes/CutSceneManager.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/photo/PhotoModeControlsDisplay.h"
#include "ui/photo/TransparentShots.h"
#include "ui/root/EscMenu.h"

namespace {

class PhotoTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    InGame(GameMode::Story);
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    player = engine::GameObject::Create("Player")->AddComponent<Character>();
    tracker->SetPlayer(player);
    Frame();
  }
  void PressBackQuote() { Press(engine::KeyCode::BackQuote); }
  CharacterTracker* tracker = nullptr;
  Character* player = nullptr;
};

TEST_F(PhotoTest, TheToggleKeyPressedTwiceQuicklyTogglesOnce) {
  PressBackQuote();
  EXPECT_TRUE(PhotoManager::IsInPhotoMode());
  EXPECT_TRUE(time->IsGamePaused());
  PressBackQuote();  // two frames later: well under 0.2 s
  EXPECT_TRUE(PhotoManager::IsInPhotoMode());
  stepSeconds(0.25);
  PressBackQuote();
  EXPECT_FALSE(PhotoManager::IsInPhotoMode());
  EXPECT_FALSE(time->IsGamePaused());
}

TEST_F(PhotoTest, PausingJustAfterEnteringLeavesPhotoModeFirst) {
  photo->TriggerPhotoModeOnOff(false, false);
  ASSERT_TRUE(PhotoManager::IsInPhotoMode());
  stepSeconds(0.1);
  root->CloseCurrentMenu(false, true);
  EXPECT_FALSE(PhotoManager::IsInPhotoMode()) << "leaving is forced, not held back by the 0.2 s";
  EXPECT_TRUE(root->EscMenu->gameObject()->activeSelf());
  EXPECT_TRUE(time->IsGamePaused()) << "paused by the menu now";
}

TEST_F(PhotoTest, AnArmedKillOpensPhotoModeAndACutsceneClosesIt) {
  Press(engine::KeyCode::L);
  EXPECT_TRUE(photo->IsWaitingForKill());
  events->Dispatch<Character*>(GlobalEvents::CharacterKilled, player);
  EXPECT_TRUE(PhotoManager::IsInPhotoMode());
  EXPECT_FALSE(photo->IsWaitingForKill());
  CutSceneManager::SetIsInCutscene(true);
  EXPECT_FALSE(PhotoManager::IsInPhotoMode());
  CutSceneManager::SetIsInCutscene(false);
}

TEST_F(PhotoTest, MultiplayerRefusesPhotoModeWithAMessage) {
  InGame(GameMode::MultiplayerDuel);
  PressBackQuote();
  EXPECT_FALSE(PhotoManager::IsInPhotoMode());
  EXPECT_EQ(root->EnergyUI->ErrorText(), "Photo Mode not enabled!");
}

TEST_F(PhotoTest, AMarkedObjectHiddenBeforeStaysHiddenAfter) {
  auto* shown = engine::GameObject::Create("Shown")->AddComponent<HideInPhotoMode>();
  auto* hidden = engine::GameObject::Create("Hidden")->AddComponent<HideInPhotoMode>();
  Frame();
  hidden->gameObject()->SetActive(false);
  photo->TriggerPhotoModeOnOff(false, true);
  EXPECT_FALSE(shown->gameObject()->activeSelf());
  photo->TriggerPhotoModeOnOff(false, true);
  EXPECT_TRUE(shown->gameObject()->activeSelf());
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
}

TEST(TransparentImage, BlackAndWhiteRendersGiveTheAlpha) {
  engine::Texture2D black(2, 1), white(2, 1), out(2, 1);
  black.SetPixel32(0, 0, engine::Color32(128, 0, 0, 255));  // half-covered red
  white.SetPixel32(0, 0, engine::Color32(255, 127, 127, 255));
  black.SetPixel32(1, 0, engine::Color32(0, 0, 0, 255));  // background
  white.SetPixel32(1, 0, engine::Color32(255, 255, 255, 255));
  TransparentImage::Compose(black, white, out);
  EXPECT_NEAR(out.GetPixel32(0, 0).a, 128, 2);
  EXPECT_NEAR(out.GetPixel32(0, 0).r, 255, 2);
  EXPECT_EQ(out.GetPixel32(1, 0).a, 0);
}

TEST(MoveLocalToZero, TurnsTheShortWayRound) {
  EXPECT_FLOAT_EQ(MoveLocalToZero::ShortestTurnToZero(270.0f), 90.0f);
  EXPECT_FLOAT_EQ(MoveLocalToZero::ShortestTurnToZero(90.0f), -90.0f);
  EXPECT_FLOAT_EQ(MoveLocalToZero::ShortestTurnToZero(180.0f), 180.0f);
}

TEST_F(PhotoTest, TheKeyHelpListsThePhotoKeysAndCShowsAndHidesIt) {
  PhotoModeControlsDisplay* help = root->PhotoModeControlsDisplay.get();
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(help->gameObject()->activeSelf()) << "hidden until asked for";
  // Every key the photo mode and its flying camera react to has a row; the
  // transparent shots' keys only where those shots are on.
  const auto listed = [](bool withShots) {
    std::string keys;
    for (const PhotoModeControlsDisplay::KeyRow& row : PhotoModeControlsDisplay::KeyRows(withShots))
      keys += std::string(row.Key) + "|";
    return keys;
  };
  for (const char* key : {"W A S D", "Space / Left Ctrl", "Left Shift", "Q / E", "Mouse wheel", "C|", "`|"})
    EXPECT_NE(listed(false).find(key), std::string::npos) << key;
  EXPECT_EQ(listed(false).find("X|"), std::string::npos);
  EXPECT_NE(listed(true).find("X|T|"), std::string::npos);
  const engine::Transform* row = help->transform()->Find("Panel/Rows/Action0");
  ASSERT_NE(row, nullptr);
  const engine::Text* firstAction = row->GetComponent<engine::Text>();
  ASSERT_NE(firstAction, nullptr);
  EXPECT_EQ(firstAction->text(), "Fly around");

  PressBackQuote();
  ASSERT_TRUE(PhotoManager::IsInPhotoMode());
  EXPECT_TRUE(help->gameObject()->activeSelf()) << "photo mode opens with its keys shown";
  Press(engine::KeyCode::C);
  EXPECT_FALSE(help->gameObject()->activeSelf());
  Press(engine::KeyCode::C);
  EXPECT_TRUE(help->gameObject()->activeSelf());
}

}  // namespace
