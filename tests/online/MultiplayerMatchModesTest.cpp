// The versus modes' managers over a loopback server and client: after the
// server's level switch a duel gets its duel manager and a last-bot-standing
// match its match manager, on the server and as a copy on the client, and
// the server's writes reach the client's copy and its change callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/GameFlow1v1Manager.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerLevelState.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpectateManager.h"
#include "tests/online/MatchLevelFixture.h"

namespace {

using engine::net::NetSession;

// Every copy of the manager type that has its state, the server's first.
template <class Manager>
std::vector<Manager*> AttachedCopies(const Manager* onServer) {
  std::vector<Manager*> copies;
  // The server's copy goes in first whatever order the search returns, so with a non-null onServer
  // index 1 is the client's. The cast only removes the const that the parameter added.
  if (onServer != nullptr) copies.push_back(const_cast<Manager*>(onServer));
  // The search covers the whole process and so finds both peers' managers. Those without a state
  // are passed over, which means a size of 2 tells that the client's copy is attached, not merely
  // created.
  for (Manager* found : engine::FindObjectsOfType<Manager>())
    if (found != onServer && found->state != nullptr) copies.push_back(found);
  return copies;
}

class MultiplayerDuelMatchTest : public onlinetest::MatchLevelFixture {
 protected:
  MultiplayerDuelMatchTest() : MatchLevelFixture(27631, GameMode::MultiplayerDuel) {}
};

TEST_F(MultiplayerDuelMatchTest, ADuelGetsItsManagerOnEveryPeerAfterTheLevelSwitch) {
  MultiplayerMatchManager& match = router->Match;
  int progressUpdates = 0;
  // Registered before the server starts and on the one event manager both peers share, so the
  // counter takes in announcements from either side for the whole test.
  events->AddEventListener(GlobalEvents::Multiplayer1v1GameProgressUpdated,
                           engine::Delegate<void()>::Bind(events, [&] { ++progressUpdates; }));
  ServerStarts(match);
  ASSERT_NE(match.GetServerLevelState(), nullptr);
  EXPECT_EQ(match.GetServerLevelState()->state()->CurrentLevelID(), "DuelArena");
  EXPECT_EQ(match.gameFlow1v1Manager, nullptr) << "the manager follows the level a moment later";
  // The level is chosen during the start, the manager only after this short wait, which is why it
  // is still null just above.
  StepAs(peers.server, 0.15);
  GameFlow1v1Manager* onServer = match.gameFlow1v1Manager;
  ASSERT_NE(onServer, nullptr);
  ASSERT_NE(onServer->state, nullptr);
  EXPECT_TRUE(onServer->IsProgress(MatchProgress1v1::NotStarted));

  ASSERT_TRUE(peers.Pump([&] { return AttachedCopies(onServer).size() == 2; })) << "the client builds its copy";
  GameFlow1v1Manager* onClient = AttachedCopies(onServer)[1];
  // Both copies share one static instance pointer. The client's is built second and replaces the
  // server's, so tests reach the server's manager through the match instead.
  EXPECT_EQ(GameFlow1v1Manager::Instance(), onClient) << "the last manager made is the instance";

  {
    NetSession::Scope scope(peers.server);
    onServer->SetProgress(MatchProgress1v1::Fighting);
  }
  ASSERT_TRUE(peers.Pump([&] { return onClient->IsProgress(MatchProgress1v1::Fighting); }));
  // One announcement comes from the server's write and one from the client's copy when the value
  // arrives. A total of 2 also shows that making the managers announced nothing.
  EXPECT_EQ(progressUpdates, 2) << "each peer's manager announces the change";
  EXPECT_FALSE(GameFlow1v1Manager::IsMatchSettled());

  {
    NetSession::Scope scope(peers.server);
    onServer->SetProgress(MatchProgress1v1::MatchSettled);
  }
  ASSERT_TRUE(peers.Pump([] { return GameFlow1v1Manager::IsMatchSettled(); }));
}

class MultiplayerBattleRoyaleMatchTest : public onlinetest::MatchLevelFixture {
 protected:
  MultiplayerBattleRoyaleMatchTest() : MatchLevelFixture(27633, GameMode::BattleRoyale) {}
  void SetUp() override {
    MatchLevelFixture::SetUp();
    // Marked before either test starts its server, because the level is picked from this list
    // afterwards.
    levels->BattleRoyaleLevels().front()->IsPlayfabHostedLevel = true;
    record.SetPlayFabID("p1");
    // A count other than zero, so that the reset at the start of the match can be seen.
    record.SetKills(3);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(&record);
  }
  void TearDown() override {
    // The manager holds the addresses of this fixture's records, so they are taken out before the
    // members are destroyed.
    MultiplayerPlayerInfoManager::Clear();
    MatchLevelFixture::TearDown();
  }
  PlayerInfoState record{PlayerInfoState_Meta::Instance()};
  // Left out of the player list at first; the public match test adds it later to raise the number
  // of players from 1 to 2.
  PlayerInfoState second{PlayerInfoState_Meta::Instance()};
};

TEST_F(MultiplayerBattleRoyaleMatchTest, APublicMatchGetsItsManagerOnEveryPeerAfterTheLevelSwitch) {
  MultiplayerMatchManager& match = router->Match;
  match.GameRequest = GameRequestType::RandomBattleRoyale;
  std::vector<std::string> heard;
  for (const char* name :
       {GlobalEvents::BattleRoyaleMatchProgressChanged, GlobalEvents::BattleRoyaleMinPlayersToStartUpdated}) {
    // Each listener captures its own copy of the name, since it is called long after this loop
    // pass has ended.
    const std::string event = name;
    events->AddEventListener(name, engine::Delegate<void()>::Bind(events, [&heard, event] { heard.push_back(event); }));
  }
  ServerStarts(match);
  EXPECT_EQ(match.GetServerLevelState(), nullptr) << "a public match waits a second before its level";
  // Just over the one second a public match waits. The manager then needs a further 0.15, so the
  // two steps check level and manager one after the other.
  StepAs(peers.server, 1.05);
  ASSERT_NE(match.GetServerLevelState(), nullptr);
  EXPECT_EQ(match.GetServerLevelState()->state()->CurrentLevelID(), "BattleArena") << "never the waiting room";
  EXPECT_EQ(match.battleRoyaleManager, nullptr);
  StepAs(peers.server, 0.15);
  BattleRoyaleManager* onServer = match.battleRoyaleManager;
  ASSERT_NE(onServer, nullptr);
  EXPECT_TRUE(onServer->IsProgress(BattleRoyaleMatchProgress::InWaitingArea));
  EXPECT_TRUE(onServer->IsRandomMatch);
  EXPECT_EQ(onServer->GetSecondsToGameStart(), -1) << "no countdown for one player without a table";
  EXPECT_EQ(record.Kills(), 0) << "the kill counts start again";

  ASSERT_TRUE(peers.Pump([&] { return AttachedCopies(onServer).size() == 2; })) << "the client builds its copy";
  BattleRoyaleManager* onClient = AttachedCopies(onServer)[1];
  // A copy can be attached before the server's values have reached it, so the progress is waited
  // for separately.
  ASSERT_TRUE(peers.Pump([&] { return onClient->IsProgress(BattleRoyaleMatchProgress::InWaitingArea); }));
  EXPECT_EQ(onClient->GetMinPlayersToStartGame(), onServer->MinPlayersToStartGame);
  // Only the presence of the event is checked. Both peers write into the same list, so its order
  // and length are left open.
  EXPECT_NE(std::find(heard.begin(), heard.end(), GlobalEvents::BattleRoyaleMatchProgressChanged), heard.end());

  // A client spectating who gains control of a robot stops spectating.
  auto* spectate = engine::GameObject::Create("Spectate")->AddComponent<MultiplayerSpectateManager>();
  spectate->EnterSpectatorMode();
  {
    NetSession::Scope scope(peers.client);
    // Dispatched with the client as the acting peer, because the event concerns a client's control
    // of its robot.
    events->Dispatch(GlobalEvents::ClientGainedControlOfCharacter);
  }
  EXPECT_FALSE(spectate->IsInMultiplayerSpectatorMode());

  // While the players wait, each change of their number picks the countdown.
  onServer->CountdownForPlayersConfigs = {{2, 60.0f}};
  // The id is set before the record is registered, as registering it is what makes the server
  // count again.
  second.SetPlayFabID("p2");
  {
    NetSession::Scope scope(peers.server);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(&second);
  }
  // The second player brings the number to 2, which matches the entry {2, 60.0f}, so the former -1
  // becomes 60. No time is stepped in between: the change of players itself sets the countdown.
  // The client's copy needs pumping to follow.
  EXPECT_EQ(onServer->GetSecondsToGameStart(), 60);
  ASSERT_TRUE(peers.Pump([&] { return onClient->GetSecondsToGameStart() == 60; }));
}

TEST_F(MultiplayerBattleRoyaleMatchTest, APrivateMatchWaitsForItsHostsWorkshopLevelsNotForTheClock) {
  MultiplayerMatchManager& match = router->Match;
  match.GameRequest = GameRequestType::BattleRoyaleInviteCodeCreate;
  BattleRoyaleCustomGameManager custom;  // the host has sent nothing yet
  match.battleRoyaleCustomGame = &custom;
  ServerStarts(match);
  // Twice the wait that is enough for a public match, so a level still missing here is held back
  // by the host's settings and not by the clock.
  StepAs(peers.server, 2.0);
  EXPECT_EQ(match.GetServerLevelState(), nullptr) << "no level before the host's levels are in";

  // Taking the settings away ends the wait at the next step: 0.15 is enough for the level, and
  // another 0.15 for the manager.
  match.battleRoyaleCustomGame = nullptr;  // a server without a private game's settings waits for none
  StepAs(peers.server, 0.15);
  ASSERT_NE(match.GetServerLevelState(), nullptr);
  StepAs(peers.server, 0.15);
  ASSERT_NE(match.battleRoyaleManager, nullptr);
  EXPECT_FALSE(match.battleRoyaleManager->IsRandomMatch) << "a private match counts down by its own table";
}

}  // namespace
