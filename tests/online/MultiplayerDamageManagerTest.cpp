// A client's damage and hammer reports awaiting the server: an answered one
// is forgotten; an unanswered one is logged, sent once more with the values it
// first had after two seconds, and forgotten; at most one of each list is
// handled per frame.
#include "online/MultiplayerDamageManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "net/schema/events/BodyPartDamageClientEvent.h"
#include "net/schema/events/HammerImpactClientEvent.h"
#include "online/VoxelPositionsToken.h"
#include "tests/online/LoopbackPeers.h"

using engine::Vector3;
using engine::net::GlobalTargets;
using engine::net::NetworkId;

namespace {

// The server's ears: records the text of every report it receives.
struct Server : engine::net::NetworkCallbacks, IBodyPartDamageClientEventListener, IHammerImpactClientEventListener {
  // One entry goes in per event received, so a report sent in several pieces adds several entries
  // to cuts and to voxels, at matching indexes.
  std::vector<std::string> cuts, cracks;
  std::vector<std::vector<std::int32_t>> voxels;

  void OnEvent(BodyPartDamageClientEvent& e) override {
    cuts.push_back(e.ToString());
    // An event without such a token gives a null pointer here, and an empty list is stored for it,
    // so voxels[i] keeps belonging to cuts[i].
    const auto* token = dynamic_cast<const VoxelPositionsToken*>(e.VoxelPositionsToken());
    voxels.push_back(token ? token->VoxelPositions : std::vector<std::int32_t>{});
  }
  void OnEvent(HammerImpactClientEvent& e) override { cracks.push_back(e.ToString()); }
};

// Runs a client and a server in one process. The reports are tracked and timed on the client side,
// and the tests judge them by what the server heard and by the "Dropped" lines in the log.
class MultiplayerDamageManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Damage")->AddComponent<MultiplayerDamageManager>();
    peers.server.AddGlobalListener(server);
    ASSERT_TRUE(peers.Start(true));
    // Other code logs too, so only messages that begin with the prefix are kept: rfind with start
    // position 0 can match nowhere but at the front.
    _hook = engine::Debug::AddLogHook([this](const engine::LogEntry& entry) {
      if (entry.message.rfind("!!!!!!!!! Dropped", 0) == 0) dropped.push_back(entry.message);
    });
    // Base for the times given to Tick, read after the peers have started so that their start-up
    // does not count towards a report's age.
    t0 = engine::Time::time();
  }
  void TearDown() override {
    // The hook captures this, so it has to go before the fixture does.
    engine::Debug::RemoveLogHook(_hook);
    peers.server.RemoveGlobalListener(server);
    peers.Stop();
  }

  template <class F>
  bool Pump(F&& done) {
    return peers.Pump(std::forward<F>(done));
  }
  void Settle() { peers.Settle(); }

  // Sends a cut report from the client the way cutting does: tracked, then sent.
  void SendCut(int id, const std::string& part, std::vector<std::int32_t> positions) {
    // Makes the client the current session for creating, tracking and sending the event; both
    // peers live in this process, so the side must be chosen explicitly.
    engine::net::NetSession::Scope scope(peers.client);
    BodyPartDamageClientEvent* e = BodyPartDamageClientEvent::Create(GlobalTargets::OnlyServer);
    ASSERT_NE(e, nullptr);
    e->SetProperties(4, part, NetworkId{1, 9}, std::make_shared<VoxelPositionsToken>(std::move(positions)),
                     Vector3(0.5f, -25.0f, 0.0f), 12, NetworkId{1, 3}, true, 12, true, 3, id);
    MultiplayerDamageManager::TrackClientDamageEventWaitingToBeProcessed(*e);
    e->SendToServer();
  }
  void SendCrack(int id, const std::string& part) {
    engine::net::NetSession::Scope scope(peers.client);
    HammerImpactClientEvent* e = HammerImpactClientEvent::Create(GlobalTargets::OnlyServer);
    ASSERT_NE(e, nullptr);
    e->SetProperties(2, part, NetworkId{1, 9}, Vector3(0.0f, 0.0f, 5.0f), 7, NetworkId{}, 1, 2, 3, 25, 4, 11,
                     Vector3(1.0f, 2.0f, 3.0f), 6, id);
    MultiplayerDamageManager::TrackClientHammerEventWaitingToBeProcessed(*e);
    e->Send();
  }
  // Hands the manager a made-up clock time, so a timeout is tested without waiting for it:
  // Tick(2.5f) acts as if 2.5 seconds had passed since SetUp. The client's scope is needed because
  // an overdue report is sent again from inside this call.
  void Tick(float secondsAfterSending) {
    engine::net::NetSession::Scope scope(peers.client);
    MultiplayerDamageManager::Tick(t0 + secondsAfterSending);
  }

  // A scene of its own: its damage manager starts with nothing waiting.
  engine::Engine engine;
  // Declared after the engine, so it is built after it and destroyed before it.
  onlinetest::LoopbackPeers peers{27141};
  Server server;
  std::vector<std::string> dropped;
  float t0 = 0;

 private:
  engine::LogHookHandle _hook;
};

