// The client's matchmaking state follows its link to the match's server: a
// host waiting under the invite code with the co-op panel open gets the start
// button once its loopback client has connected to the server and the co-op
// manager is there, not before; the server's own side of the link changes
// nothing, and the network's shutdown ends the connected state. When the
// server goes, the client's pause menu closes and it is told the server is
// gone; a server's own shutdown tells nobody.
#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "modes/ArenaCoopManager.h"
#include "modes/MultiplayerCoopCustomGameSettingsPanel.h"
#include "net/schema/states/ArenaCoopManagerState.h"
#include "online/MultiplayerMatchEventRouter.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/ServerDisconnectedScreen.h"
#include "tests/online/LoopbackPeers.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/root/EscMenu.h"
#include "ui/title/MultiplayerInviteCodeUI.h"

namespace {

using State = MultiplayerMatchmakingManager::ConnectionState;

class MultiplayerMatchmakingConnectionTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    router = engine::GameObject::Create("MultiplayerMatchManager")->AddComponent<MultiplayerMatchEventRouter>();
    MultiplayerMatchmakingManager::_connectionState = State::Connecting;
    coop.state = &coopState;
    invite = root->MultiplayerInviteCodeUI.get();
    ASSERT_NE(invite, nullptr);
    panel = invite->CoopSettingsPanel.get();
    ASSERT_NE(panel, nullptr);
  }
  void TearDown() override {
    MultiplayerMatchmakingManager::_connectionState = State::None;
    ArenaCoopManager::SetInstance(nullptr);
    peers.Stop();
    UIRootFixture::TearDown();
  }
  bool StartShown() const { return panel->StartGameButton->gameObject()->activeSelf(); }
  bool DisconnectedShown() const { return root->ServerDisconnectedScreen->gameObject()->activeSelf(); }

  ArenaCoopManagerState coopState{ArenaCoopManagerState_Meta::Instance()};
  ArenaCoopManager coop;
  MultiplayerInviteCodeUI* invite = nullptr;
  MultiplayerCoopCustomGameSettingsPanel* panel = nullptr;
  onlinetest::LoopbackPeers peers{27641};
  MultiplayerMatchEventRouter* router = nullptr;
};

TEST_F(MultiplayerMatchmakingConnectionTest, TheHostsStartButtonComesOnceItsClientHasReachedTheServer) {
  InGame(GameMode::EndlessCoop);
  invite->ShowWithCode("AB12", true);
  ArenaCoopManager::SetInstance(&coop);
  Frame();
  EXPECT_FALSE(StartShown()) << "still matchmaking";

  engine::LogCapture log;
  ASSERT_TRUE(peers.Start(true));
  EXPECT_EQ(MultiplayerMatchmakingManager::_connectionState, State::Connected);
  EXPECT_TRUE(log.Contains("SuccessfulConnection: Direct"));
  Frame();
  EXPECT_TRUE(StartShown());
  EXPECT_FALSE(panel->ConnectingGraphic->activeSelf());

  peers.Stop();
  EXPECT_EQ(MultiplayerMatchmakingManager::_connectionState, State::None) << "the network shut down";
}

TEST_F(MultiplayerMatchmakingConnectionTest, AServersSideOfTheLinkLeavesTheMatchmakingStateAlone) {
  ASSERT_TRUE(peers.Start(true));
  ASSERT_FALSE(peers.server.connections().empty());
  MultiplayerMatchmakingManager::_connectionState = State::Connecting;
  {
    engine::net::NetSession::Scope scope(peers.server);
    MultiplayerMatchmakingManager::Connected(*peers.server.connections().front());
  }
  EXPECT_EQ(MultiplayerMatchmakingManager::_connectionState, State::Connecting);
}

TEST_F(MultiplayerMatchmakingConnectionTest, WhenTheServerGoesTheClientIsToldAndItsPauseMenuCloses) {
  InGame(GameMode::EndlessCoop);
  ASSERT_TRUE(peers.Start(true));
  root->EscMenu->Show();
  ASSERT_FALSE(DisconnectedShown());
  peers.server.Shutdown();
  EXPECT_FALSE(DisconnectedShown()) << "the server's own shutdown shows nothing";
  ASSERT_TRUE(peers.Pump([&] { return peers.client.connections().empty(); }));
  EXPECT_TRUE(DisconnectedShown());
  EXPECT_FALSE(root->EscMenu->gameObject()->activeSelf());
  EXPECT_TRUE(router->Match.HasClientDisconnected());

  // Shutting the client down afterwards tells it once only.
  root->ServerDisconnectedScreen->Hide();
  peers.client.Shutdown();
  EXPECT_FALSE(DisconnectedShown());
}

}  // namespace
