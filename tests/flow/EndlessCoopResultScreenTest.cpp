// The co-op run's result screen: its rematch count, once per sending
// connection per show, and the button text it gives.
#include "flow/EndlessCoopResultScreen.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerPlayerInfoManager.h"

namespace {

// Works on a real screen and a real event manager. Tests raise the rematch event by hand and read
// the result from the button's label.
class EndlessCoopResultScreenTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    // Three registered players give the "/3" in the expected button texts. Each gets its own ID.
    for (PlayerInfoState* player : {&a, &b, &c}) {
      player->SetPlayFabID(player == &a ? "A" : player == &b ? "B" : "C");
      MultiplayerPlayerInfoManager::AddPlayerInfoState(player);
    }
    screen = EndlessCoopResultScreen::Create(engine::RectTransform::Create("Canvas"));
  }
  void TearDown() override {
    // The static player list was handed pointers to this fixture's own members, so it is emptied
    // before they are destroyed.
    MultiplayerPlayerInfoManager::Clear();
    EngineFixture::TearDown();
  }
  // Plays the part of a rematch request arriving from the given connection; no network runs here.
  void PlayAgainFrom(std::uint32_t connection) {
    events->Dispatch<std::uint32_t>(GlobalEvents::MultiplayerClientWantsToPlayAgain, connection);
  }
  std::string ButtonText() const { return screen->NextHumanLabel->text(); }

  GlobalEventManager* events = nullptr;
  PlayerInfoState a{PlayerInfoState_Meta::Instance()}, b{PlayerInfoState_Meta::Instance()},
      c{PlayerInfoState_Meta::Instance()};
  EndlessCoopResultScreen* screen = nullptr;
};

TEST_F(EndlessCoopResultScreenTest, EachConnectionCountsOncePerShowSoTheCountNeverPassesThePlayers) {
  PlayAgainFrom(4);  // not showing: ignored
  screen->Show();
  EXPECT_EQ(ButtonText(), "Play again!");
  PlayAgainFrom(0);  // our own click, back from the network
  EXPECT_EQ(ButtonText(), "Play again! (1/3)");
  PlayAgainFrom(4);
  // Connections 4 and 0 both repeat themselves here, so four requests from two senders still read
  // 2 of 3.
  PlayAgainFrom(4);
  PlayAgainFrom(0);
  EXPECT_EQ(ButtonText(), "Play again! (2/3)");
  EXPECT_EQ(screen->GetNumPlayersWantingRematch(), 2);

  // A new show starts the count again, the same senders included.
  screen->Hide();
  screen->Show();
  EXPECT_EQ(ButtonText(), "Play again!");
  PlayAgainFrom(4);
  EXPECT_EQ(ButtonText(), "Play again! (1/3)");
}

TEST_F(EndlessCoopResultScreenTest, TheButtonsActOnlyWhileShowingAndPlayAgainWaitsForTheOthers) {
  // A click before the first Show must not use the button up.
  screen->OnNextHumanClicked();
  EXPECT_TRUE(screen->NextHumanButton->interactable());
  screen->Show();
  // This click counts: it disables the button, but the screen stays up.
  screen->OnNextHumanClicked();
  EXPECT_FALSE(screen->NextHumanButton->interactable());
  EXPECT_TRUE(screen->IsShowing());
  screen->Hide();
  screen->Show();
  // Showing again undoes the disabling left by the earlier click.
  EXPECT_TRUE(screen->NextHumanButton->interactable());
}

}  // namespace