// Both lists are filled so that an answer can be shown to clear its own entry and nothing else:
// 202 waits in the hammer list, and a damage answer for 202 must leave it there.
TEST_F(MultiplayerDamageManagerTest, AnAnsweredReportIsForgotten) {
  SendCut(101, "LeftLeg", {1, 2});
  SendCrack(202, "Head");
  EXPECT_TRUE(MultiplayerDamageManager::IsClientDamageEventWaiting(101));
  EXPECT_TRUE(MultiplayerDamageManager::IsClientHammerEventWaiting(202));
  // An answer to an id nobody waits for, or to the other list, changes nothing.
  MultiplayerDamageManager::OnServerDamageEventReceived(202);
  MultiplayerDamageManager::OnServerHammerEventReceived(999);
  EXPECT_TRUE(MultiplayerDamageManager::IsClientDamageEventWaiting(101));
  EXPECT_TRUE(MultiplayerDamageManager::IsClientHammerEventWaiting(202));

  MultiplayerDamageManager::OnServerDamageEventReceived(101);
  MultiplayerDamageManager::OnServerHammerEventReceived(202);
  EXPECT_FALSE(MultiplayerDamageManager::IsClientDamageEventWaiting(101));
  EXPECT_FALSE(MultiplayerDamageManager::IsClientHammerEventWaiting(202));
  // Ten seconds is far past the limit, so a report still held would be logged and sent again here.
  Tick(10.0f);
  Settle();
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(server.cuts.size(), 1u);  // the first sending only
  EXPECT_EQ(server.cracks.size(), 1u);
}

TEST_F(MultiplayerDamageManagerTest, AnUnansweredReportIsRepeatedOnceWithItsFirstValuesAfterTwoSeconds) {
  SendCut(4711, "RightArm", {3, 15, 7});
  SendCrack(815, "Torso");
  // The first sendings must have arrived before time is moved on; otherwise index 0 could not be
  // taken as the original and index 1 as the repeat.
  ASSERT_TRUE(Pump([&] { return server.cuts.size() == 1 && server.cracks.size() == 1; }));

  Tick(1.0f);
  Tick(2.0f);  // two seconds exactly is not yet too long
  Settle();
  EXPECT_TRUE(dropped.empty());
  EXPECT_TRUE(MultiplayerDamageManager::IsClientDamageEventWaiting(4711));

  Tick(2.5f);
  ASSERT_TRUE(Pump([&] { return server.cuts.size() == 2 && server.cracks.size() == 2; }));
  // The order is part of the check: within one Tick the damage list is handled before the hammer
  // list. Each line ends with the body part and the report's id.
  EXPECT_EQ(dropped, (std::vector<std::string>{"!!!!!!!!! Dropped client damage event: RightArm 4711",
                                               "!!!!!!!!! Dropped client hammer event: Torso 815"}));
  EXPECT_EQ(server.cuts[1], server.cuts[0]);
  // Compared apart from the text, and in the order given, so a repeat with sorted or missing
  // positions would fail.
  EXPECT_EQ(server.voxels[1], (std::vector<std::int32_t>{3, 15, 7}));
  EXPECT_EQ(server.cracks[1], server.cracks[0]);
  EXPECT_FALSE(MultiplayerDamageManager::IsClientDamageEventWaiting(4711));
  EXPECT_FALSE(MultiplayerDamageManager::IsClientHammerEventWaiting(815));

  // Forgotten: neither logged nor sent again, and a late answer is harmless.
  MultiplayerDamageManager::OnServerDamageEventReceived(4711);
  Tick(30.0f);
  Settle();
  EXPECT_EQ(dropped.size(), 2u);
  EXPECT_EQ(server.cuts.size(), 2u);
  EXPECT_EQ(server.cracks.size(), 2u);
}

