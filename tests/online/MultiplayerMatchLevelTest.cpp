// The match's level over a loopback server and client: the server of a co-op
// game picks the waiting room, writes it into the match's level state and
// then makes the co-op manager; the client builds both, loads the level named
// there and follows each next level the server switches to.
//
#include <gtest/gtest.h>

#include <string>

#include "modes/ArenaCoopManager.h"
#include "online/MultiplayerLevelState.h"
#include "tests/online/MatchLevelFixture.h"

namespace {

using engine::net::NetSession;

class MultiplayerMatchLevelTest : public onlinetest::MatchLevelFixture {
 protected:
  MultiplayerMatchLevelTest() : MatchLevelFixture(27613) {}
};

TEST_F(MultiplayerMatchLevelTest, ACoopMatchOpensInTheWaitingRoomThenFollowsTheServersNextLevel) {
  MultiplayerMatchManager& match = router->Match;
  ASSERT_EQ(MultiplayerMatchManager::Instance(), &match);
  {
    NetSession::Scope scope(peers.client);
    match.OnMultiplayerGameServerStarted();
  }
  EXPECT_EQ(match.GetServerLevelState(), nullptr) << "a client picks no level";

  {
    NetSession::Scope scope(peers.server);
    match.OnMultiplayerGameServerStarted();
  }
  MultiplayerLevelState* onServer = match.GetServerLevelState();
  ASSERT_NE(onServer, nullptr);
  EXPECT_EQ(onServer->state()->CurrentLevelID(), "CoopWaitingRoom");
  EXPECT_EQ(ArenaCoopManager::Instance(), nullptr) << "the co-op manager follows the level a moment later";
  StepAs(peers.server, 0.15);
  ArenaCoopManager* coopOnServer = match.arenaCoopManager;
  ASSERT_NE(coopOnServer, nullptr);
  EXPECT_TRUE(coopOnServer->state->IsWaitingForPlayersToJoin());
  StepAs(peers.server, 0.3);
  EXPECT_EQ(levels->GetLastSpawnedLevelID(), "CoopWaitingRoom");
  EXPECT_FALSE(coopOnServer->HasServerSpawnedLevelBeyondWaitingRoom());

  MultiplayerLevelState* onClient = nullptr;
  ArenaCoopManager* coopOnClient = nullptr;
  ASSERT_TRUE(peers.Pump([&] {
    onClient = ClientCopyOf(onServer);
    for (ArenaCoopManager* found : engine::FindObjectsOfType<ArenaCoopManager>())
      if (found != coopOnServer && found->state != nullptr) coopOnClient = found;
    return onClient != nullptr && coopOnClient != nullptr && !onClient->state()->CurrentLevelID().empty() &&
           coopOnClient->state->UpgradeTimerStartTime() == -100.0f;
  })) << "the client builds the level state and the co-op manager";
  EXPECT_EQ(onClient->state()->CurrentLevelID(), "CoopWaitingRoom");
  EXPECT_FALSE(coopOnClient->IsMatchStarted()) << "the players are gathering";
  EXPECT_EQ(levels->GetCurrentLevelID(), "CoopWaitingRoom") << "the client loads the level named there";
  StepAs(peers.client, 0.3);
  EXPECT_EQ(levels->GetLastSpawnedLevelID(), "CoopWaitingRoom");
  EXPECT_TRUE(MultiplayerMatchManager::HasLoadedCurrentLevel());

  // The server's game flow sets up the next level through the match.
  {
    NetSession::Scope scope(peers.server);
    match.SwitchToRandomLevel(LevelTags::None, LevelTags::None);
  }
  EXPECT_EQ(match.GetServerLevelState(), onServer) << "one level state per match";
  EXPECT_EQ(onServer->state()->CurrentLevelID(), "Arena1");
  StepAs(peers.server, 0.3);
  EXPECT_TRUE(coopOnServer->HasServerSpawnedLevelBeyondWaitingRoom());
  ASSERT_TRUE(peers.Pump([&] { return onClient->state()->CurrentLevelID() == "Arena1"; }));
  StepAs(peers.client, 0.3);
  EXPECT_EQ(levels->GetLastSpawnedLevelID(), "Arena1");
  EXPECT_TRUE(MultiplayerMatchManager::HasLoadedCurrentLevel());
}

}  // namespace
