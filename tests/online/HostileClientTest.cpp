// A modified client over a loopback match: whatever it sends, the server acts
// only for the player bound to its connection and only on values the game
// has. A customisation with a pitch that is no number is dropped; a
// developer command from a player off the admin list changes nothing; a
// hit naming a damage source, fire or part the game does not have is
// refused before any robot is looked at; an exclusive emote the backend
// never gave the sender does not play on his robot; and a flood of events is
// cut to 120 a second, with one warning.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "flow/CloneSpawner.h"
#include "modes/EmoteManager.h"
#include "net/schema/events/BattleRoyaleAdminCommandEvent.h"
#include "net/schema/events/BodyPartDamageClientEvent.h"
#include "net/schema/events/ClientCustomizeCharacterEvent.h"
#include "net/schema/events/ClientEmoteEvent.h"
#include "net/schema/events/ClientRequestsFinalZoneActivation.h"
#include "net/schema/events/GlobalEventListener.h"
#include "online/ClientEventFloodGuard.h"
#include "online/MultiplayerDamageManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "platform/AdminCommands.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/online/MatchLevelFixture.h"

namespace {

using engine::net::NetSession;

// Counts the server's handling of one client event.
class FinalZoneRequestCounter : public GlobalEventListener {
 public:
  // Server and client run in one process, so the check on the current session keeps a handling on
  // the client's side out of the count.
  void OnEvent(ClientRequestsFinalZoneActivation&) override {
    if (engine::net::Network::IsServer()) ++Heard;
  }
  int Heard = 0;
};

// Gives the client's connection an identity: a player record under the id "cheater", which the
// server finds through the connection and not through anything the event says.
class HostileClientTest : public onlinetest::MatchLevelFixture {
 protected:
  HostileClientTest() : MatchLevelFixture(27681) {}
  void SetUp() override {
    // The base connects both peers first; without that the server would have no connection to bind
    // the record to below.
    MatchLevelFixture::SetUp();
    // The flood guard and the refusal record are shared by the whole process, so what an earlier
    // test left there would count against this one.
    ClientEventFloodGuard::Instance().Reset();
    AdminCommands::ResetRefusals();
    record.SetPlayFabID("cheater");
    // A recognisable value: a dropped customisation has to leave exactly 0.5 behind.
    record.SetEmoteVoicePitchAdjustment(0.5f);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(&record);
    MultiplayerPlayerInfoManager::BindConnection(*peers.server.connections().front(), "cheater");
  }
  void TearDown() override {
    // The manager was given a pointer to the fixture's own record, so it has to let go before the
    // fixture is destroyed. The admin list is static too and would carry over into the next test.
    MultiplayerPlayerInfoManager::Clear();
    AdminCommands::SetServerAdminList({});
    MatchLevelFixture::TearDown();
  }
  template <class F>
  void AsClient(F&& send) {
    // Makes the client the current session while the event is created and sent, so it travels to
    // the server over the client's connection. The scope ends with the call, and the checks that
    // follow run outside it.
    NetSession::Scope scope(peers.client);
    send();
  }

  PlayerInfoState record{PlayerInfoState_Meta::Instance()};
};

TEST_F(HostileClientTest, ACustomisationWithAPitchThatIsNoNumberIsDropped) {
  engine::LogCapture capture(/*quiet=*/true);
  // Both values pass through a float field unharmed but break arithmetic in different ways: NaN
  // fails every ordered comparison, while infinity compares normally and lies beyond any finite
  // bound.
  for (const float pitch : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    AsClient([&] {
      ClientCustomizeCharacterEvent* evnt = ClientCustomizeCharacterEvent::Create(
          engine::net::GlobalTargets::OnlyServer, engine::net::Delivery::ReliableOrdered);
      evnt->SetProperties(0, pitch, 0, 0);
      evnt->Send();
    });
    // A dropped event leaves no state to wait for, so a fixed number of rounds gives it time to
    // arrive before the checks.
    peers.Settle();
  }
  EXPECT_FALSE(record.HasReceivedCustomizationEvent());
  EXPECT_EQ(record.EmoteVoicePitchAdjustment(), 0.5f);
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "Character customisation of cheater dropped"));

  // The same event with a pitch of 0 goes through, which shows that the pitch caused the drops
  // above and not a broken route to the server. Here there is a state to wait for, so the pumping
  // ends as soon as the record has it.
  AsClient([] {
    ClientCustomizeCharacterEvent* evnt = ClientCustomizeCharacterEvent::Create(engine::net::GlobalTargets::OnlyServer,
                                                                                engine::net::Delivery::ReliableOrdered);
    evnt->SetProperties(0, 0.0f, 0, 0);
    evnt->Send();
  });
  ASSERT_TRUE(peers.Pump([&] { return record.HasReceivedCustomizationEvent(); })) << "a sound one is stored";
}

