// A client's own robot on a jump pad, over a loopback server and client: the
// client launched its copy itself; when the server's news of the launch
// arrives, the copy jumps again with the server's velocity, never faster than
// the pad launches, and shows no second effect. News of a launch from a pad
// the copy did not use just shows the effect; a velocity that is not a
// number is dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "arena/JumpPad.h"
#include "combat/melee/AttackManager.h"
#include "core/GlobalEventManager.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/net/NetworkModule.h"
#include "flow/GameFlowManager.h"
#include "net/schema/events/JumpPadEvent.h"
#include "online/MultiplayerMatchEventRouter.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/robots/RobotPeers.h"

using engine::Vector3;

namespace {

// A humanoid robot that remembers every jump it is sent on.
class LaunchedRobot : public FirstPersonMover {
 public:
  void TriggerJump(const Vector3& jumpVelocity) override {
    Launches.push_back(jumpVelocity);
    FirstPersonMover::TriggerJump(jumpVelocity);
  }
  std::vector<Vector3> Launches;
};

class JumpPadClientLaunchTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::EndlessCoop);
    attacks = engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
    attacks->JumpPadFlatVFXPool.Template =
        engine::Template("JumpPadVFX", [](engine::GameObject&, const engine::TemplateValues&) {});
    engine::GameObject::Create("Match")->AddComponent<MultiplayerMatchEventRouter>();
    ASSERT_TRUE(peers.Start());

    // The server builds the robot and hands its control to the client.
    entity = peers.SpawnOnServer();
    ASSERT_NE(entity, nullptr);
    serverRobot = peers.ServerRobotOf(entity);
    {
      engine::net::NetSession::Scope scope(peers.server);
      entity->AssignControl(*peers.server.connections().front());
    }
    copy = peers.ClientCopyOf(entity);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(peers.Pump([&] { return copy->entity() != nullptr && copy->entity()->HasControl(); }));
    // Both peers share this one scene; on a real client only its own copy is
    // there for the launch news to find.
    tracker->StopTrackingCharacter(serverRobot);

    pad = engine::GameObject::Create("Pad")->AddComponent<JumpPad>();
    pad->transform()->SetPosition(Vector3(4, 0, 0));
    pad->VelocityMagnitude = 20.0f;
    step();
  }
  void TearDown() override {
    peers.Stop();
    EngineFixture::TearDown();
  }
  int Effects() const { return attacks->JumpPadFlatVFXPool.GetNumActiveObjects(); }
  // The client's copy launched itself from the pad with that id just now.
  void CopyLaunchedFrom(int padIndex) {
    engine::net::NetSession::Scope scope(peers.client);
    copy->SetJumpPadTriggeredData(TimeManager::GetNetworkServerFrame(), padIndex);
  }
  // Runs both peers until the client's copy jumps again or an effect shows
  // (a little while at most, well inside the copy's memory of its launch).
  void Deliver(int effectsBefore) {
    peers.Pump([&] { return !copy->Launches.empty() || Effects() > effectsBefore; }, 20);
  }

  robotstest::RobotPeers<LaunchedRobot> peers{27571};
  CharacterTracker* tracker = nullptr;
  AttackManager* attacks = nullptr;
  engine::net::NetEntity* entity = nullptr;
  LaunchedRobot* serverRobot = nullptr;
  LaunchedRobot* copy = nullptr;
  JumpPad* pad = nullptr;
};

TEST_F(JumpPadClientLaunchTest, TheServersLaunchOfTheClientsOwnRobotIsReappliedWithoutASecondEffect) {
  CopyLaunchedFrom(pad->GetUniqueSceneIndex());
  {
    engine::net::NetSession::Scope scope(peers.server);
    pad->SendCharacterFlying(serverRobot, true);
  }
  ASSERT_EQ(serverRobot->Launches.size(), 1u) << "the server launches its robot";
  Deliver(0);
  ASSERT_EQ(copy->Launches.size(), 1u);
  EXPECT_EQ(copy->Launches.front(), Vector3(0, 20, 0)) << "the server's velocity over the client's own";
  EXPECT_EQ(copy->GetVelocity(), Vector3(0, 20, 0));
  EXPECT_EQ(Effects(), 0) << "its own launch already showed one";
}

TEST_F(JumpPadClientLaunchTest, AReappliedLaunchIsNeverFasterThanThePadAndNewsOfAnotherPadOnlyShowsTheEffect) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    bool fromThisPad;  // the copy launched itself from the pad the news names
    Vector3 sent;
    std::optional<Vector3> reapplied;
    int effects;
  };
  const Case cases[] = {
      {"slower than the pad: as sent", true, Vector3(0, 15, 0), Vector3(0, 15, 0), 0},
      {"faster than the pad: at the pad's speed", true, Vector3(0, 50, 0), Vector3(0, 20, 0), 0},
      {"faster and slanted: the same way at the pad's speed", true, Vector3(30, 40, 0), Vector3(12, 16, 0), 0},
      {"not a number: dropped", true, Vector3(nan, 20, 0), std::nullopt, 0},
      {"another pad: only the effect", false, Vector3(0, 20, 0), std::nullopt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    copy->Launches.clear();
    const int padIndex = pad->GetUniqueSceneIndex();
    CopyLaunchedFrom(c.fromThisPad ? padIndex : padIndex - 1);
    const int before = Effects();
    {
      engine::net::NetSession::Scope scope(peers.server);
      JumpPadEvent* news = JumpPadEvent::Create(engine::net::GlobalTargets::AllClients);
      ASSERT_NE(news, nullptr);
      news->SetProperties(entity->networkId(), Vector3(4, 0.3f, 0), Vector3::zero(), c.sent, false, padIndex);
      news->Send();
    }
    Deliver(before);
    peers.Pump([] { return false; }, 3);  // nothing more follows
    if (c.reapplied) {
      ASSERT_EQ(copy->Launches.size(), 1u);
      EXPECT_NEAR(Vector3::Distance(copy->Launches.front(), *c.reapplied), 0.0f, 1e-4f);
    } else {
      EXPECT_TRUE(copy->Launches.empty());
    }
    EXPECT_EQ(Effects() - before, c.effects);
  }
}

}  // namespace
