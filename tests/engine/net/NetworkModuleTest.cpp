/*
 * Runs a NetworkModule inside the engine fixture and checks how networked entities and game
 * objects follow each other. Each test starts the module's session, and step() then advances the
 * engine and that session together. SetUp installs a static hook that gives sessions the schema
 * and the robot template, whose build function adds a counting behaviour to the new object. The
 * proxy test also runs a client session, which the engine does not drive, so the test ticks it by
 * hand after each step.
 */
#include "engine/net/NetworkModule.h"

#include <gtest/gtest.h>

#include "PeerFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/net/EntityBehaviour.h"
#include "engine/net/GlobalCallbacks.h"

namespace engine::net {
namespace {

using testing::kRobotTemplate;
using testing::RobotState;

class RobotBehaviour : public EntityBehaviourOf<RobotState> {
 public:
  int attached = 0, simulated = 0;
  void Attached() override { ++attached; }
  void SimulateOwner() override { ++simulated; }
};

class PingBoard : public GlobalCallbacks, public testing::IPingEventListener {
 public:
  std::vector<int> values;
  void OnEvent(testing::PingEvent& e) override { values.push_back(e.Value()); }
};

// The function-local static is built on the first call and lives until the program ends, so the
// returned reference stays valid across tests and sessions.
const Template& RobotObject() {
  static const Template t("Robot",
                          [](GameObject& root, const TemplateValues&) { root.AddComponent<RobotBehaviour>(); });
  return t;
}

void RegisterWithObjects(NetSession& session) {
  testing::RegisterSchema(session);
  RegisterObjectTemplate(session, kRobotTemplate, testing::RobotStateMeta().typeKey(), RobotObject());
}

class NetworkModuleTest : public engine::testing::EngineFixture {
 protected:
  // The sessions already exist as members when the hook is installed, so the tests count on it
  // being applied when a session starts, not when it is constructed.
  void SetUp() override {
    engine.RegisterModule(module);
    NetSession::SetEnvironmentSetup(RegisterWithObjects);
  }
  // Sessions end while the engine still runs. The hook is static and would carry over into later
  // tests if it were not replaced by an empty one.
  void TearDown() override {
    module.session().Shutdown();
    client.session.Shutdown();
    NetSession::SetEnvironmentSetup({});
    EngineFixture::TearDown();
  }
  LoopbackNetwork network;  // outlives the sessions, which end in TearDown
  NetworkModule module;
  testing::Peer client;
};

TEST_F(NetworkModuleTest, TicksOncePerFixedStepAndBuildsEntityObjects) {
  ASSERT_TRUE(module.session().StartSinglePlayer());
  step(10);
  EXPECT_EQ(module.session().ServerFrame(), 10);

  NetEntity* entity = Network::Instantiate(kRobotTemplate, Vector3(4, 5, 6));
  ASSERT_NE(entity, nullptr);
  GameObject* object = entity->gameObject();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->transform()->position().y, 5.0f);
  auto* behaviour = object->GetComponent<RobotBehaviour>();
  ASSERT_NE(behaviour, nullptr);
  EXPECT_EQ(behaviour->attached, 1);
  EXPECT_EQ(behaviour->state(), entity->state());
  step(3);
  // One SimulateOwner call per fixed step: three steps after the entity was built give exactly 3.
  EXPECT_EQ(behaviour->simulated, 3);

  // The owner's bound transform feeds the slot at each send.
  object->transform()->SetLocalPosition(Vector3(7, 0, 0));
  step(3);
  EXPECT_EQ(entity->state()->TransformPosition(RobotState::Transform).x, 7.0f);

