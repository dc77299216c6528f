#include <gtest/gtest.h>

#include <string>

#include "tests/ui/GoldenImage.h"
#include "tests/ui/root/GoldenUIRootFixture.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"

namespace {

using uitest::GoldenScreen;

// The multiplayer card screen as the player sees it: five cards, each with its
// picture and its whole name, the first one focused.
class ModeSelectScreenLookTest : public GoldenUIRootFixture {
 protected:
  void TearDown() override {
    if (!IsSkipped()) UninstallUI();
    UIRootFixture::TearDown();
  }
};

TEST_F(ModeSelectScreenLookTest, TheMultiplayerCardsShowTheirPicturesAndNames) {
  TitleScreenUI* title = root->TitleScreenUI.get();
  ASSERT_NE(title, nullptr);
  title->Show();
  title->OnMultiplayerButtonClicked();
  const GameModeSelectScreen* screen = title->MultiplayerModeSelectScreen.get();
  ASSERT_EQ(screen->Buttons().size(), 5u);
  stepSeconds(1.0);
  GoldenScreen::Expect(*module, "multiplayer-mode-cards", std::string(VORNAK_TEST_DATA_DIR) + "/golden");
}

}  // namespace
