// The emote wheel as a player sees it while he holds the emote key in a
// match, drawn on the OpenGL device over the game's interface and compared
// with its golden image: our eight default emotes round the ring, the
// cursor moved to the right and down, the arrow and the sector's highlight
// on the emote it points at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "modes/EmoteManager.h"
#include "modes/EmoteSelectionUI.h"
#include "net/schema/commands/FPMoveCommandInput.h"
#include "tests/ui/GoldenImage.h"
#include "tests/ui/root/GoldenUIRootFixture.h"

namespace {

using uitest::GoldenScreen;

class EmoteSelectionWheelLookTest : public GoldenUIRootFixture {
 protected:
  void TearDown() override {
    UninstallUI();
    UIRootFixture::TearDown();
  }
};

TEST_F(EmoteSelectionWheelLookTest, TheHeldWheelShowsTheEmotesAndTheOnePointedAt) {
  if (IsSkipped()) return;
  InGame(GameMode::BattleRoyale);
  auto* emotes = engine::GameObject::Create("Emotes")->AddComponent<EmoteManager>();
  std::vector<std::string> errors;
  emotes->LoadTable(EmoteManager::DefaultPath, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  emotes->Initialize();
  EmoteSelectionUI* selector = root->EmoteSelectionUI.get();
  ASSERT_NE(selector, nullptr);
  selector->Initialize(nullptr, emotes, nullptr);
  step();  // the interface starts closed
  FPMoveCommandInput command{FPMoveCommandInput_Meta::Instance()};
  command.SetHorizontalCursorMovement(3.0f);
  command.SetVerticalCursorMovement(-2.0f);
  selector->OnLocalEmoteKeyHeld(command);
  step();
  ASSERT_TRUE(selector->IsActive());
  ASSERT_EQ(selector->Wheel->Icons().size(), 8u);
  ASSERT_NE(selector->Wheel->SelectedItem(), nullptr);
  GoldenScreen::Expect(*module, "emote-wheel", std::string(VORNAK_TEST_DATA_DIR) + "/golden");
}

}  // namespace