// A report too big for one event goes in pieces, and so does its repeat: it
// waits, times out and is repeated as one report.
TEST_F(MultiplayerDamageManagerTest, AnUnansweredReportTooBigForOneEventIsRepeatedOnceInPieces) {
  constexpr std::size_t kFull = BodyPartDamageEvent::MaxVoxelsPerEvent;
  std::vector<std::int32_t> positions;
  // Counts down from 999 to 0, so that pieces put together in the wrong order, or positions sorted
  // on the way, would show up in the comparison below.
  for (int i = 0; i < 1000; ++i) positions.push_back(999 - i);
  SendCut(5150, "Torso", positions);
  // Four full pieces and one with the rest. This holds only while 1000 lies above four times kFull
  // and not above five times; a change to MaxVoxelsPerEvent beyond that needs another list here.
  const std::vector<std::size_t> pieces{kFull, kFull, kFull, kFull, 1000 - 4 * kFull};
  ASSERT_TRUE(Pump([&] { return server.voxels.size() == pieces.size(); }));
  Tick(2.5f);
  ASSERT_TRUE(Pump([&] { return server.voxels.size() == 2 * pieces.size(); }));
  Tick(10.0f);
  Settle();

  // One line for the whole report, although five events carried it.
  EXPECT_EQ(dropped, (std::vector<std::string>{"!!!!!!!!! Dropped client damage event: Torso 5150"}));
  EXPECT_FALSE(MultiplayerDamageManager::IsClientDamageEventWaiting(5150));
  ASSERT_EQ(server.voxels.size(), 2 * pieces.size());
  // The server's list holds both sendings one after the other: entries 0 to 4 are the first, 5 to
  // 9 the repeat. Each must have the same piece sizes and join up to the full list.
  for (std::size_t sending = 0; sending < 2; ++sending) {
    SCOPED_TRACE(sending == 0 ? "first sending" : "repeat");
    std::vector<std::size_t> sizes;
    std::vector<std::int32_t> all;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const auto& piece = server.voxels[sending * pieces.size() + i];
      sizes.push_back(piece.size());
      all.insert(all.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(sizes, pieces);
    EXPECT_EQ(all, positions);
  }
}

// Three damage reports and one hammer report are overdue at the same moment. Tick(5.0f) takes A
// and D, since each list has its own limit of one; 5.1 takes B, 5.2 takes C, and 5.3 finds nothing
// left, which makes four log lines in all.
TEST_F(MultiplayerDamageManagerTest, AtMostOneOverdueReportOfEachListIsHandledPerFrame) {
  SendCut(1, "A", {});
  SendCut(2, "B", {});
  SendCut(3, "C", {});
  SendCrack(4, "D");
  ASSERT_TRUE(Pump([&] { return server.cuts.size() == 3 && server.cracks.size() == 1; }));

  Tick(5.0f);
  EXPECT_EQ(dropped, (std::vector<std::string>{"!!!!!!!!! Dropped client damage event: A 1",
                                               "!!!!!!!!! Dropped client hammer event: D 4"}));
  Tick(5.1f);
  Tick(5.2f);
  Tick(5.3f);
  EXPECT_EQ(dropped.size(), 4u);
  EXPECT_EQ(dropped[2], "!!!!!!!!! Dropped client damage event: B 2");
  EXPECT_EQ(dropped[3], "!!!!!!!!! Dropped client damage event: C 3");
  // Being held back a frame costs no report its repeat: three cuts sent twice make 6, one crack
  // sent twice makes 2.
  ASSERT_TRUE(Pump([&] { return server.cuts.size() == 6 && server.cracks.size() == 2; }));
}

// This overload is given no event, so there are no values to send again. The report still times
// out and is logged, with an empty part name, which is why the expected line has two spaces before
// 77.
TEST_F(MultiplayerDamageManagerTest, AReportKnownOnlyByItsIdTimesOutWithoutARepeat) {
  MultiplayerDamageManager::TrackClientDamageEventWaitingToBeProcessed(77);
  EXPECT_TRUE(MultiplayerDamageManager::IsClientDamageEventWaiting(77));
  Tick(3.0f);
  Settle();
  EXPECT_EQ(dropped, (std::vector<std::string>{"!!!!!!!!! Dropped client damage event:  77"}));
  EXPECT_FALSE(MultiplayerDamageManager::IsClientDamageEventWaiting(77));
  EXPECT_TRUE(server.cuts.empty());
}

}  // namespace
