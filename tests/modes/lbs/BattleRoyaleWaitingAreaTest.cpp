// The last-bot-standing practice area on the server: a connected player gets
// a robot of his own on the waiting room's deck as soon as he is there, and
// another one a respawn wait after it is struck down; once the match has
// left the waiting area nobody is put back in it. Levels without a waiting
// room give nobody a robot and say so once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/GlobalEvents.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/lbs/BattleRoyaleTransportBotLocation.h"
#include "net/schema/states/BattleRoyaleManagerState.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/combat/upgrades/UpgradeFixture.h"
#include "tests/online/LoopbackPeers.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {

using engine::net::NetSession;
using Progress = BattleRoyaleMatchProgress;

class BattleRoyaleWaitingAreaTest : public upgradestest::UpgradeFixture {
 protected:
  void SetUp() override {
    UpgradeFixture::SetUp();
    Enter(GameMode::BattleRoyale);
    ASSERT_TRUE(peers.Start(true));
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    battle = engine::GameObject::Create("BattleRoyaleManager")->AddComponent<BattleRoyaleManager>();
    battle->state = &brState;
    battle->TimeToWaitBetweenRespawnsInWaitingArea = 3.0f;
    battle->WaitingAreaSpawnSpread = 4.0f;
    me.SetPlayFabID("Me");
    me.SetDisplayName("Me");
  }
  void TearDown() override {
    peers.Stop();
    MultiplayerPlayerInfoManager::Clear();
    UpgradeFixture::TearDown();
  }
  // "Me" joins on the client's connection and the server opens the waiting area.
  void JoinAndOpenTheWaitingArea() {
    NetSession::Scope scope(peers.server);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(&me);
    MultiplayerPlayerInfoManager::BindConnection(*peers.server.connections()[0], "Me");
    battle->serverInitializeData();
  }
  Character* robotOfMe() const { return tracker->TryGetLivingCharacterWithPlayFabID("Me"); }

  onlinetest::LoopbackPeers peers{27419};
  CharacterTracker* tracker = nullptr;
  BattleRoyaleManager* battle = nullptr;
  BattleRoyaleManagerState brState{BattleRoyaleManagerState_Meta::Instance()};
  PlayerInfoState me{PlayerInfoState_Meta::Instance()};
};

TEST_F(BattleRoyaleWaitingAreaTest, APlayerStandsInTheWaitingRoomAndComesBackAfterTheRespawnWait) {
  const engine::Vector3 anchorAt(40.0f, 20.0f, -8.0f);
  engine::GameObject::Create("Anchor")
      ->AddComponent<BattleRoyaleWaitingRoomTransportBotAnchor>()
      ->transform()
      ->SetPosition(anchorAt);
  JoinAndOpenTheWaitingArea();
  NetSession::Scope scope(peers.server);
  ASSERT_EQ(static_cast<Progress>(brState.MatchProgress()), Progress::InWaitingArea);
  stepSeconds(0.6);
  Character* robot = robotOfMe();
  ASSERT_NE(robot, nullptr) << "a player who has just joined has a robot in the practice area";
  ASSERT_NE(robot->entity(), nullptr);
  EXPECT_EQ(robot->entity()->controller(), peers.server.connections()[0]);
  const engine::Vector3 offset = robot->transform()->position() - anchorAt;
  EXPECT_LE(std::abs(offset.x), 4.0f);
  EXPECT_LE(std::abs(offset.z), 4.0f);
  EXPECT_NEAR(offset.y, 0.0f, 1e-4f);
  const auto* mover = dynamic_cast<const FirstPersonMover*>(robot);
  ASSERT_NE(mover, nullptr);
  EXPECT_TRUE(mover->HasConstructionFinished()) << "no construction bay in the practice area";
  stepSeconds(2.0);
  EXPECT_EQ(tracker->GetAllLivingCharacters().size(), 1u) << "one robot for one player";

  robot->Kill(nullptr, DamageSourceType::None, -1);
  stepSeconds(2.5);
  EXPECT_EQ(robotOfMe(), nullptr) << "struck down, he waits between respawns";
  stepSeconds(1.1);
  ASSERT_NE(robotOfMe(), nullptr) << "and then stands in the waiting room again";
  EXPECT_NE(robotOfMe(), robot);

  // Beyond the waiting area the transport bots bring the robots: nobody is put back in it.
  brState.SetMatchProgress(static_cast<int>(Progress::GatheringGarbageBotsInRing));
  robotOfMe()->Kill(nullptr, DamageSourceType::None, -1);
  stepSeconds(5.0);
  EXPECT_EQ(robotOfMe(), nullptr);
}

TEST_F(BattleRoyaleWaitingAreaTest, WithoutAWaitingRoomNobodyGetsARobotAndTheServerSaysSoOnce) {
  engine::LogCapture log(true);
  JoinAndOpenTheWaitingArea();
  NetSession::Scope scope(peers.server);
  stepSeconds(3.0);
  EXPECT_EQ(robotOfMe(), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no waiting room to put Me in"));
}

}  // namespace
