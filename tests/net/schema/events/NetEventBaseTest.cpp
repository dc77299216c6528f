/*
 * Checks how events are created, refused, filled and delivered, with the events of TestEvents.h
 * raised on a local server session. The fixture registers their types before the session starts. A
 * test then creates an event, reads it and gives it back with ReleaseEvent, or posts it and ticks
 * the session so that a registered listener sees it. SendAll carries values into a second instance
 * to show what a peer would read. The assertions at the end are settled at compile time.
 */
#include "net/schema/events/NetEventBase.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "../SchemaFixture.h"
#include "TestEvents.h"
#include "engine/net/LoopbackTransport.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/events/EntityEventListener.h"
#include "net/schema/events/GlobalEventListener.h"
#include "net/schema/states/CharacterState.h"
#include "online/VoxelPositionsToken.h"

using engine::net::Delivery;
using engine::net::GlobalTargets;
using engine::net::NetException;

namespace {

// Copies the values out during OnEvent instead of keeping the event, whose instance may be used
// again. fireType starts at -1, which the clamp to 0..10 can never deliver.
struct Receiver : engine::net::NetworkCallbacks, ITestServerEventListener {
  int received = 0;
  std::int32_t fireType = -1;
  std::string text;
  void OnEvent(TestServerEvent& e) override {
    ++received;
    fireType = e.FireType();
    text = e.ToString();
  }
};

class NetEventBaseTest : public SchemaSession {
 protected:
  void SetUp() override {
    // The step has to be in place before the base SetUp, so that the test types are registered
    // along with the schema.
    NetworkInternal_User::AddSetupStep([](engine::net::NetSession& s) {
      s.RegisterType(TestServerEvent_Meta::Instance());
      s.RegisterType(TestClientEvent_Meta::Instance());
      s.RegisterType(TestEntityEvent_Meta::Instance());
    });
    SchemaSession::SetUp();
  }
  void TearDown() override {
    SchemaSession::TearDown();
    // The steps are held by the class and not by the fixture, so without this call they would
    // still be there for the next test.
    NetworkInternal_User::ClearSetupSteps();
  }
  // Turns the outcome into text, so that a call which fails to throw shows up as a readable
  // mismatch with "no exception". Exceptions other than NetException pass through to the test
  // framework.
  template <class F>
  static std::string MessageOf(F&& raise) {
    try {
      raise();
    } catch (const NetException& e) {
      return e.what();
    }
    return "no exception";
  }
};

TEST_F(NetEventBaseTest, SenderRulesFailWithTheirMessagesAndCreateNothing) {
  // The live count is read before the refused calls and compared after them: an instance taken and
  // not given back would raise it.
  const int live = TestClientEvent_Meta::Instance().liveCount();
  // A single-player game runs a local server: server events pass, client events fail.
  EXPECT_EQ(MessageOf([] { TestClientEvent::Create(); }), "You are not a client, you can not raise this event");
  EXPECT_EQ(MessageOf([] { TestClientEvent::Post(GlobalTargets::OnlyServer); }),
            "You are not a client, you can not raise this event");
  EXPECT_EQ(TestClientEvent_Meta::Instance().liveCount(), live);

  engine::net::LoopbackNetwork network{3};
  engine::net::NetSession client;
  ASSERT_TRUE(client.StartClient(network.CreateEndpoint()));
  {
    // Makes the client the active session, the one the static Create works on. It ends with this
    // block, before the client is shut down, and the server session is active again.
    engine::net::NetSession::Scope scope(client);
    const int before = TestServerEvent_Meta::Instance().liveCount();
    EXPECT_EQ(MessageOf([] { TestServerEvent::Create(GlobalTargets::AllClients); }),
              "You are not the server, you can not raise this event");
    EXPECT_EQ(TestServerEvent_Meta::Instance().liveCount(), before);
  }
  client.Shutdown();
}

TEST_F(NetEventBaseTest, CreateFormsFillTargetsAndDelivery) {
  TestServerEvent* plain = TestServerEvent::Create();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->globalTargets(), GlobalTargets::Everyone);
  EXPECT_EQ(plain->delivery(), Delivery::ReliableOrdered);
  TestServerEvent* unreliable = TestServerEvent::Create(GlobalTargets::AllClients, Delivery::Unreliable);
  ASSERT_NE(unreliable, nullptr);
  EXPECT_EQ(unreliable->globalTargets(), GlobalTargets::AllClients);
  EXPECT_EQ(unreliable->delivery(), Delivery::Unreliable);
  // The type of a single argument picks the form, and the value left out takes its default:
  // Everyone for the targets, ReliableOrdered for the delivery.
  TestServerEvent* byDelivery = TestServerEvent::Create(Delivery::Unreliable);
  TestServerEvent* byTargets = TestServerEvent::Create(GlobalTargets::OnlyServer);
  ASSERT_TRUE(byDelivery != nullptr && byTargets != nullptr);
  EXPECT_EQ(byDelivery->globalTargets(), GlobalTargets::Everyone);
  EXPECT_EQ(byTargets->delivery(), Delivery::ReliableOrdered);
  // These events were created but never posted, so the test has to give them back itself.
  for (auto* e : {plain, unreliable, byDelivery, byTargets}) session.ReleaseEvent(*e);
}

