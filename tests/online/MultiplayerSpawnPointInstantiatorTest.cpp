// A level's actions on a match server's pad instantiator: the local player's
// robot, or the living enemy robot closest to the instantiator, is built on
// its pad, moved onto the pad's spot and turned its way unless the action
// builds it where it stands; without an active pad or a robot nothing
// happens.
#include <gtest/gtest.h>

#include <string>

#include "core/GlobalEventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetworkModule.h"
#include "flow/GameFlowManager.h"
#include "net/schema/NetTemplates.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpawnPoint.h"
#include "online/MultiplayerSpawnPointInstantiator.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/online/LoopbackPeers.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::net::NetSession;

class MultiplayerSpawnPointInstantiatorTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::MultiplayerDuel);
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    MultiplayerSpawnPoint::RegisterNetworkTemplate();
    ASSERT_TRUE(peers.Start(true));
    NetSession::Scope scope(peers.server);
    engine::GameObject* object = engine::GameObject::Create("Pad instantiator");
    object->transform()->SetPositionAndRotation(kPad, kFacing);
    instantiator = object->AddComponent<MultiplayerSpawnPointInstantiator>();
    step();
    pad = instantiator->GetSpawnPoint();
    ASSERT_NE(pad, nullptr);
    pad->SpawnLocation->SetLocalPosition({0.0f, 0.0f, 0.5f});
  }
  void TearDown() override {
    MultiplayerPlayerInfoManager::Clear();
    peers.Stop();
    EngineFixture::TearDown();
  }
  // A living robot of the server's standing at the position, turned away from the pad.
  FirstPersonMover* Robot(const std::string& name, const Vector3& at) {
    NetSession::Scope scope(peers.server);
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, 180, 0));
    auto* robot = object->AddComponent<FirstPersonMover>();
    EXPECT_NE(engine::net::AttachObject(peers.server, NetTemplates::Mech_Player, *object), nullptr);
    step();
    tracker->TrackLivingCharacter(robot);
    return robot;
  }
  bool Builds() const { return pad->ScreenAnimator->GetCurrentAnimatorStateInfo(0).IsName("Constructing"); }
  // The robot stands on the pad's spot, turned the pad's way.
  bool OnThePad(const FirstPersonMover* robot) const {
    return Vector3::Distance(robot->transform()->position(), pad->GetSpawnPosition()) < 1e-4f &&
           Quaternion::Angle(robot->transform()->rotation(), kFacing) < 0.01f;
  }

  static constexpr Vector3 kPad{5.0f, 0.0f, 0.0f};
  const Quaternion kFacing = Quaternion::Euler(0, 90, 0);
  onlinetest::LoopbackPeers peers{27767};
  CharacterTracker* tracker = nullptr;
  MultiplayerSpawnPointInstantiator* instantiator = nullptr;
  MultiplayerSpawnPoint* pad = nullptr;
};

TEST_F(MultiplayerSpawnPointInstantiatorTest, ThePlayersRobotIsMovedOntoThePadAndBuilt) {
  FirstPersonMover* player = Robot("Player", {20, 0, 20});
  tracker->SetPlayer(player);
  NetSession::Scope scope(peers.server);
  instantiator->SpawnPlayerHere();
  EXPECT_TRUE(OnThePad(player));
  EXPECT_NE(player->transform()->position(), kPad) << "on the pad's spot, not its middle";
  EXPECT_TRUE(Builds());
}

// Of a far robot, a near one and a nearer one that is inactive, the near
// one is built: where it stands, or moved onto the pad.
TEST_F(MultiplayerSpawnPointInstantiatorTest, TheClosestLivingEnemyRobotIsBuiltMovedOnlyByTheLastAction) {
  struct Case {
    void (MultiplayerSpawnPointInstantiator::*action)();
    bool moved;
  };
  int round = 0;
  for (const Case c : {Case{&MultiplayerSpawnPointInstantiator::SpawnClosestEnemyCharacter, false},
                       Case{&MultiplayerSpawnPointInstantiator::SpawnAndMoveClosestEnemyCharacter, true}}) {
    SCOPED_TRACE(c.moved);
    const std::string tag = std::to_string(++round);
    FirstPersonMover* far = Robot("Far " + tag, {30, 0, 0});
    FirstPersonMover* near = Robot("Near " + tag, {9, 0, 0});
    FirstPersonMover* inactive = Robot("Inactive " + tag, {6, 0, 0});
    inactive->gameObject()->SetActive(false);
    const Vector3 nearAt = near->transform()->position();
    {
      NetSession::Scope scope(peers.server);
      (instantiator->*c.action)();
    }
    EXPECT_TRUE(Builds());
    EXPECT_EQ(OnThePad(near), c.moved);
    if (!c.moved) EXPECT_EQ(near->transform()->position(), nearAt);
    EXPECT_EQ(far->transform()->position(), Vector3(30, 0, 0));
    for (FirstPersonMover* robot : {far, near, inactive}) engine::Destroy(robot->gameObject());
    stepSeconds(4.5);  // the build is over, the screen idles
  }
}

TEST_F(MultiplayerSpawnPointInstantiatorTest, NothingHappensWithoutAnActivePadOrARobot) {
  NetSession::Scope scope(peers.server);
  instantiator->SpawnPlayerHere();                    // no player
  instantiator->SpawnAndMoveClosestEnemyCharacter();  // no robot at all
  EXPECT_FALSE(Builds());

  FirstPersonMover* player = Robot("Player", {20, 0, 20});
  tracker->SetPlayer(player);
  pad->gameObject()->SetActive(false);
  instantiator->SpawnPlayerHere();
  instantiator->SpawnAndMoveClosestEnemyCharacter();
  EXPECT_EQ(player->transform()->position(), Vector3(20, 0, 20));
  pad->gameObject()->SetActive(true);
  step();
  EXPECT_FALSE(Builds());
}

}  // namespace
