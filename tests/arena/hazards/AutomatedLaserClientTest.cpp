// Automated lasers as a client sees them, over a loopback server and client:
// the server's create event makes the client's beam on the named robot, the
// client's beam waits for the server's fire event however long it targets,
// and the dismiss event takes it back; the server's own dismiss takes its
// beam back through the event it raised.
#include <gtest/gtest.h>

#include "arena/AutomatedLaserManager.h"
#include "arena/hazards/AutomatedLaserBlast.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/net/NetworkModule.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/events/ActivateAutomatedLaserBlastEvent.h"
#include "net/schema/events/CreateAutomatedLaserBlastEvent.h"
#include "net/schema/events/DismissAutomatedLaserBlastEvent.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "tests/online/LoopbackPeers.h"

using engine::Vector3;
using engine::net::GlobalTargets;

namespace {

// Checks that a client's laser beams obey the server's events and not their own clock. Server and
// client run in one process and share one scene and one AutomatedLaserManager, so the
// NetSession::Scope in force decides which peer the code runs as. The Server helpers raise an
// event as the server and then settle the peers, so the client has handled it before the test
// reads the beam pool. Time passes through ClientSeconds, as the client. A beam's server ID ties
// its create, fire and dismiss events together.
class AutomatedLaserClientTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
    lasers = engine::GameObject::Create("Lasers")->AddComponent<AutomatedLaserManager>();
    // One second of targeting, so the 2.5 s that a test lets pass as the client is well beyond it.
    lasers->TimeToActivateLaser = 1.0f;
    ASSERT_TRUE(peers.Start(true));
    robot = engine::GameObject::Create("Enemy")->AddComponent<Character>();
    // The robot is attached as the server, which gives it the network ID that the create events
    // name.
    engine::net::NetSession::Scope scope(peers.server);
    ASSERT_NE(engine::net::AttachObject(peers.server, NetTemplates::Mech_Swordsman1, *robot->gameObject()), nullptr);
    robot->transform()->SetPosition(Vector3(0, 0, 5));
    // Settling here lets the attached robot reach the client before a test sends an event that
    // names it.
    peers.Settle();
    step();
  }
  void TearDown() override {
    peers.Stop();
    EngineFixture::TearDown();
  }
  // Frames as the client's: no beam there fires on its own.
  void ClientSeconds(double seconds) {
    engine::net::NetSession::Scope scope(peers.client);
    stepSeconds(seconds);
  }
  // The inner block ends the server scope before the peers settle. A null event ends only this
  // helper, because ASSERT_NE returns from the function it stands in; the calling test goes on.
  template <class TEvent, class F>
  void ServerSends(GlobalTargets targets, F&& fill) {
    {
      engine::net::NetSession::Scope scope(peers.server);
      TEvent* made = TEvent::Create(targets);
      ASSERT_NE(made, nullptr);
      fill(*made);
      made->Send();
    }
    peers.Settle();
  }
  void ServerCreates(engine::net::NetworkId target, int id) {
    ServerSends<CreateAutomatedLaserBlastEvent>(GlobalTargets::AllClients, [&](CreateAutomatedLaserBlastEvent& e) {
      e.SetProperties(target, Vector3(0, 30, 0), false, id);
    });
  }
  void ServerActivates(int id) {
    ServerSends<ActivateAutomatedLaserBlastEvent>(
        GlobalTargets::AllClients, [&](ActivateAutomatedLaserBlastEvent& e) { e.SetLaserBlastServerID(id); });
  }

  onlinetest::LoopbackPeers peers{27531};
  AutomatedLaserManager* lasers = nullptr;
  Character* robot = nullptr;
};

TEST_F(AutomatedLaserClientTest, TheClientsBeamFollowsTheServersCreateFireAndDismiss) {
  ServerCreates(robot->GetNetworkID(), 7);
  ASSERT_EQ(lasers->AutomatedLaserBlastPool.GetNumActiveObjects(), 1);
  AutomatedLaserBlast* blast = lasers->FindActiveBlast(7);
  ASSERT_NE(blast, nullptr);
  EXPECT_TRUE(blast->IsTargetingCharacter(robot));
  EXPECT_EQ(blast->transform()->position(), Vector3(0, 30, 0));

  ClientSeconds(2.5);
  EXPECT_TRUE(blast->IsStillTargeting()) << "past the targeting time, the client waits for the server";
  EXPECT_GT(blast->GetTargetingSpeedMultiplier(), 1.0f);

  // The ID that matches no beam goes first: had the client fired on just any event, the beam would
  // already have stopped targeting here.
  ServerActivates(8);
  EXPECT_TRUE(blast->IsStillTargeting()) << "another beam's fire event";
  ServerActivates(7);
  EXPECT_FALSE(blast->IsStillTargeting());

  ServerSends<DismissAutomatedLaserBlastEvent>(GlobalTargets::AllClients,
                                               [](DismissAutomatedLaserBlastEvent& e) { e.SetLaserBlastServerID(7); });
  EXPECT_EQ(lasers->AutomatedLaserBlastPool.GetNumActiveObjects(), 0);
  EXPECT_TRUE(robot->IsAlive()) << "only the server's beam kills";
}

TEST_F(AutomatedLaserClientTest, ACreateNamingARobotTheClientDoesNotKnowMakesNoBeam) {
  const engine::net::NetworkId known = robot->GetNetworkID();
  // The same connection with an entity number 1000 higher gives a well-formed ID that belongs to
  // no robot this fixture attached.
  const engine::net::NetworkId unknown(known.connection, known.entity + 1000);
  ServerCreates(unknown, 3);
  EXPECT_EQ(lasers->AutomatedLaserBlastPool.GetNumActiveObjects(), 0);
  // A fire event for a beam that was never made must pass without making one.
  ServerActivates(3);
  EXPECT_EQ(lasers->AutomatedLaserBlastPool.GetNumActiveObjects(), 0);
}

TEST_F(AutomatedLaserClientTest, TheServersDismissTakesBackItsOwnBeamThroughItsEvent) {
  {
    engine::net::NetSession::Scope scope(peers.server);
    ASSERT_NE(lasers->CreateAutomatedLaserBlast(Vector3(0, 30, 0), robot, false, 4), nullptr);
    lasers->DismissAutomatedLaserBlast(4);
  }
  // The pool is read only after settling, since the beam goes back when the raised event is
  // handled and not necessarily inside the dismiss call.
  peers.Settle();
  EXPECT_EQ(lasers->AutomatedLaserBlastPool.GetNumActiveObjects(), 0);
}

}  // namespace