TEST_F(NetEventBaseTest, PostClampsThroughTheSettersAndDeliversLocally) {
  Receiver receiver;
  session.AddGlobalListener(receiver);
  // The arguments after targets and delivery go to SetProperties in its order. The setters store
  // 12 as 10, 25 as 20 and -30 as -20. The 0.004 is still whole in the text below, since local
  // delivery does not cut values to the wire step.
  EXPECT_TRUE(TestServerEvent::Post(GlobalTargets::Everyone, Delivery::ReliableOrdered, 12,
                                    engine::Vector3(25.0f, -30.0f, 0.004f), std::string("Head"), true,
                                    engine::net::NetworkId(1, 2), nullptr, 7, 0.5f));
  session.Tick();
  ASSERT_EQ(receiver.received, 1);
  EXPECT_EQ(receiver.fireType, 10);
  // The owner id prints as one number with the second part in the upper 32 bits: 2 * 4294967296 +
  // 1 = 8589934593. A null token prints as nothing.
  EXPECT_EQ(receiver.text,
            "[TestServerEvent FireType=10 ImpactDirection=(20, -20, 0.004) BodyPartName=Head KnockBack=True "
            "OwnerID=8589934593 VoxelPositionsToken= AttackID=7 Seconds=0.5]");
  session.RemoveGlobalListener(receiver);
}

TEST_F(NetEventBaseTest, ValuesArriveAsThePeerReadsThem) {
  TestServerEvent* sent = TestServerEvent::Create();
  ASSERT_NE(sent, nullptr);
  sent->SetFireType(-3);
  EXPECT_EQ(sent->FireType(), 0);
  // The setter clamps 25 to 20. The wire then rounds down to steps of 0.01 counted from -20, so
  // 0.7001 arrives as 0.70 and -0.1201 as -0.13, not -0.12.
  sent->SetImpactDirection(engine::Vector3(25.0f, 0.7001f, -0.1201f));
  // AttackID declares no range, so a value this large is neither clamped nor shortened.
  sent->SetAttackID(1 << 30);
  sent->SetVoxelPositionsToken(std::make_shared<VoxelPositionsToken>(std::vector<std::int32_t>{4, 5}));
  // Built directly on the stack and not through Create, so it needs no ReleaseEvent.
  TestServerEvent got(TestServerEvent_Meta::Instance());
  SendAll(*sent, got);
  EXPECT_EQ(got.ImpactDirection().x, 20.0f);
  EXPECT_NEAR(got.ImpactDirection().y, 0.70f, 1e-4f);
  EXPECT_NEAR(got.ImpactDirection().z, -0.13f, 1e-4f);
  EXPECT_EQ(got.AttackID(), 1 << 30);
  auto* token = dynamic_cast<VoxelPositionsToken*>(got.VoxelPositionsToken());
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(token->VoxelPositions, (std::vector<std::int32_t>{4, 5}));
  // An int with a declared bit count still travels whole in an event.
  sent->SetFireType(10);
  EXPECT_EQ(WireOf(*sent, 0).bits, 32);
  session.ReleaseEvent(*sent);

  // Unset values arrive empty, and a recycled instance shows nothing of its last use.
  TestServerEvent* again = TestServerEvent::Create();
  ASSERT_NE(again, nullptr);
  // The event released just above held 1 << 30 here and a token in its token property. Either
  // would show if a reused instance were not reset.
  EXPECT_EQ(again->AttackID(), 0);
  EXPECT_EQ(again->VoxelPositionsToken(), nullptr);
  TestServerEvent empty(TestServerEvent_Meta::Instance());
  SendAll(*again, empty);
  EXPECT_EQ(empty.BodyPartName(), "");
  EXPECT_FALSE(empty.OwnerID());
  EXPECT_EQ(empty.VoxelPositionsToken(), nullptr);
  session.ReleaseEvent(*again);
}

