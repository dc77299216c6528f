// The server's fire messages: burning voxels wait in a table by robot and
// part; the first ones arm a send TimeBetweenFireEvents later, batches of at
// most 20 voxels follow 0.1 s apart, and an empty message closes the burst.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "net/schema/events/FireSpreadEvent.h"
#include "online/MultiplayerDamageManager.h"
#include "tests/online/LoopbackPeers.h"

using engine::net::NetworkId;

namespace {

// Keeps every fire message the client receives.
struct FireWatcher : engine::net::NetworkCallbacks, IFireSpreadEventListener {
  std::vector<FireSpreadToken::Dictionary> received;
  void OnEvent(FireSpreadEvent& e) override {
    const auto* token = dynamic_cast<const FireSpreadToken*>(e.FireSpreadToken());
    // A message with no fire token, or with a token of another type, is kept as an empty
    // dictionary, so it still counts as received. The test of the closing message depends on that.
    received.push_back(token ? token->FireSpreadDictionary : FireSpreadToken::Dictionary{});
  }
};

// Voxels lie in a row along X, at (0, 0, 1), (1, 0, 1) and so on, so an entry's index can be read
// back from its X.
std::vector<VoxelBeingDestroyed> Burning(int count, float timeToDestroy) {
  std::vector<VoxelBeingDestroyed> voxels(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    voxels[static_cast<std::size_t>(i)].VoxelPoint = {i, 0, 1};
    voxels[static_cast<std::size_t>(i)].TimeToDestroy = timeToDestroy;
  }
  return voxels;
}

class MultiplayerDamageManagerFireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Damage")->AddComponent<MultiplayerDamageManager>();
    peers.client.AddGlobalListener(watcher);
    ASSERT_TRUE(peers.Start(true));
    // The wait is a static member, so it is set for each test. All tick offsets below are chosen
    // around this 0.5.
    MultiplayerDamageManager::TimeBetweenFireEvents = 0.5f;
    t0 = engine::Time::time();
  }
  void TearDown() override { peers.Stop(); }
  void Settle() { peers.Settle(); }
  // The clock is passed in as an offset from t0, so no test has to wait in real time. The scope
  // makes the server the active session while the manager ticks.
  void ServerTick(float secondsAfterScheduling) {
    engine::net::NetSession::Scope scope(peers.server);
    MultiplayerDamageManager::Tick(t0 + secondsAfterScheduling);
  }
  static void Schedule(NetworkId robot, const char* part, int count) {
    MultiplayerDamageManager::ScheduleVoxelsToSetOnFireEvent(robot, MechBodyPartID(part, 2), Burning(count, 100.0f));
  }

  // A scene of its own: its damage manager starts with no fire pending.
  engine::Engine engine;
  // Declared before peers, so it is destroyed after the sessions that hold it as a listener.
  FireWatcher watcher;
  onlinetest::LoopbackPeers peers{27145};
  float t0 = 0.0f;
};

TEST_F(MultiplayerDamageManagerFireTest, TwoPartsOfOneRobotGoOutInOneMessageOnceTheWaitHasPassed) {
  const NetworkId robot{1, 5};
  Schedule(robot, "Torso", 3);
  const float armed = MultiplayerDamageManager::GetTimeToSendNextFireEvent();
  EXPECT_FLOAT_EQ(armed, t0 + 0.5f);
  // The second part is scheduled before anything is sent. It must join the pending table without
  // pushing the send time back, or steady burning could delay the message for ever.
  Schedule(robot, "Head", 2);
  EXPECT_FLOAT_EQ(MultiplayerDamageManager::GetTimeToSendNextFireEvent(), armed) << "later voxels keep the send time";

  ServerTick(0.45f);
  Settle();
  EXPECT_TRUE(watcher.received.empty()) << "nothing before TimeBetweenFireEvents";

  ServerTick(0.5f);
  Settle();
  ASSERT_EQ(watcher.received.size(), 1u);
  const FireSpreadToken::Dictionary& message = watcher.received[0];
  ASSERT_EQ(message.size(), 1u);
  const FireSpreadToken::PartMap& parts = message.at(robot);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts.at(MechBodyPartID("Torso", 2)).size(), 3u);
  ASSERT_EQ(parts.at(MechBodyPartID("Head", 2)).size(), 2u);
  // Burning gave the Head voxels X 0 and 1, so X 1 at index 1 shows that positions and their order
  // survive the trip.
  EXPECT_EQ(parts.at(MechBodyPartID("Head", 2))[1].VoxelPoint.X, 1);

  // The first batch left at 0.5, so the next is due at 0.6: a tick at 0.55 sends nothing and one
  // at 0.6 does.
  ServerTick(0.55f);
  Settle();
  EXPECT_EQ(watcher.received.size(), 1u) << "the next batch waits 0.1 s";
  ServerTick(0.6f);
  Settle();
  ASSERT_EQ(watcher.received.size(), 2u);
  EXPECT_EQ(FireSpreadEvent::VoxelCount(watcher.received[1]), 0) << "an empty message closes the burst";
  EXPECT_TRUE(MultiplayerDamageManager::GetPendingFireDamage().empty());
  // A negative send time means that nothing is armed, which is why the tick at 5.0 sends nothing.
  EXPECT_LT(MultiplayerDamageManager::GetTimeToSendNextFireEvent(), 0.0f);

  ServerTick(5.0f);
  Settle();
  EXPECT_EQ(watcher.received.size(), 2u) << "nothing more until new voxels burn";
}

TEST_F(MultiplayerDamageManagerFireTest, ABurstOfFortyFiveVoxelsGoesOutInTwentiesThenTheRest) {
  Schedule(NetworkId{1, 5}, "Torso", 30);
  Schedule(NetworkId{1, 6}, "LeftArm", 15);
  for (int i = 0; i < 4; ++i) {
    // Ticks fall at 0.5, 0.61, 0.72 and 0.83. Steps of 0.11 stay clear of the 0.1 gap, so float
    // rounding cannot make a tick come just too early.
    ServerTick(0.5f + 0.11f * static_cast<float>(i));
    Settle();
  }
  ASSERT_EQ(watcher.received.size(), 4u);
  std::vector<int> counts;
  for (const auto& message : watcher.received) counts.push_back(FireSpreadEvent::VoxelCount(message));
  // 30 + 15 = 45 voxels leave as 20, 20 and 5, then the empty closing message. One batch of 20 has
  // to mix both robots, since 30 voxels cannot fill two batches and 15 cannot fill one.
  EXPECT_EQ(counts, (std::vector<int>{20, 20, 5, 0}));
  EXPECT_LT(MultiplayerDamageManager::GetTimeToSendNextFireEvent(), 0.0f);
}

}  // namespace