TEST_F(HostileClientTest, ADeveloperCommandFromAPlayerOffTheAdminListChangesNothing) {
  // The list holds another name, so the sender is refused for being absent from it and not because
  // there is no list.
  AdminCommands::SetServerAdminList({"someone else"});
  engine::LogCapture capture(/*quiet=*/true);
  AsClient([] {
    BattleRoyaleAdminCommandEvent* evnt = BattleRoyaleAdminCommandEvent::Create(engine::net::GlobalTargets::OnlyServer);
    evnt->SetProperties(static_cast<std::int32_t>(BattleRoyaleAdminCommandType::StartMatch));
    evnt->Send();
  });
  peers.Settle();
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "was refused: the sender is no admin"));

  // On the list, the same player's reserved or unknown command is named and ignored.
  AdminCommands::SetServerAdminList({"cheater"});
  // Removes the refusal logged above; otherwise the check that nothing "was refused" would fail on
  // the old line.
  capture.Clear();
  // Both events are queued before the peers are pumped, and each has to produce its own warning
  // with its own number.
  for (const int command : {7, 99})
    AsClient([command] {
      BattleRoyaleAdminCommandEvent* evnt =
          BattleRoyaleAdminCommandEvent::Create(engine::net::GlobalTargets::OnlyServer);
      evnt->SetProperties(command);
      evnt->Send();
    });
  peers.Settle();
  EXPECT_FALSE(capture.Contains("was refused"));
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "Unknown admin command 7 from cheater ignored"));
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "Unknown admin command 99 from cheater ignored"));
}

TEST_F(HostileClientTest, AnExclusiveEmoteTheBackendNeverGaveTheSenderDoesNotPlay) {
  engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  auto* emotes = engine::GameObject::Create("Emotes")->AddComponent<EmoteManager>();
  EmoteDefinition crown{"Crown"};
  crown.LockedByExclusivePlayerAssignment = true;
  // The event names an emote by its place in this list: 0 is a blank entry, 1 is open to everyone
  // and 2 is the locked one.
  emotes->Emotes = {EmoteDefinition{}, EmoteDefinition{"Wave"}, crown};
  emotes->MaxNumActiveEmotes = 2;
  emotes->Initialize();
  FirstPersonMover* robot = nullptr;
  {
    // The robot is spawned in the server's scope and its control is then given to the client's
    // connection. That makes it the sender's own robot, so a refused emote cannot be put down to a
    // missing robot.
    NetSession::Scope scope(peers.server);
    robot = CloneSpawner().SpawnClone(CloneSpawningData{});
    ASSERT_NE(robot, nullptr);
    ASSERT_NE(robot->entity(), nullptr);
    robot->entity()->AssignControl(*peers.server.connections().front());
  }
  // Sends one emote request as the client and lets it arrive. The index is captured by value in
  // the inner function.
  const auto emote = [&](int index) {
    AsClient([index] {
      ClientEmoteEvent* evnt =
          ClientEmoteEvent::Create(engine::net::GlobalTargets::OnlyServer, engine::net::Delivery::ReliableOrdered);
      evnt->SetProperties(index);
      evnt->Send();
    });
    peers.Settle();
  };
  engine::LogCapture capture(/*quiet=*/true);
  // Read from the robot and not assumed, so the test does not depend on which index stands for no
  // emote.
  const int before = robot->GetState()->ActiveEmoteIndex();
  emote(2);
  EXPECT_EQ(robot->GetState()->ActiveEmoteIndex(), before);
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "Emote request dropped: emote 2 is not available to cheater"));
  // The unlocked emote takes the same route and plays, so the lock alone explains the refusal
  // before it.
  emote(1);
  EXPECT_EQ(robot->GetState()->ActiveEmoteIndex(), 1) << "an emote everyone has plays";
}