  // A Ref turns false once its object is gone, whereas the raw pointer would dangle, so only the
  // handle is looked at after the destroy.
  const Ref<GameObject> handle(object);
  Network::Destroy(entity);
  step(1);
  EXPECT_FALSE(handle);
}

TEST_F(NetworkModuleTest, DetachKeepsTheObjectAndAttachObjectPutsItBack) {
  ASSERT_TRUE(module.session().StartSinglePlayer());
  NetEntity* entity = Network::Instantiate(kRobotTemplate, Vector3(1, 2, 3));
  ASSERT_NE(entity, nullptr);
  GameObject* object = entity->gameObject();
  auto* behaviour = object->GetComponent<RobotBehaviour>();
  // The id is copied first because the entity pointer is not used again once it has been detached.
  const NetworkId first = entity->networkId();

  module.session().Detach(entity);
  step(1);
  EXPECT_EQ(module.session().FindEntity(first), nullptr);
  EXPECT_EQ(behaviour->entity(), nullptr);
  const Ref<GameObject> handle(object);
  ASSERT_TRUE(handle);  // the game keeps the object

  // Moving the object while no entity is bound separates the two possible sources of the new
  // state: 5 is the object's current x, 1 would be the x it was first instantiated with.
  object->transform()->SetPosition(Vector3(5, 0, 0));
  NetEntity* again = AttachObject(module.session(), kRobotTemplate, *object);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->networkId(), first);
  EXPECT_EQ(again->gameObject(), object);
  EXPECT_EQ(behaviour->entity(), again);
  // The same behaviour instance is bound a second time, so its count goes from 1 to 2.
  EXPECT_EQ(behaviour->attached, 2);
  EXPECT_EQ(again->state()->TransformPosition(RobotState::Transform).x, 5.0f);
  EXPECT_EQ(module.session().entities().size(), 1u);  // no second object was built
}

TEST_F(NetworkModuleTest, GlobalCallbackBehavioursHearEventsOnlyWhileEnabled) {
  ASSERT_TRUE(module.session().StartSinglePlayer());
  GameObject* board = GameObject::Create("Board");
  auto* listener = board->AddComponent<PingBoard>();
  // The value is set before Send, and each post is followed by a step so the event is handled
  // before the listener's enabled flag changes again.
  const auto post = [](int value) {
    auto* e = static_cast<testing::PingEvent*>(
        NetEvent::Create(testing::PingEventMeta(), GlobalTargets::Everyone, nullptr, Delivery::ReliableOrdered));
    e->SetValue(value);
    e->Send();
  };
  post(1);
  step(1);
  listener->SetEnabled(false);
  post(2);
  step(1);
  listener->SetEnabled(true);
  post(3);
  step(1);
  // Value 2 is dropped, not held back until the listener is enabled again; otherwise the list
  // would read 1, 2, 3.
  EXPECT_EQ(listener->values, (std::vector<int>{1, 3}));
}

TEST_F(NetworkModuleTest, ProxiesWriteTheReplicatedPoseToTheirObjects) {
  ASSERT_TRUE(module.session().StartServer(network.CreateEndpoint(), 27100));
  ASSERT_TRUE(client.session.StartClient(network.CreateEndpoint()));
  client.session.Connect("loopback", 27100);
  // The handshake needs ticks on both sides, so each round advances the server through the engine
  // and then the client. The limit of 30 rounds turns a failed connection into a test failure
  // instead of an endless loop.
  for (int i = 0; i < 30 && !client.session.IsConnected(); ++i) {
    step(1);
    client.session.Tick();
  }
  ASSERT_TRUE(client.session.IsConnected());
  NetEntity* entity = module.session().Instantiate(kRobotTemplate, Vector3(0, 0, 0));
  entity->gameObject()->transform()->SetLocalPosition(Vector3(3, 0, 0));
  for (int i = 0; i < 60; ++i) {
    step(1);
    client.session.Tick();
  }
  NetEntity* remote = client.session.FindEntity(entity->networkId());
  ASSERT_NE(remote, nullptr);
  ASSERT_NE(remote->gameObject(), nullptr);
  // Both sessions live in one process, so this shows that the client built its own object and does
  // not share the server's.
  EXPECT_NE(remote->gameObject(), entity->gameObject());
  EXPECT_FLOAT_EQ(remote->gameObject()->transform()->localPosition().x, 3.0f);

  // A client that detaches its copy keeps the object; the server's later
  // destroy finds nothing left to tear down.
  GameObject* copy = remote->gameObject();
  const Ref<GameObject> copyHandle(copy);
  client.session.Detach(remote);
  // Detaching on the client is local: the id is gone there while the server's entity still exists
  // and can supply it for the lookup.
  EXPECT_EQ(client.session.FindEntity(entity->networkId()), nullptr);
  module.session().Destroy(entity);
  for (int i = 0; i < 10; ++i) {
    step(1);
    client.session.Tick();
  }
  EXPECT_TRUE(copyHandle);
}

}  // namespace
}  // namespace engine::net