TEST_F(NetEventBaseTest, AnEventWithoutPropertiesPrintsItsNameInBrackets) {
  TestClientEvent e(TestClientEvent_Meta::Instance());
  EXPECT_EQ(e.ToString(), "[TestClientEvent]");
}

TEST_F(NetEventBaseTest, EntityEventsNeedAnAttachedEntity) {
  try {
    // The cast gives the null its entity pointer type. The exception carries just the name of the
    // argument as its text.
    TestEntityEvent::Create(static_cast<engine::net::NetEntity*>(nullptr));
    ADD_FAILURE() << "no exception";
  } catch (const engine::net::NetArgumentNullException& e) {
    EXPECT_STREQ(e.what(), "entity");
  }
  engine::net::NetEntity* robot = session.Instantiate(NetTemplates::Mech_Player);
  ASSERT_NE(robot, nullptr);
  TestEntityEvent* e = TestEntityEvent::Create(robot, engine::net::EntityTargets::EveryoneExceptController);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->entityTargets(), engine::net::EntityTargets::EveryoneExceptController);
  // Entity events default to Unreliable, unlike the global events above with their
  // ReliableOrdered.
  EXPECT_EQ(e->delivery(), Delivery::Unreliable);
  EXPECT_EQ(e->targetEntityId(), robot->networkId());
  session.ReleaseEvent(*e);
  // The trailing true is the isShieldBash argument of SetProperties.
  EXPECT_TRUE(TestEntityEvent::Post(robot, true));
  session.Destroy(robot);
}

// The bases implement every listener of their kind, so a derived class
// overrides only what it handles and the rest reach empty operations.
#define IS_GLOBAL_LISTENER(Event, Id) static_assert(std::is_base_of_v<I##Event##Listener, GlobalEventListener>);
// The list macro expands to one assertion per event, so an event added to the schema but not to
// the listener base stops the build here.
NET_GLOBAL_EVENTS(IS_GLOBAL_LISTENER)
#define IS_ENTITY_LISTENER(Event, Id)                                                         \
  static_assert(std::is_base_of_v<I##Event##Listener, EntityEventListener<>>);                \
  static_assert(std::is_base_of_v<I##Event##Listener, EntityEventListener<ICharacterState>>); \
  static_assert(!std::is_base_of_v<I##Event##Listener, GlobalEventListener>);
NET_ENTITY_EVENTS(IS_ENTITY_LISTENER)
static_assert(!std::is_abstract_v<GlobalEventListener>);
// A base that inherits a pure OnEvent without overriding it would be abstract, so this also proves
// that the empty operations exist.
static_assert(!std::is_abstract_v<EntityEventListener<ICharacterState>>);
static_assert(std::is_base_of_v<engine::net::GlobalCallbacks, GlobalEventListener>);
static_assert(std::is_base_of_v<engine::net::EntityBehaviourOf<ICharacterState>, EntityEventListener<ICharacterState>>);

}  // namespace