TEST_F(HostileClientTest, AHitNamingValuesTheGameDoesNotHaveIsRefused) {
  engine::GameObject::Create("Damage")->AddComponent<MultiplayerDamageManager>();
  struct Case {
    int source, fire, part;
  };
  for (const Case bad : {Case{28, 0, 1}, Case{31, 0, 1}, Case{1, 0, 29}}) {
    // Packs the three numbers into one for the failure message: source 28, fire 0, part 1 reads
    // 280001, and source 1, fire 0, part 29 reads 10029.
    SCOPED_TRACE(bad.source * 10000 + bad.fire * 100 + bad.part);
    // A new capture for each case, so a warning from an earlier one cannot satisfy a later check.
    engine::LogCapture capture(/*quiet=*/true);
    AsClient([&] {
      BodyPartDamageClientEvent* evnt = BodyPartDamageClientEvent::Create(engine::net::GlobalTargets::OnlyServer);
      evnt->SetDamageSourceType(bad.source);
      evnt->SetFireType(bad.fire);
      evnt->SetBodyPartType(bad.part);
      evnt->SetImpactDirection({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
      evnt->Send();
    });
    peers.Settle();
    EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "Refused forged BodyPartDamageClientEvent"));
  }
}

TEST_F(HostileClientTest, AFloodOfEventsIsCutTo120ASecondWithOneWarning) {
  auto* counter = engine::GameObject::Create("Counter")->AddComponent<FinalZoneRequestCounter>();
  engine::LogCapture capture(/*quiet=*/true);
  // All 500 are sent before either peer ticks, so they reach the server as one burst. With 120 let
  // through, 380 are dropped.
  AsClient([] {
    for (int i = 0; i < 500; ++i)
      ClientRequestsFinalZoneActivation::Create(engine::net::GlobalTargets::OnlyServer)->Send();
  });
  // The condition never holds, so all 400 rounds run and the whole burst has time to arrive,
  // including events that should not be counted.
  peers.Pump([] { return false; }, 400);
  EXPECT_EQ(counter->Heard, ClientEventFloodGuard::MaxEventsPerSecond) << "all in one second of the server's clock";
  // Counted by hand, since a search for the text could not tell one warning from 380.
  int warnings = 0;
  for (const engine::LogEntry& entry : capture.entries())
    if (entry.message.find("Dropped events from") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

// Drives the guard directly with times of its own, so the edge of the second can be tested
// exactly.
TEST(ClientEventFloodGuardTest, EachConnectionGets120EventsInEachSecond) {
  ClientEventFloodGuard guard;
  engine::LogCapture capture(/*quiet=*/true);
  int handled = 0;
  // The time stands still at 0.25: the first 120 calls are admitted and the other 80 are not.
  for (int i = 0; i < 200; ++i) handled += guard.Admit(1, 0.25f) ? 1 : 0;
  EXPECT_EQ(handled, 120);
  EXPECT_TRUE(guard.Admit(2, 0.5f)) << "another connection has its own count";
  // Only 0.95 s have passed since 0.25, so the count still stands. At 1.25 exactly one second has
  // passed and it starts anew; both numbers are exact in binary, so rounding cannot blur the edge.
  EXPECT_FALSE(guard.Admit(1, 1.2f)) << "the second began at 0.25";
  EXPECT_TRUE(guard.Admit(1, 1.25f)) << "a new second";
}

}  // namespace
