// The jump pad's and the force field's news as a client sees it, over a
// loopback server and client: a robot the server launches from a pad shows
// the launch effect on the client at the pad's effect point and nowhere on the
// server; a launch message a client makes up is dropped; the field's
// repulsion shows its effect on the client where the server says.
#include <gtest/gtest.h>

#include <stdexcept>

#include "arena/JumpPad.h"
#include "combat/melee/AttackManager.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/net/NetworkModule.h"
#include "flow/GameFlowManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/events/ForcefieldRepulsionEvent.h"
#include "net/schema/events/JumpPadEvent.h"
#include "online/MultiplayerMatchEventRouter.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "tests/online/LoopbackPeers.h"

using engine::Vector3;
using engine::net::GlobalTargets;

namespace {

// Marks a repulsion effect the attack manager made.
class RepulseEffect : public engine::Behaviour {};

// Server and client live in one process and share the scene, including the single AttackManager. A
// NetSession::Scope chooses which side the code inside it acts for, and messages cross over in
// Settle(). An effect that is missing right after the server's call but present after Settle() was
// therefore made by the client side.
class HazardEventsClientTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::EndlessCoop);
    attacks = engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
    // An empty object is enough here, as the tests only count the pool's active objects and read
    // their position.
    attacks->JumpPadFlatVFXPool.Template =
        engine::Template("JumpPadVFX", [](engine::GameObject&, const engine::TemplateValues&) {});
    attacks->ForcefieldVFXTemplate = engine::Template(
        "ForcefieldVFX",
        [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<RepulseEffect>(); });
    engine::GameObject::Create("Match")->AddComponent<MultiplayerMatchEventRouter>();
    ASSERT_TRUE(peers.Start(true));
    robot = engine::GameObject::Create("Robot")->AddComponent<Character>();
    {
      // The robot is attached in the server's session, which makes it the server's object; the
      // peers must already be running by then.
      engine::net::NetSession::Scope scope(peers.server);
      ASSERT_NE(engine::net::AttachObject(peers.server, NetTemplates::Mech_Swordsman1, *robot->gameObject()), nullptr);
    }
    pad = engine::GameObject::Create("Pad")->AddComponent<JumpPad>();
    pad->transform()->SetPosition(Vector3(4, 0, 0));
    pad->VelocityMagnitude = 20.0f;
    engine::GameObject* effect = engine::GameObject::Create("RepulseVFX", pad->transform());
    // The effect point is a child of the pad, so its world position is (4, 0, 0) + (0, 0.3, 0) =
    // (4, 0.3, 0), the place checked later.
    effect->transform()->SetLocalPosition(Vector3(0, 0.3f, 0));
    pad->RepulseVFXPosition = effect->transform();
    // Lets the attached robot become known to the client before a test sends an event about it.
    peers.Settle();
    step();
  }
  void TearDown() override {
    // The peers are stopped while the scene still exists, before the base fixture takes it down.
    peers.Stop();
    EngineFixture::TearDown();
  }
  int LaunchEffects() const { return attacks->JumpPadFlatVFXPool.GetNumActiveObjects(); }

  onlinetest::LoopbackPeers peers{27541};
  AttackManager* attacks = nullptr;
  Character* robot = nullptr;
  JumpPad* pad = nullptr;
};

TEST_F(HazardEventsClientTest, AServersLaunchShowsOnTheClientAtThePadAndAClientCannotRaiseOne) {
  {
    engine::net::NetSession::Scope scope(peers.server);
    pad->SendCharacterFlying(robot, true);
    // Checked before Settle(), while the client has not yet handled the message, so an effect here
    // could only be the server's own.
    EXPECT_EQ(LaunchEffects(), 0) << "the server itself plays no effect";
  }
  peers.Settle();
  // Asserted rather than expected, because front() on an empty list below would be undefined.
  ASSERT_EQ(LaunchEffects(), 1);
  const engine::Transform* shown = attacks->JumpPadFlatVFXPool.GetAllActiveObjects().front();
  EXPECT_EQ(shown->position(), Vector3(4, 0.3f, 0));

  {
    engine::net::NetSession::Scope scope(peers.client);
    // The refusal comes at creation, so the client never gets an event it could fill in or send.
    EXPECT_THROW(JumpPadEvent::Create(GlobalTargets::Everyone), std::exception) << "a client cannot raise a launch";
  }
  // Settling again gives a stray message time to arrive, so the unchanged count means that none
  // was sent.
  peers.Settle();
  EXPECT_EQ(LaunchEffects(), 1) << "only the server launches robots";
}

TEST_F(HazardEventsClientTest, TheFieldsRepulsionShowsItsEffectOnTheClientWhereTheServerSays) {
  {
    engine::net::NetSession::Scope scope(peers.server);
    // The event is raised by hand, without a force field in the scene, so this covers the way from
    // the message to the effect and not the field's own trigger.
    ForcefieldRepulsionEvent* repulsed = ForcefieldRepulsionEvent::Create(GlobalTargets::AllClients);
    ASSERT_NE(repulsed, nullptr);
    repulsed->SetProperties(Vector3(30, 2, -0.5f), Vector3(0, 0, -1), false);
    repulsed->Send();
  }
  EXPECT_EQ(engine::FindObjectOfType<RepulseEffect>(), nullptr) << "nothing before the client hears of it";
  peers.Settle();
  // The effect is found by its marker component, which only the template set in SetUp adds.
  const RepulseEffect* effect = engine::FindObjectOfType<RepulseEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform()->position(), Vector3(30, 2, -0.5f));
  // The push direction was (0, 0, -1), so an effect turned along it has a forward z of -1; an
  // unturned one would have +1.
  EXPECT_NEAR(effect->transform()->forward().z, -1.0f, 1e-4f) << "it faces the way the robot was pushed";
}

}  // namespace
