// The command-rate monitor of a player's robot on a match server: windows of
// 2.5 s of real time, more than 80 commands a second in four windows in a
// row ends the robot's life, and a flagged player's repeated server frames
// are void.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/SpeedHackCommandMonitor.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/robots/RobotNetwork.h"

namespace {

class SpeedHackCommandMonitorTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    ASSERT_TRUE(network.Start(engine));
    robot = engine::GameObject::Create("Player")->AddComponent<FirstPersonMover>();
    network.Attach(robot);
  }
  void TearDown() override {
    MultiplayerPlayerInfoManager::Clear();
    network.Stop(engine);
    EngineFixture::TearDown();
  }
  // Sends `perSecond` commands a second, each with a new server frame, for
  // whole windows of 2.6 s; the window closes with the first command past it.
  void SendWindows(SpeedHackCommandMonitor& monitor, const std::vector<int>& perSecond) {
    for (int rate : perSecond) {
      const int commands = static_cast<int>(rate * 2.6f);
      for (int i = 0; i < commands; ++i) monitor.TrackCommandAt(++frame, time + i / static_cast<float>(rate));
      time += 2.6f;
    }
    monitor.TrackCommandAt(++frame, time);  // closes the last window
  }

  robotstest::RobotNetwork network;
  FirstPersonMover* robot = nullptr;
  int frame = 0;
  float time = 10.0f;
};

TEST_F(SpeedHackCommandMonitorTest, FourFastWindowsInARowEndTheRobot) {
  struct Case {
    std::vector<int> rates;
    bool banned;
  };
  const Case cases[] = {
      {{90, 90, 90, 90}, true},
      {{90, 90, 90}, false},
      {{79, 79, 79, 79, 79}, false},
      // A normal window in between starts the count again.
      {{90, 90, 90, 60, 90, 90, 90}, false},
      {{90, 90, 90, 60, 90, 90, 90, 90}, true},
  };
  for (const Case& c : cases) {
    SpeedHackCommandMonitor monitor(robot);
    SendWindows(monitor, c.rates);
    EXPECT_EQ(monitor.ShouldBeBanned(), c.banned) << c.rates.size() << " windows";
  }
}

TEST_F(SpeedHackCommandMonitorTest, TheBanKillsThePlayersRobotAndTakesHisClonesOnTheServer) {
  // The cheater and another player of the match, each with clones left.
  PlayerInfoState cheater(PlayerInfoState_Meta::Instance());
  PlayerInfoState other(PlayerInfoState_Meta::Instance());
  cheater.SetPlayFabID("cheater");
  other.SetPlayFabID("other");
  for (PlayerInfoState* record : {&cheater, &other}) {
    record->SetNumClones(3);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(record);
  }
  robot->state()->SetPlayFabID("cheater");

  SpeedHackCommandMonitor monitor(robot);
  SendWindows(monitor, {120, 120, 120});
  EXPECT_EQ(cheater.NumClones(), 3) << "three fast windows are not yet a ban";
  SendWindows(monitor, {120});
  EXPECT_TRUE(monitor.ShouldBeBanned());
  EXPECT_FALSE(robot->IsAlive());
  EXPECT_EQ(cheater.NumClones(), 0);
  EXPECT_EQ(other.NumClones(), 3);
}

TEST_F(SpeedHackCommandMonitorTest, ServerFramesAreRememberedForTheCurrentWindowOnly) {
  SpeedHackCommandMonitor monitor(robot);
  monitor.TrackCommandAt(100, 0.0f);
  monitor.TrackCommandAt(100, 0.1f);
  monitor.TrackCommandAt(101, 0.2f);
  EXPECT_TRUE(monitor.IsDuplicateServerFrame(100));
  EXPECT_TRUE(monitor.IsDuplicateServerFrame(101));
  EXPECT_FALSE(monitor.IsDuplicateServerFrame(102));
  // The command that closes the window starts an empty one.
  monitor.TrackCommandAt(102, 3.0f);
  EXPECT_FALSE(monitor.IsDuplicateServerFrame(100));
  EXPECT_FALSE(monitor.IsDuplicateServerFrame(102));
}

}  // namespace
