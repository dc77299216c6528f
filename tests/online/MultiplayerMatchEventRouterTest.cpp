// The match manager's events reach the arena on a client: over a loopback
// server and client, the server's lift departure sent to the clients is
// played by the client's lift (its departure beats and its new target); with
// the router switched off nothing else hands it on. The server's commentary,
// log lines and developer commands reach the client the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/ArenaLiftManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "flow/GameFlowManager.h"
#include "net/schema/events/ArenaLiftStartedEvent.h"
#include "net/schema/events/DebugServerLogEvent.h"
#include "net/schema/events/PlayCommentatorSpeechEvent.h"
#include "net/schema/events/ServerToClientsAdminCommand.h"
#include "online/MultiplayerMatchEventRouter.h"
#include "online/SwordCutVisualizationManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/online/LoopbackPeers.h"
#include "tests/online/TestLift.h"
#include "tests/story/speech/SpeechLog.h"

namespace {

class MultiplayerMatchEventRouterTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    for (const char* name : {GlobalEvents::ArenaLiftStartedUp, GlobalEvents::ArenaLiftStarted}) {
      const std::string heardName = name;
      events->AddEventListener(
          name, engine::Delegate<void()>::Bind(events, [this, heardName] { heard.push_back(heardName); }));
    }
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    flow->SetCurrentGameMode(GameMode::EndlessCoop);
    lifts = onlinetest::MakeLift();
    router = engine::GameObject::Create("Match")->AddComponent<MultiplayerMatchEventRouter>();
    ASSERT_TRUE(peers.Start(true));
    step();
  }
  void TearDown() override {
    peers.Stop();
    EngineFixture::TearDown();
  }
  void ServerSendsDeparture() {
    engine::net::NetSession::Scope scope(peers.server);
    ArenaLiftStartedEvent* started = ArenaLiftStartedEvent::Create(engine::net::GlobalTargets::AllClients);
    ASSERT_NE(started, nullptr);
    started->SetProperties(true);
    started->Send();
  }

  onlinetest::LoopbackPeers peers{27521};
  GlobalEventManager* events = nullptr;
  GameFlowManager* flow = nullptr;
  ArenaLiftManager* lifts = nullptr;
  MultiplayerMatchEventRouter* router = nullptr;
  std::vector<std::string> heard;
};

TEST_F(MultiplayerMatchEventRouterTest, TheServersLiftNewsIsPlayedByTheClientsLift) {
  ASSERT_EQ(MultiplayerMatchEventRouter::Instance(), router);
  ServerSendsDeparture();
  ASSERT_TRUE(peers.Pump([&] { return !heard.empty(); }));
  peers.Settle();
  EXPECT_EQ(heard, (std::vector<std::string>{GlobalEvents::ArenaLiftStartedUp, GlobalEvents::ArenaLiftStarted}));
  EXPECT_EQ(lifts->GetLiftTarget(), ArenaLiftPosition::Arena);
}

TEST_F(MultiplayerMatchEventRouterTest, ADisabledRouterHandsNothingOn) {
  router->SetEnabled(false);
  ServerSendsDeparture();
  peers.Settle();
  EXPECT_TRUE(heard.empty());
  EXPECT_NE(lifts->GetLiftTarget(), ArenaLiftPosition::Arena);
}

TEST_F(MultiplayerMatchEventRouterTest, TheServersCommentaryLogLinesAndDeveloperCommandsReachTheClient) {
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  SpeechLog spoken(speech, {"Coop_Welcome", "AnnounceAccessDenied"});
  SwordCutVisualizationManager::isEnabled = false;
  engine::LogCapture log;
  {
    engine::net::NetSession::Scope scope(peers.server);
    using engine::net::Delivery;
    using engine::net::GlobalTargets;
    PlayCommentatorSpeechEvent::Post(GlobalTargets::AllClients, Delivery::ReliableOrdered, "Coop_Welcome", false, 0.0f,
                                     false);
    PlayCommentatorSpeechEvent::Post(GlobalTargets::AllClients, Delivery::ReliableOrdered, "AnnounceAccessDenied",
                                     false, 0.0f, true);
    DebugServerLogEvent::Post(GlobalTargets::AllClients, Delivery::ReliableOrdered, "round 3 starts");
    ServerToClientsAdminCommand::Post(GlobalTargets::AllClients, Delivery::ReliableOrdered, 1);
  }
  ASSERT_TRUE(peers.Pump([&] { return SwordCutVisualizationManager::isEnabled; }));
  EXPECT_EQ(spoken.Started(), (std::vector<std::string>{"Coop_Welcome", "AnnounceAccessDenied"}));
  EXPECT_TRUE(log.Contains("SERVER LOG: round 3 starts"));
  for (const int command : {7, 2}) {
    engine::net::NetSession::Scope scope(peers.server);
    ServerToClientsAdminCommand::Post(engine::net::GlobalTargets::AllClients, engine::net::Delivery::ReliableOrdered,
                                      command);
  }
  ASSERT_TRUE(peers.Pump([&] { return !SwordCutVisualizationManager::isEnabled; })) << "an unknown command is ignored";
}

// The server chooses among a line's variants by its own play counts, plays
// and counts nothing itself; the client plays and counts that very variant,
// whatever its own counts would choose. A name no sheet holds is never sent,
// and one that arrives anyway plays nothing.
TEST_F(MultiplayerMatchEventRouterTest, TheClientPlaysAndCountsTheVariantTheServerChose) {
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  SpeechLog spoken(speech, {"Cheer-0", "Cheer-1"});
  const auto playLocally = [&](const char* name, int times) {
    engine::net::NetSession::Scope scope(peers.client);
    for (int i = 0; i < times; ++i) speech->PlaySequence(name, false, 0.0f, nullptr);
  };
  playLocally("Cheer-0", 2);  // the server's choice: the less played "Cheer-1"
  spoken.Started();
  engine::LogCapture log;
  {
    engine::net::NetSession::Scope scope(peers.server);
    PlayCommentatorSpeechEvent::Post(engine::net::GlobalTargets::AllClients, engine::net::Delivery::ReliableOrdered,
                                     "../x", false, 0.0f, true);
    speech->PlayOneOffAudioClip("../x", 0.0f);
    speech->PlaySequence("Cheer", false, 0.0f, nullptr);
  }
  EXPECT_TRUE(spoken.Started().empty()) << "the server counts nothing";
  playLocally("Cheer-1", 3);  // by its own counts the client would now choose "Cheer-0"
  spoken.Started();
  ASSERT_TRUE(peers.Pump([&] { return speech->GetPlayCount("Cheer-1") == 4; }));
  EXPECT_EQ(spoken.Started(), (std::vector<std::string>{"Cheer-1"}));
  EXPECT_EQ(speech->GetPlayCount("../x"), 0);
}

}  // namespace
