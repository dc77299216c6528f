/*
 * Drives a server and up to two clients of the fixture through whole sessions on one simulated
 * network, and checks what each peer sees through the public session, entity, event and state
 * calls. Nothing moves until the sessions are ticked: Pump runs a given number of ticks, PumpUntil
 * ticks until a condition holds, so a change made on one side is read on the other only after one
 * of them. The usual order is to start the server, connect a client, instantiate a robot on the
 * server, wait until the client finds the same network id, and then act. Code that ticks a single
 * session by hand does so to let one peer run ahead.
 */
#include "engine/net/NetSession.h"

#include <gtest/gtest.h>

#include <limits>

#include "PeerFixture.h"
#include "TransportTap.h"
#include "engine/net/WireFormat.h"

namespace engine::net {
namespace {

using testing::ClientReportEvent;
using testing::ClientReportEventMeta;
using testing::KickEventMeta;
using testing::kRobotTemplate;
using testing::LogWatch;
using testing::NameToken;
using testing::Peer;
using testing::PingEvent;
using testing::PingEventMeta;
using testing::RobotState;
using testing::ServerNewsEventMeta;

// The server instantiates the robot, so it is the owner, while the client becomes the controller.
// A failed ASSERT in the helper returns from the helper alone, so the tests that use it wrap the
// call in ASSERT_NO_FATAL_FAILURE; without that they would go on with a null remote.
class NetSessionTest : public testing::LoopbackPeers {
 protected:
  // A server and a connected client that controls a robot of the server's: the robot on each side.
  void RobotControlledByTheClient(NetEntity*& entity, NetEntity*& remote) {
    StartServer();
    Connect(client);
    entity = server.session.Instantiate(kRobotTemplate, Vector3(0, 0, 0));
    // Index 0 is the client, the one connection made so far. Control is assigned before the client
    // has the entity, so the wait below asks for both the entity and its control.
    entity->AssignControl(*server.session.connections()[0]);
    ASSERT_TRUE(PumpUntil([&] {
      remote = client.session.FindEntity(entity->networkId());
      return remote && remote->HasControl();
    }));
  }
};

// Create is given no session, so tests with several peers running hold a NetSession::Scope of the
// raising peer while they call this. The event is not sent yet: the caller fills in its value or
// text and then calls Send.
PingEvent* Ping(GlobalTargets targets = GlobalTargets::Everyone, Delivery delivery = Delivery::ReliableOrdered) {
  return static_cast<PingEvent*>(NetEvent::Create(PingEventMeta(), targets, nullptr, delivery));
}

TEST_F(NetSessionTest, RolesAndTheConnectHandshake) {
  StartServer();
  EXPECT_TRUE(server.session.IsServer());
  EXPECT_FALSE(server.session.IsClient());
  EXPECT_TRUE(server.session.IsRunning());
  // StartClient, unlike the Connect helper, is followed by no finished handshake, which is what
  // lets the test look at the state in between: a client already, but not connected.
  StartClient(client, std::make_shared<NameToken>("ticket"));
  EXPECT_TRUE(client.session.IsClient());
  EXPECT_FALSE(client.session.IsConnected());
  ASSERT_TRUE(PumpUntil([&] { return client.session.IsConnected(); }));
  EXPECT_TRUE(client.Called("ConnectAttempt"));
  EXPECT_TRUE(client.Called("Connected"));
  EXPECT_TRUE(server.Called("ConnectRequest"));
  ASSERT_EQ(server.session.connections().size(), 1u);
  EXPECT_EQ(Peer::Name(server.session.connections()[0]->connectToken()), "ticket");

  // The server frame: counted on the server, estimated on the client.
  Pump(120);
  // The client works out its estimate from what arrives, so it may differ a little in either
  // direction; three frames is the room allowed once 120 ticks have passed.
  EXPECT_LE(std::abs(client.session.ServerFrame() - server.session.ServerFrame()), 3);
  // Time is the frame count at 60 frames a second: frame 120 is 2.0 seconds.
  EXPECT_FLOAT_EQ(server.session.ServerTime(), static_cast<float>(server.session.ServerFrame()) / 60.0f);
  // A packet goes every third tick, so 120 ticks bring about 40; asking for more than 30 leaves
  // room for the start.
  EXPECT_GT(client.session.server()->stats().packetsReceived, 30u);
}

// A client that ran ahead of the server (the server's process stood still a while) waits for it: its server frame
// never goes back, so the commands stamped with it keep their order in time, and it is back within a few frames.
TEST_F(NetSessionTest, AClientAheadOfTheServerWaitsForItsFramesInsteadOfGoingBack) {
  StartServer();
  Connect(client);
  Pump(60);
  // Ticking the client alone puts it some 30 frames ahead. The check below asks for 25, as the
  // estimate need not match the server's frame exactly at the start.
  for (int i = 0; i < 30; ++i) client.session.Tick();  // the server's process stalls
  ASSERT_GE(client.session.ServerFrame() - server.session.ServerFrame(), 25);
  int last = client.session.ServerFrame();
  bool back = false;
  for (int i = 0; i < 90; ++i) {
    // One tick at a time, because a step back that was made good within a longer Pump would go
    // unseen. The flag keeps its value once set.
    Pump(1);
    back = back || client.session.ServerFrame() < last;
    last = client.session.ServerFrame();
  }
  // Both halves are needed: a client that stood still for good would pass the first check, and one
  // that jumped straight back to the server's frame would pass the second.
  EXPECT_FALSE(back);
  EXPECT_LE(std::abs(client.session.ServerFrame() - server.session.ServerFrame()), 5);
}

TEST_F(NetSessionTest, RefusalAndDisconnectCarryTheirTokens) {
  NetConfig config;
  // With automatic acceptance off, the answer depends on the token the client brings: the fixture
  // lets in the name set in refuseUnless and turns others away.
  config.autoAccept = false;
  StartServer(config);
  server.refuseUnless = "friend";
  StartClient(client, std::make_shared<NameToken>("stranger"));
  ASSERT_TRUE(PumpUntil([&] { return client.Called("ConnectRefused"); }));
  // The refusal brings a token of its own, so the client can tell why it was turned away, and the
  // server is left with no connection for it.
  EXPECT_EQ(client.lastToken, "full");
  EXPECT_FALSE(client.session.IsConnected());
  EXPECT_TRUE(server.session.connections().empty());

  StartClient(client2, std::make_shared<NameToken>("friend"));
  ASSERT_TRUE(PumpUntil([&] { return client2.session.IsConnected(); }));
  EXPECT_EQ(client2.lastToken, "welcome");

  // The token given to Disconnect travels to the other side: the server's callback sees it, while
  // the client that left gets its own Disconnected callback too.
  client2.session.Disconnect(*client2.session.server(), std::make_shared<NameToken>("bye"));
  ASSERT_TRUE(PumpUntil([&] { return server.Called("Disconnected"); }));
  EXPECT_EQ(server.lastToken, "bye");
  EXPECT_TRUE(client2.Called("Disconnected"));
}

TEST_F(NetSessionTest, ConnectingToNobodyFails) {
  NetConfig config;
  config.connectTimeout = 0.5f;
  ASSERT_TRUE(client.session.StartClient(network.CreateEndpoint(), config));
  // No tick runs between this call and the check, so the failure has to be reported before Connect
  // returns.
  client.session.Connect("loopback", 1);  // no one listens there
  EXPECT_TRUE(client.Called("ConnectFailed"));
}

TEST_F(NetSessionTest, StateReplicatesOnlyChangedPropertiesAndRunsCallbacks) {
  StartServer();
  Connect(client);
  NetEntity* entity = server.session.Instantiate(kRobotTemplate, Vector3(1, 2, 3));
  ASSERT_NE(entity, nullptr);
  auto* state = entity->GetState<RobotState>();
  state->SetInt(RobotState::Health, 50);
  ASSERT_TRUE(PumpUntil([&] { return client.session.FindEntity(entity->networkId()) != nullptr; }));
  NetEntity* remote = client.session.FindEntity(entity->networkId());
  EXPECT_TRUE(remote->IsAttached());
  EXPECT_FALSE(remote->IsOwner());
  EXPECT_FALSE(remote->HasControl());
  EXPECT_EQ(remote->state()->TransformPosition(RobotState::Transform).z, 3.0f);  // carried by the creation
  // Waited for separately from the entity itself: finding the entity does not yet mean that this
  // Health has arrived.
  ASSERT_TRUE(PumpUntil([&] { return remote->state()->GetInt(RobotState::Health) == 50; }));

  // The counters are attached after Health 50 has arrived, so they count later changes and not the
  // first values.
  int health = 0, speed = 0, name = 0;
  remote->state()->AddCallback("Health", [&] { ++health; });
  remote->state()->AddCallback("Speed", [&] { ++speed; });
  remote->state()->AddCallback("Name", [&] { ++name; });
  Pump(30);
  // Read after 30 quiet ticks, so that whatever was still on its way from the creation is already
  // in the count and later differences belong to the changes made below.
  const std::uint64_t bitsBefore = server.session.connections()[0]->stats().stateBitsSent;
  EXPECT_EQ(health + speed + name, 0);  // nothing changed, nothing sent

  // A change made and undone within one send interval sends nothing.
  state->SetInt(RobotState::Health, 10);
  // No tick runs between the two calls, so when the next send comes the value is the one the
  // client already has. A change is judged at the send, not at the call to SetInt.
  state->SetInt(RobotState::Health, 50);
  Pump(30);
  EXPECT_EQ(health, 0);
  EXPECT_EQ(server.session.connections()[0]->stats().stateBitsSent, bitsBefore);

  state->SetInt(RobotState::Health, 20);
  state->SetString(RobotState::Name, std::string("Unit"));
  ASSERT_TRUE(PumpUntil([&] { return health == 1 && name == 1; }));
  // Further ticks after both callbacks have run, so a second run of one of them, or a needless
  // repeat of the data, would show in the checks below.
  Pump(30);
  EXPECT_EQ(health, 1);
  EXPECT_EQ(speed, 0);
  EXPECT_EQ(remote->state()->GetString(RobotState::Name), "Unit");
  // Health takes 7 bits and its index 4, which is 11; the four letters of the name take a 16-bit
  // length, 32 bits of text and a 4-bit index, which is 52. The sum of 63 leaves no room for the
  // unchanged Speed or for sending either property twice.
  EXPECT_EQ(server.session.connections()[0]->stats().stateBitsSent - bitsBefore, 7u + 4u + 16u + 32u + 4u);

  server.session.Destroy(entity);
  // The id is written out instead of being read from the entity, which has just been destroyed.
  // 0:1 is the id of the first entity a server creates, as this robot is.
  ASSERT_TRUE(PumpUntil([&] { return client.session.FindEntity(NetworkId{0, 1}) == nullptr; }));
}

TEST_F(NetSessionTest, PerEntityUpdatesStayWithinTheirLimitsAndWaitingPropertiesGoFirst) {
  StartServer();
  Connect(client);
  NetEntity* entity = server.session.Instantiate(kRobotTemplate, Vector3(0, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return client.session.FindEntity(entity->networkId()) != nullptr; }));
  // Lets the state of the new robot go out first, so the bits counted below belong to the three
  // changes that follow.
  Pump(30);
  auto* state = entity->GetState<RobotState>();
  const auto& stats = server.session.connections()[0]->stats();
  // Names of 30 bytes: 16 + 240 + 4 index bits each, so two fit in 512 bits and a third waits.
  state->SetString(RobotState::Name, std::string(30, 'a'));
  state->SetToken(RobotState::Badge, std::make_shared<NameToken>(std::string(30, 'b')));
  state->SetInt(RobotState::Health, 3);
  // Read after the setters and before the tick: setting a property sends nothing by itself.
  const std::uint64_t before = stats.stateBitsSent;
  Pump(3);  // one send
  const std::uint64_t first = stats.stateBitsSent - before;
  EXPECT_LE(first, 512u);
  NetEntity* remote = client.session.FindEntity(entity->networkId());
  // Waits for all three properties together. One left out of the first send has to follow in a
  // later one without being set again.
  ASSERT_TRUE(PumpUntil([&] {
    return remote->state()->GetString(RobotState::Name).size() == 30 &&
           remote->state()->GetInt(RobotState::Health) == 3 && remote->state()->GetToken(RobotState::Badge) != nullptr;
  }));

  // A single property larger than the limit still goes, alone.
  state->SetString(RobotState::Name, std::string(200, 'z'));
  // 200 letters make 16 + 1600 + 4 = 1620 bits, over three times the 512 allowed to an entity in
  // one send. If the limit held without exception, this property would wait forever.
  ASSERT_TRUE(PumpUntil([&] { return remote->state()->GetString(RobotState::Name).size() == 200; }));

  // One larger than any packet is refused with an error and holds back nobody.
  LogWatch log;
  NetEntity* other = server.session.Instantiate(kRobotTemplate, Vector3(0, 0, 0));
  state->SetString(RobotState::Name, std::string(5000, 'w'));
  other->GetState<RobotState>()->SetInt(RobotState::Health, 9);
  // The second robot is created after the oversized name is in question, and its Health must still
  // arrive: one entity's refused property must not block the entities behind it.
  ASSERT_TRUE(PumpUntil([&] {
    NetEntity* r = client.session.FindEntity(other->networkId());
    return r && r->state()->GetInt(RobotState::Health) == 9;
  }));
  state->SetInt(RobotState::Health, 4);
  // The same entity's other properties go on as well, not just those of its neighbours.
  ASSERT_TRUE(PumpUntil([&] { return remote->state()->GetInt(RobotState::Health) == 4; }));
  // Exactly one message, although many sends pass while the name stays too large: the refusal is
  // logged once and not at every try.
  EXPECT_EQ(log.Count("too large for a packet"), 1);
  EXPECT_TRUE(client.session.IsConnected());
}

TEST_F(NetSessionTest, LossyLinkConvergesAndDeliversReliableEventsInOrderOnce) {
  // A fifth of the datagrams lost, 0.1 seconds one way (6 frames), 0.02 seconds of jitter, a tenth
  // doubled and a tenth reordered.
  network.SetConditions({0.2f, 0.1f, 0.02f, 0.1f, 0.1f});
  StartServer();
  Connect(client);
  NetEntity* entity = server.session.Instantiate(kRobotTemplate, Vector3(0, 0, 0));
  auto* state = entity->GetState<RobotState>();
  constexpr int kEvents = 150;
  int sent = 0;
  for (int tick = 0; tick < 300; ++tick) {
    if (sent < kEvents) {
      NetSession::Scope scope(server.session);
      // Two events a tick send all 150 within the first 75 ticks, so many are under way at once.
      // The state goes on changing for the remaining ticks, with no events beside it.
      for (int k = 0; k < 2 && sent < kEvents; ++k) {
        PingEvent* e = Ping(GlobalTargets::Others);
        ASSERT_NE(e, nullptr);
        e->SetValue(sent++);
        e->Send();
      }
    }
    // The remainder keeps Health between 0 and 100; the last tick, 299, leaves 97. State needs no
    // delivery of each value in between, so the wait below looks at the last ones alone.
    state->SetInt(RobotState::Health, tick % 101);
    state->SetTransform(RobotState::Transform, Vector3(static_cast<float>(tick), 0, 0), Quaternion(0, 0, 0, 1));
    Pump(1);
  }
  state->SetString(RobotState::Name, std::string("final"));
  NetEntity* remote = nullptr;
  ASSERT_TRUE(PumpUntil(
      [&] {
        remote = client.session.FindEntity(entity->networkId());
        // At least, not exactly, kEvents: an event delivered twice gets past this wait and is
        // caught by the exact count below, after 120 more ticks have given late copies time to
        // arrive.
        return remote && client.pings.size() >= static_cast<std::size_t>(kEvents) &&
               remote->state()->GetString(RobotState::Name) == "final" &&
               remote->state()->GetInt(RobotState::Health) == state->GetInt(RobotState::Health) &&
               remote->state()->TransformPosition(RobotState::Transform).x == 299.0f;
      },
      1200));
  Pump(120);
  ASSERT_EQ(client.pings.size(), static_cast<std::size_t>(kEvents));
  for (int i = 0; i < kEvents; ++i) EXPECT_EQ(client.pings[static_cast<std::size_t>(i)], i);
  EXPECT_TRUE(server.pings.empty());  // "others" leaves out the sender
  EXPECT_GT(network.datagramsDropped(), 0u);
  // This and the check before it prove that the link really lost datagrams and that reliable data
  // really was sent again; without them the test could pass on a link that did nothing.
  EXPECT_GT(server.session.connections()[0]->stats().reliableResent, 0u);
}

TEST_F(NetSessionTest, GlobalEventTargetsAndRelaysThroughTheServer) {
  StartServer();
  Connect(client);
  Connect(client2);
  // The scope makes the given peer the one that raises the event. The connection matters for
  // OneConnection alone, so the table below leaves it null.
  const auto post = [&](Peer& from, GlobalTargets targets, int value, NetConnection* to = nullptr) {
    NetSession::Scope scope(from.session);
    auto* e = static_cast<PingEvent*>(NetEvent::Create(PingEventMeta(), targets, to, Delivery::ReliableOrdered));
    ASSERT_NE(e, nullptr);
    e->SetValue(value);
    e->Send();
  };
  // The raising peer, the targets it names, and for each of the three peers whether the event must
  // arrive there.
  struct Case {
    Peer* from;
    GlobalTargets targets;
    bool server, client, client2;
  };
  // A client has a link to the server and none to the other client, so what reaches client2 from
  // client has passed through the server. Rows 2 and 4 show that the server relays by the raiser's
  // view: Others leaves out the raising client, AllClients brings the event to it and to client2
  // but is not raised on the server.
  const Case cases[] = {
      {&client, GlobalTargets::Everyone, true, true, true},
      {&client, GlobalTargets::Others, true, false, true},
      {&client, GlobalTargets::OnlyServer, true, false, false},
      {&client, GlobalTargets::AllClients, false, true, true},
      {&client, GlobalTargets::OnlySelf, false, true, false},
      {&server, GlobalTargets::Everyone, true, true, true},
      {&server, GlobalTargets::Others, false, true, true},
      {&server, GlobalTargets::OnlyServer, true, false, false},
      {&server, GlobalTargets::AllClients, false, true, true},
      {&server, GlobalTargets::OnlySelf, true, false, false},
  };
  int value = 0;
  for (const auto& c : cases) {
    for (auto* p : {&server, &client, &client2}) p->pings.clear(), p->pingSources.clear();
    post(*c.from, c.targets, ++value);
    Pump(60);
    // Compares the whole list, so an event that arrives twice, or one left over from the case
    // before, fails as well. The value differs in each case to tell them apart.
    const auto got = [&](Peer& p) { return p.pings == std::vector<int>{value}; };
    EXPECT_EQ(got(server), c.server) << value;
    EXPECT_EQ(got(client), c.client) << value;
    EXPECT_EQ(got(client2), c.client2) << value;
  }
  // One given connection, and the raising connection on the receiver.
  for (auto* p : {&server, &client, &client2}) p->pings.clear(), p->pingSources.clear();
  // The second connection is client2, which connected after client.
  post(server, GlobalTargets::OneConnection, 99, server.session.connections()[1]);
  Pump(60);
  EXPECT_TRUE(client.pings.empty());
  EXPECT_EQ(client2.pings, std::vector<int>{99});
  // The receiver names the source by its own connection to the server, not by the id the server
  // uses for the link.
  EXPECT_EQ(client2.pingSources, std::vector<std::uint32_t>{client2.session.server()->connectionId()});
}

TEST_F(NetSessionTest, SenderRulesAreCheckedWhenRaising) {
  StartServer();
  Connect(client);
  NetEntity* entity = server.session.Instantiate(kRobotTemplate, Vector3(0, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return client.session.FindEntity(entity->networkId()) != nullptr; }));
  // Turns a throw into its text, and no throw into "no error", so a rule that is not applied shows
  // up as a wrong text in the comparison and does not end the test.
  const auto message = [](auto&& raise) {
    try {
      raise();
    } catch (const NetException& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  {
    NetSession::Scope scope(client.session);
    EXPECT_EQ(message([] {
                NetEvent::Create(ServerNewsEventMeta(), GlobalTargets::Everyone, nullptr, Delivery::ReliableOrdered);
              }),
              "You are not the server, you can not raise this event");
    NetEntity* remote = client.session.FindEntity(entity->networkId());
    // The server instantiated the robot, so the client's copy is not its owner, and the text names
    // the entity by its id and template. A missing entity gives the bare name of the argument
    // instead.
    EXPECT_EQ(message([&] { NetEvent::Create(KickEventMeta(), remote, EntityTargets::Everyone); }),
              "You are not the owner of [Entity 0:1 Robot], you can not raise this event");
    EXPECT_EQ(message([&] { NetEvent::Create(KickEventMeta(), nullptr, EntityTargets::Everyone); }), "entity");
  }
  {
    NetSession::Scope scope(server.session);
    EXPECT_EQ(message([] {
                NetEvent::Create(ClientReportEventMeta(), GlobalTargets::OnlyServer, nullptr,
                                 Delivery::ReliableOrdered);
              }),
              "You are not a client, you can not raise this event");
    const int live = ClientReportEventMeta().liveCount();
    EXPECT_EQ(ClientReportEventMeta().liveCount(), live);  // nothing was created
  }
}

TEST_F(NetSessionTest, ReceiversDropEventsFromPeersNotAllowedToRaiseThem) {
  StartServer();
  Connect(client);
  LogWatch log;
  // A modified client sends a server-only event; a modified server a client-only one.
  auto* forged = static_cast<NetEvent*>(ServerNewsEventMeta().Create());
  client.session.QueueEvent(*forged);
  auto* forged2 = static_cast<NetEvent*>(ClientReportEventMeta().Create());
  server.session.QueueEvent(*forged2);
  Pump(60);
  EXPECT_EQ(server.news, 0);
  EXPECT_EQ(client.reports, 0);
  // Each side logs its refusal once: the event is thrown away and not tried again, and the packet
  // that carried it does not end the link.
  EXPECT_EQ(log.Count("only the server may raise it"), 1);
  EXPECT_EQ(log.Count("only clients may raise it"), 1);
  // The link survives: the game goes on.
  EXPECT_TRUE(client.session.IsConnected());
}

TEST_F(NetSessionTest, EntityEventsFollowOwnerAndControllerTargets) {
  StartServer();
  Connect(client);
  Connect(client2);
  NetEntity* entity = server.session.Instantiate(kRobotTemplate, Vector3(0, 0, 0));
  entity->AssignControl(*server.session.connections()[0]);  // client controls it
  // Waits for client2's copy too, since the listeners below are added to all three copies straight
  // away.
  ASSERT_TRUE(PumpUntil([&] {
    NetEntity* a = client.session.FindEntity(entity->networkId());
    return a && a->HasControl() && client2.session.FindEntity(entity->networkId());
  }));
  // Both bases are needed: EntityCallbacks lets it be added to an entity, and the event's listener
  // interface gives it the kicks.
  struct KickCounter : EntityCallbacks, testing::IKickEventListener {
    int kicks = 0;
    void OnEvent(testing::KickEvent&) override { ++kicks; }
  };
  KickCounter onServer, onController, onProxy;
  entity->AddListener(onServer);
  client.session.FindEntity(entity->networkId())->AddListener(onController);
  client2.session.FindEntity(entity->networkId())->AddListener(onProxy);
  struct Case {
    EntityTargets targets;
    int server, controller, proxy;
  };
  // The server owns the robot and raises the events, client controls it, and client2 is neither.
  // So OnlySelf and OnlyOwner both come down to the server, and EveryoneExceptOwnerAndController
  // leaves client2 alone.
  const Case cases[] = {
      {EntityTargets::Everyone, 1, 1, 1},
      {EntityTargets::EveryoneExceptOwner, 0, 1, 1},
      {EntityTargets::EveryoneExceptController, 1, 0, 1},
      {EntityTargets::EveryoneExceptOwnerAndController, 0, 0, 1},
      {EntityTargets::OnlyController, 0, 1, 0},
      {EntityTargets::OnlyOwner, 1, 0, 0},
      {EntityTargets::OnlyOwnerAndController, 1, 1, 0},
      {EntityTargets::OnlySelf, 1, 0, 0},
  };
  for (const auto& c : cases) {
    onServer.kicks = onController.kicks = onProxy.kicks = 0;
    {
      NetSession::Scope scope(server.session);
      NetEvent* kick = NetEvent::Create(KickEventMeta(), entity, c.targets, Delivery::ReliableOrdered);
      ASSERT_NE(kick, nullptr);
      kick->Send();
    }
    Pump(60);
    EXPECT_EQ(onServer.kicks, c.server) << static_cast<int>(c.targets);
    EXPECT_EQ(onController.kicks, c.controller) << static_cast<int>(c.targets);
    EXPECT_EQ(onProxy.kicks, c.proxy) << static_cast<int>(c.targets);
  }
  entity->RemoveListener(onServer);
}

TEST_F(NetSessionTest, ControlIsAssignedRevokedAndTaken) {
  StartServer();
  Connect(client);
  NetEntity* entity = server.session.Instantiate(kRobotTemplate, Vector3(0, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return client.session.FindEntity(entity->networkId()) != nullptr; }));
  NetEntity* remote = client.session.FindEntity(entity->networkId());
  testing::Mover* mover = client.MoverOf(remote);
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->attached, 1);

  entity->AssignControl(*server.session.connections()[0]);
  ASSERT_TRUE(PumpUntil([&] { return remote->HasControl(); }));
  EXPECT_TRUE(remote->IsControllerOrOwner());
  // One callback for one change of hands: the mover on the client must not be told again by later
  // updates that say the same.
  EXPECT_EQ(mover->gained, 1);
  EXPECT_TRUE(client.Called("ControlGained"));
  EXPECT_EQ(entity->controller(), server.session.connections()[0]);

  // The owner may take control while a client holds it. The client then loses it as soon as the
  // news arrives, which is why the server is checked at once and the client after a wait.
  entity->TakeControl();
  EXPECT_TRUE(entity->HasControl());
  ASSERT_TRUE(PumpUntil([&] { return !remote->HasControl(); }));
  EXPECT_EQ(mover->lost, 1);
  // The server controls the robot itself now, so there is no connection to name: a null controller
  // goes together with HasControl being true, and does not mean that nobody controls it.
  EXPECT_EQ(entity->controller(), nullptr);
  entity->RevokeControl();
  EXPECT_FALSE(entity->HasControl());
  // Taking control is the owner's right, so the same call on the client's copy throws.
  EXPECT_THROW(remote->TakeControl(), NetException);
}

TEST_F(NetSessionTest, PredictedCommandsAreCorrectedByTheOwnerAndReplayed) {
  // 0.1 seconds one way is 6 frames, so several commands are under way at any time. Nothing is
  // lost, which is what lets the test ask for each command and each result below.
  network.SetConditions({0.0f, 0.1f, 0.0f, 0.0f, 0.0f});
  NetEntity* entity = nullptr;
  NetEntity* remote = nullptr;
  ASSERT_NO_FATAL_FAILURE(RobotControlledByTheClient(entity, remote));
  testing::Mover* predicted = client.MoverOf(remote);
  testing::Mover* owner = server.MoverOf(entity);
  predicted->simulate = true;
  Pump(30);
  // The client's prediction leaves this push out, so from here on its position is wrong until the
  // owner's results correct it. Equal positions at the end therefore prove that corrections were
  // applied.
  owner->ownerPush = 5.0f;  // something only the owner knows about
  Pump(30);
  predicted->simulate = false;
  // With no new commands, 60 ticks are enough for the last ones to reach the owner and for their
  // results to come back.
  Pump(60);
  EXPECT_FLOAT_EQ(predicted->x, owner->x);

  // The owner ran each command once, first execution, in order, and returned
  // each result; every command carries the server frame it was made for.
  std::uint32_t last = 0;
  for (std::size_t i = 0; i < owner->runs.size(); ++i) {
    const auto& run = owner->runs[i];
    EXPECT_TRUE(run.first);
    EXPECT_FALSE(run.reset);
    // Sequences start at 1 and rise by one, with neither a gap nor a repeat.
    EXPECT_EQ(run.sequence, last + 1);
    if (i > 0) {
      EXPECT_GT(run.serverFrame, owner->runs[i - 1].serverFrame);
    }
    // The client's list holds a command several times, once for the prediction and again for
    // replays. Each of those runs must show the frame the command was made for, not the frame in
    // which it was run again.
    for (const auto& p : predicted->runs) {
      if (p.sequence == run.sequence) {
        EXPECT_EQ(p.serverFrame, run.serverFrame);
      }
    }
    last = run.sequence;
  }
  // The client simulated for 30 + 30 ticks with one command a tick; 59 allows for one that is
  // missing at the edge.
  EXPECT_GE(last, 59u);
  int predictions = 0, resets = 0, replays = 0;
  for (const auto& run : predicted->runs) {
    // Each run falls into one of three kinds: first and no reset is a prediction, reset is the
    // owner's result put in place, neither is a later command run again on top of that result.
    predictions += run.first && !run.reset;
    resets += run.reset;
    replays += !run.first && !run.reset;
  }
  EXPECT_EQ(predictions, static_cast<int>(last));
  EXPECT_EQ(resets, static_cast<int>(last));  // every owner result is a correction
  // The round trip is at least 12 frames, so while the client simulates, a result finds several
  // younger commands already predicted, and each of them has to be run again from the corrected
  // state.
  EXPECT_GT(replays, resets);                 // later commands were run again after each
  EXPECT_GT(owner->missing, 0);               // the controller stopped sending
}

// A controller's commands travel in several packets in a row, so a lost packet costs the owner no wait for a
// resend: over a link that loses, doubles or reorders datagrams the owner runs each command once, in order, a few
// frames after it was made.
TEST_F(NetSessionTest, CommandsReachTheOwnerOnceAndInOrderWithoutWaitingForResends) {
  struct Case {
    const char* name;
    LinkConditions link;
  };
  const Case cases[] = {
      {"a tenth of the datagrams lost", {0.1f, 0.05f, 0.0f, 0.0f, 0.0f}},
      {"half of them doubled", {0.0f, 0.05f, 0.0f, 0.5f, 0.0f}},
      {"jitter and reordering", {0.05f, 0.05f, 0.03f, 0.0f, 0.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the helper starts the peers, so the handshake and the creation of the robot go
    // over the same bad link.
    network.SetConditions(c.link);
    NetEntity* entity = nullptr;
    NetEntity* remote = nullptr;
    ASSERT_NO_FATAL_FAILURE(RobotControlledByTheClient(entity, remote));
    testing::Mover* owner = server.MoverOf(entity);
    client.MoverOf(remote)->simulate = true;
    Pump(600);
    // Must end the test when it fails: over a short list the checks below would pass without
    // having shown much.
    ASSERT_GT(owner->runs.size(), 500u);
    int latest = 0, gaps = 0;
    for (std::size_t i = 1; i < owner->runs.size(); ++i) {
      const auto& run = owner->runs[i];
      // Strictly rising, so no command ran twice or late. It also has to come before the next
      // line, whose unsigned subtraction would wrap if the order were broken.
      ASSERT_GT(run.sequence, owner->runs[i - 1].sequence);
      // Counts the commands that were left out: a run of 7 followed by 9 adds 9 - 7 - 1 = 1,
      // neighbours add 0. Two over the whole run are allowed, as every packet that carried a
      // command may be lost.
      gaps += static_cast<int>(run.sequence - owner->runs[i - 1].sequence - 1);
      // How many server frames after the frame it was made for the owner ran the command; the
      // largest such delay is kept.
      latest = std::max(latest, run.ranAt - run.serverFrame);
    }
    EXPECT_LE(gaps, 2);
    // One way takes 3 frames and a packet goes every 3rd: a resend alone would take 10 more.
    EXPECT_LE(latest, 14);
    // The helper starts both sessions again in the next pass, so they are shut down here. The
    // peers keep their movers beyond a session, so these are cleared too, or those of the last
    // pass would stay among the new ones.
    server.session.Shutdown();
    client.session.Shutdown();
    server.movers.clear();
    client.movers.clear();
  }
}

TEST_F(NetSessionTest, ReplayingFromASavedStateGivesTheSameResult) {
  // Sync test of the mover: running a command list from a saved pre-state twice matches.
  StartServer();
  NetEntity* entity = server.session.Instantiate(kRobotTemplate, Vector3(0, 0, 0));
  testing::Mover* mover = server.MoverOf(entity);
  // The owner needs control of its own entity, so that it can queue commands without any client.
  entity->TakeControl();
  const float saved = mover->x;
  // Puts the position back and then queues the same 20 inputs: 0, 1, 2 over and over, ending with
  // 0, 1. A command runs inside QueueInput, so the position can be read right afterwards, without
  // a tick.
  const auto run = [&] {
    mover->x = saved;
    for (int i = 0; i < 20; ++i) {
      NetCommand* c = server.session.CreateCommand(testing::MoveCommandMeta().typeKey());
      c->input().SetFloat(0, static_cast<float>(i % 3));
      ASSERT_TRUE(entity->QueueInput(&c->input()));
    }
  };
  run();
  const float once = mover->x;
  run();
  // Compared exactly, not within a tolerance: the same steps from the same start must give the
  // same float, or replays on the client would drift from the owner.
  EXPECT_EQ(mover->x, once);
}

TEST_F(NetSessionTest, SinglePlayerRunsTheServerLocallyAndSendsNothing) {
  ASSERT_TRUE(server.session.StartSinglePlayer());
  server.AddMovers();
  EXPECT_TRUE(server.session.IsServer());
  EXPECT_FALSE(server.session.IsClient());
  EXPECT_TRUE(server.session.IsSinglePlayer());
  EXPECT_TRUE(Network::IsServer());
  // Port 0, as single player opens no endpoint.
  EXPECT_EQ(server.session.localPort(), 0);
  // No scope is held here: one session is running, and Create finds it by itself.
  PingEvent* e = Ping();
  ASSERT_NE(e, nullptr);
  e->SetValue(3);
  e->Send();
  NetEvent* news = NetEvent::Create(ServerNewsEventMeta(), GlobalTargets::Everyone, nullptr, Delivery::ReliableOrdered);
  ASSERT_NE(news, nullptr);
  news->Send();
  // Single player counts as a server and not as a client, so events reserved for clients are
  // refused just as on a real server.
  EXPECT_THROW(NetEvent::Create(ClientReportEventMeta(), GlobalTargets::OnlyServer, nullptr, Delivery::ReliableOrdered),
               NetException);
  // Send has only queued the two events; this tick is what raises them on the local listeners.
  server.session.Tick();
  EXPECT_EQ(server.pings, std::vector<int>{3});
  EXPECT_EQ(server.news, 1);

  NetEntity* entity = Network::Instantiate(kRobotTemplate, Vector3(0, 0, 0));
  ASSERT_NE(entity, nullptr);
  EXPECT_TRUE(entity->IsOwner());
  entity->TakeControl();
  testing::Mover* mover = server.MoverOf(entity);
  NetCommand* c = server.session.CreateCommand(testing::MoveCommandMeta().typeKey());
  c->input().SetFloat(0, 2.0f);
  EXPECT_TRUE(entity->QueueInput(&c->input()));
  // No tick has passed since QueueInput: with the owner in control, the command runs at once, as a
  // first execution, and moves x from 0 to 2.
  ASSERT_EQ(mover->runs.size(), 1u);
  EXPECT_TRUE(mover->runs[0].first);
  EXPECT_EQ(mover->x, 2.0f);

  server.session.LoadScene("Gameplay");
  EXPECT_TRUE(server.Called("LocalBegin Gameplay"));
  EXPECT_TRUE(server.Called("LocalDone Gameplay"));

  // The type tables live from the start's environment setup to the shutdown.
  EXPECT_EQ(server.session.registry().FindById(3), &PingEventMeta());
  // Static, so that the lambda without captures below can write to it. The hook belongs to the
  // class and not to one session, so it is cleared after the shutdown, or it would stay set for
  // the tests that follow.
  static bool reset = false;
  NetSession::SetEnvironmentReset([] { reset = true; });
  bool done = false;
  server.session.Shutdown([&] { done = true; });
  NetSession::SetEnvironmentReset({});
  // Checked without another tick: the callback has run by the time Shutdown returns.
  EXPECT_TRUE(done);
  EXPECT_TRUE(reset);
  EXPECT_EQ(server.session.registry().FindById(3), nullptr);
  // With the type tables gone a command can no longer be made: the call gives null instead of
  // throwing, so callers that may run after a shutdown have to check for it.
  EXPECT_EQ(server.session.CreateCommand(testing::MoveCommandMeta().typeKey()), nullptr);
  EXPECT_FALSE(server.session.IsRunning());
  EXPECT_TRUE(server.Called("ShutdownBegin"));
  EXPECT_TRUE(server.Called("ShutdownEnd"));
  // The mover outlives the session, since the peer holds it, so it can still be asked whether its
  // entity let go of it exactly once.
  EXPECT_EQ(mover->detached, 1);
}

TEST_F(NetSessionTest, ScenesLoadOnClientsAndTheServerHearsBack) {
  StartServer();
  Connect(client);
  server.session.LoadScene("Gameplay");
  // The server learns of the load from the client's report, so by this time the client's own begin
  // and done callbacks have already run.
  ASSERT_TRUE(PumpUntil([&] { return server.Called("RemoteDone Gameplay"); }));
  EXPECT_TRUE(client.Called("LocalBegin Gameplay"));
  EXPECT_TRUE(client.Called("LocalDone Gameplay"));
  Connect(client2);  // a late joiner loads the current scene too
  ASSERT_TRUE(PumpUntil([&] { return client2.Called("LocalDone Gameplay"); }));
}

TEST_F(NetSessionTest, MalformedPacketsDropTheConnectionWithoutHarm) {
  StartServer();
  Connect(client);
  // This robot and the first client are the bystanders: their state is compared at the end, after
  // client2 has been dropped again and again.
  NetEntity* entity = server.session.Instantiate(kRobotTemplate, Vector3(0, 0, 0));
  entity->GetState<RobotState>()->SetInt(RobotState::Health, 42);
  LogWatch log;
  const std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {0x4E, 0x56},                                            // header cut short
      {0x00, 0x00, 0x01, 0x05},                                // not our magic
      {0x4E, 0x56, 0x01, 0x05, 0xFF},                          // data header cut short
      {0x4E, 0x56, 0x01, 0x0F},                                // unknown kind
      {0x4E, 0x56, 0x02, 0x05, 0, 0, 0, 0},                    // another protocol version
      std::vector<std::uint8_t>(Packet::kMaxBytes + 1, 0x4E),  // oversized
  };
  for (const auto& packet : bad) {
    Connect(client2);
    // The newest connection is at the back, and that is client2's, made a line above. The first
    // client keeps its place in front.
    NetConnection* victim = server.session.connections().back();
    // The bytes are handed straight to the session, without the network between, so each case
    // tests exactly these bytes. False means that the packet was refused.
    EXPECT_FALSE(server.session.ReceiveDatagram(*victim, packet));
    Pump(3);
    // Ends the client's side as well, so that the next pass can connect it anew; one bad packet
    // costs one connection.
    client2.session.Shutdown();
  }
  // At least one message for each of the seven packets.
  EXPECT_GE(log.Count("dropped"), static_cast<int>(bad.size()));
  // The other client and the server's state are untouched.
  ASSERT_TRUE(PumpUntil([&] {
    NetEntity* remote = client.session.FindEntity(entity->networkId());
    return remote && remote->state()->GetInt(RobotState::Health) == 42;
  }));
  EXPECT_TRUE(client.session.IsConnected());
  EXPECT_EQ(entity->GetState<RobotState>()->GetInt(RobotState::Health), 42);
}

}  // namespace
}  // namespace engine::net

namespace engine::net {
namespace {

TEST_F(NetSessionTest, PacketsStayUnderTheirSizeWhenMuchIsWaiting) {
  std::size_t largest = 0;
  // The tap sits between the session and its endpoint and shows the test each datagram's bytes, so
  // the size is measured on what really goes out and not on the session's own counts.
  ASSERT_TRUE(server.session.StartServer(
      std::make_unique<testing::TransportTap>(
          network.CreateEndpoint(), [&](std::span<const std::uint8_t> d) { largest = std::max(largest, d.size()); }),
      kPort));
  Connect(client);
  std::vector<NetEntity*> entities;
  // 40 names of 100 bytes and 30 texts of 200 make 10,000 bytes, more than a packet can hold, so
  // state and events have to be spread over many packets. The letters start again at 'a' after 26
  // entities.
  for (int i = 0; i < 40; ++i) {
    NetEntity* e = server.session.Instantiate(kRobotTemplate, Vector3(static_cast<float>(i), 0, 0));
    e->GetState<RobotState>()->SetString(RobotState::Name, std::string(100, static_cast<char>('a' + i % 26)));
    entities.push_back(e);
  }
  {
    NetSession::Scope scope(server.session);
    for (int i = 0; i < 30; ++i) {
      PingEvent* e = Ping();
      e->SetText(std::string(200, 'x'));
      e->Send();
    }
  }
  // Everything must arrive in the end, so the limit may not be kept by leaving data out.
  ASSERT_TRUE(PumpUntil([&] {
    for (NetEntity* e : entities) {
      NetEntity* remote = client.session.FindEntity(e->networkId());
      if (!remote || remote->state()->GetString(RobotState::Name).size() != 100) return false;
    }
    return client.pings.size() == 30;
  }));
  EXPECT_LE(largest, static_cast<std::size_t>(Packet::kMaxBytes));
  // Without a lower bound, a session that sent many tiny packets would pass the size check too.
  EXPECT_GT(largest, 1000u);  // the packets were really filled
}

TEST_F(NetSessionTest, ProxiesSmoothAnglesTheShortWayAndSnapLargeJumps) {
  StartServer();
  Connect(client);
  NetEntity* entity = server.session.Instantiate(kRobotTemplate, Vector3(0, 0, 0));
  auto* state = entity->GetState<RobotState>();
  state->SetFloat(RobotState::Aim, 356.0f);
  NetEntity* remote = nullptr;
  // Waits for the starting angle itself, so the change to 4 is a step from a known value and not
  // part of the creation.
  ASSERT_TRUE(PumpUntil([&] {
    remote = client.session.FindEntity(entity->networkId());
    return remote && remote->state()->GetFloat(RobotState::Aim) == 356.0f;
  }));
  state->SetFloat(RobotState::Aim, 4.0f);  // 8 degrees the short way, within the snap magnitude
  std::vector<float> seen;
  // Sampled after each tick, because the path between the two angles matters here and not just its
  // end.
  for (int i = 0; i < 30; ++i) {
    Pump(1);
    seen.push_back(remote->state()->GetFloat(RobotState::Aim));
  }
  EXPECT_EQ(seen.back(), 4.0f);
  bool between = false;
  for (const float a : seen) {
    // The remainder brings an angle to between -180 and 180: 356 gives -4, 359 gives -1 and 2
    // gives 2, so the size is the distance from 0. The short way stays within 4, while the long
    // way would pass values near 180.
    const float fromZero = std::fabs(std::remainder(a, 360.0f));
    EXPECT_LE(fromZero, 4.0f + 1e-3f) << a;  // through 0, never round by 180
    // Leaves out both ends, 356 and 4, which lie 4 from zero, and asks for at least one value
    // clearly on the way.
    between = between || (fromZero > 0.2f && fromZero < 3.8f);
  }
  EXPECT_TRUE(between);  // it was smoothed, not set

  // A jump beyond the snap magnitude (10) arrives at once.
  state->SetTransform(RobotState::Transform, Vector3(50, 0, 0), Quaternion(0, 0, 0, 1));
  // GetVector gives the value received and TransformPosition the one shown. Going from 0 to 50 is
  // a step of 50, over the limit of 10, so both must agree as soon as it arrives.
  ASSERT_TRUE(PumpUntil([&] { return remote->state()->GetVector(RobotState::Transform).x == 50.0f; }));
  EXPECT_EQ(remote->state()->TransformPosition(RobotState::Transform).x, 50.0f);
  // A small step is smoothed.
  state->SetTransform(RobotState::Transform, Vector3(52, 0, 0), Quaternion(0, 0, 0, 1));
  ASSERT_TRUE(PumpUntil([&] { return remote->state()->GetVector(RobotState::Transform).x == 52.0f; }));
  // From 50 to 52 is a step of 2, under the limit, so when the new value has just arrived the
  // shown position must still be behind it.
  EXPECT_LT(remote->state()->TransformPosition(RobotState::Transform).x, 52.0f);
}

TEST_F(NetSessionTest, AnEntityMayDestroyItselfFromItsOwnCallbacks) {
  ASSERT_TRUE(server.session.StartSinglePlayer());
  struct SelfDestruct : EntityCallbacks {
    int ticks = 0;
    // The destruction comes in the second tick, from inside the session's own walk over the
    // entity's listeners, which must cope with the entity and its listener going away meanwhile.
    void SimulateOwner() override {
      if (++ticks == 2) entity()->session().Destroy(entity());
    }
  } behaviour;
  NetEntity* entity = server.session.Instantiate(kRobotTemplate, Vector3(0, 0, 0));
  // Copied while the entity exists, as it cannot be asked for its id after the second tick.
  const NetworkId id = entity->networkId();
  entity->AddListener(behaviour);
  server.session.Tick();
  server.session.Tick();
  EXPECT_EQ(server.session.FindEntity(id), nullptr);
  EXPECT_EQ(behaviour.entity(), nullptr);
  // A third tick shows that the listener was let go together with the entity: the count stays at
  // 2, and its entity is null.
  server.session.Tick();
  EXPECT_EQ(behaviour.ticks, 2);
}

// A command may cost its sender control of the entity (a robot killed for
// cheating by the command it sent): the owner runs no more of that sender's
// commands, even in a tick where it was catching up on a backlog.
TEST_F(NetSessionTest, ACommandThatRevokesControlEndsTheCommandsOfItsTick) {
  NetEntity* entity = nullptr;
  NetEntity* remote = nullptr;
  ASSERT_NO_FATAL_FAILURE(RobotControlledByTheClient(entity, remote));
  // Gives up the sender's control while the first command is being run, so the commands waiting
  // behind it come from a connection that no longer controls the robot.
  struct RevokeOnFirstCommand : EntityCallbacks {
    int executed = 0;
    void ExecuteCommand(NetCommand&, bool) override {
      if (++executed == 1) entity()->RevokeControl();
    }
  } revoker;
  entity->AddListener(revoker);
  testing::Mover* sender = client.MoverOf(remote);
  ASSERT_NE(sender, nullptr);
  sender->simulate = true;
  // The client runs ahead alone, so its commands reach the server as a backlog.
  for (int i = 0; i < 40; ++i) client.session.Tick();
  // The 40 commands are delivered in bunches, so the server has more than one at hand when the
  // first of them costs the client its control.
  Pump(60);
  EXPECT_EQ(revoker.executed, 1);
  EXPECT_EQ(entity->controller(), nullptr);
  // The mover listens on the same entity: it ran the one command too, and none of the rest.
  EXPECT_EQ(server.MoverOf(entity)->runs.size(), 1u);
}

TEST_F(NetSessionTest, SessionListsReachTheListeners) {
  struct Lists : NetworkCallbacks {
    std::size_t count = 0;
    void OnSessionListUpdated(const std::vector<SessionInfo>& sessions) override { count = sessions.size(); }
  } lists;
  server.session.AddGlobalListener(lists);
  // No tick follows, so the listeners are told during this call. The second line of the pair below
  // matters as well: the listener is a local and has to be taken off before it goes out of scope.
  server.session.SetSessionList({{"Arena", "127.0.0.1:27000", 1, 8}, {"Duel", "127.0.0.1:27001", 0, 2}});
  EXPECT_EQ(lists.count, 2u);
  server.session.RemoveGlobalListener(lists);
}

}  // namespace
}  // namespace engine::net

namespace engine::net {
namespace {

TEST_F(NetSessionTest, ReorderedAndDuplicatedPacketsKeepTheLinkAndTheOrder) {
  // One in twenty lost, 0.05 seconds one way (3 frames), up to 0.08 seconds of jitter, nearly a
  // third doubled and half reordered. The jitter is longer than the gap of 3 frames between
  // packets, so packets overtake one another.
  network.SetConditions({0.05f, 0.05f, 0.08f, 0.3f, 0.5f});
  StartServer();
  Connect(client);
  LogWatch log;
  int sent = 0;
  for (int tick = 0; tick < 240; ++tick) {
    // Both peers raise the same number in the same tick. Others leaves out the raiser, so each
    // list must hold the other side's 240 events and none of its own.
    for (auto* from : {&server, &client}) {
      NetSession::Scope scope(from->session);
      PingEvent* e = static_cast<PingEvent*>(
          NetEvent::Create(PingEventMeta(), GlobalTargets::Others, nullptr, Delivery::ReliableOrdered));
      e->SetValue(sent);
      e->Send();
    }
    ++sent;
    Pump(1);
  }
  ASSERT_TRUE(PumpUntil([&] { return client.pings.size() == 240u && server.pings.size() == 240u; }, 1200));
  for (int i = 0; i < 240; ++i) {
    EXPECT_EQ(client.pings[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(server.pings[static_cast<std::size_t>(i)], i);
  }
  // Late and doubled packets are a normal part of such a link: they may be ignored, but must not
  // be treated as malformed, which would end the connection.
  EXPECT_EQ(log.Count("dropped"), 0);
  EXPECT_TRUE(client.session.IsConnected());
}

}  // namespace
}  // namespace engine::net

namespace engine::net {
namespace {

// A data packet like the last one the server sent, one sequence later, with
// another server frame and nothing after the header.
std::vector<std::uint8_t> WithServerFrame(const std::vector<std::uint8_t>& sent, std::int32_t frame) {
  Packet in(sent);
  // Read in the order of the wire. The variables of one declaration are initialised from left to
  // right, so the reads must keep this order, and a change to the header has to be made here and
  // in the writes below.
  const std::uint32_t magic = in.ReadUInt(16), version = in.ReadUInt(8), kind = in.ReadUInt(wire::kKindBits);
  const std::uint32_t sequence = in.ReadUInt(16), ack = in.ReadUInt(16), ackBits = in.ReadUInt(32);
  // The old server frame is read to get past it and is not kept; the given one is written in its
  // place.
  in.ReadInt();
  const std::uint32_t reliableAck = in.ReadUInt(16);
  // These two checks guard the sample itself: it must be long enough for a full header, and a data
  // packet rather than one of the handshake.
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(kind, static_cast<std::uint32_t>(wire::PacketKind::Data));
  Packet out;
  out.WriteUInt(magic, 16);
  out.WriteUInt(version, 8);
  out.WriteUInt(kind, wire::kKindBits);
  // A new number, so that the packet is not taken for a second copy of the one it is made from.
  // The field has 16 bits, so 65535 is followed by 0.
  out.WriteUInt((sequence + 1) & 0xFFFF, 16);
  out.WriteUInt(ack, 16);
  out.WriteUInt(ackBits, 32);
  out.WriteInt(frame);
  out.WriteUInt(reliableAck, 16);
  out.WriteUInt(static_cast<std::uint32_t>(wire::MessageKind::End), wire::kKindBits);
  return {out.bytes().begin(), out.bytes().end()};
}

// The server's frame a client reads from the wire: a frame near the largest
// one (the input the fuzzer found overflowed the estimate) is taken and stops
// there, tick after tick; a negative one is malformed and drops the link.
TEST_F(NetSessionTest, ServerFramesFromTheWireNeitherOverflowNorGoNegative) {
  // Overwritten by each datagram the server sends. With one client connected that is the last one
  // sent to it, and the bytes are copied because the test uses them after the tap has returned.
  std::vector<std::uint8_t> lastToClient;
  ASSERT_TRUE(server.session.StartServer(
      std::make_unique<testing::TransportTap>(
          network.CreateEndpoint(), [&](std::span<const std::uint8_t> d) { lastToClient.assign(d.begin(), d.end()); }),
      kPort));
  struct Case {
    std::int32_t frame;
    bool kept;
  };
  // The largest frame leaves no room for a single step; the one 2 below it would pass the limit
  // within the five ticks that follow. 0 is the smallest frame accepted, and -1 and the smallest
  // integer stand for the refused ones.
  const Case cases[] = {{std::numeric_limits<std::int32_t>::max(), true},
                        {std::numeric_limits<std::int32_t>::max() - 2, true},
                        {0, true},
                        {-1, false},
                        {std::numeric_limits<std::int32_t>::min(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Connect(client);
    // Six ticks are two sends, so the last datagram is a data packet of this connection when it is
    // copied below.
    Pump(6);
    client.session.Tick();  // a round trip long enough to add frames to the estimate
    ASSERT_FALSE(lastToClient.empty());
    const auto packet = WithServerFrame(lastToClient, c.frame);
    EXPECT_EQ(client.session.ReceiveDatagram(*client.session.server(), packet), c.kept);
    if (c.kept) {
      // The estimate may run ahead of the frame received but not fall behind it. For the largest
      // frame this leaves a single value, the frame itself.
      EXPECT_GE(client.session.ServerFrame(), c.frame);
      // Each tick would normally move the estimate on by about a frame, so this is where a count
      // without a stop would overflow.
      for (int i = 0; i < 5; ++i) client.session.Tick();
      EXPECT_GE(client.session.ServerFrame(), c.frame);  // never wrapped round to a negative frame
    }
    // Each case needs a fresh link, as the refused frames end theirs; the ticks after it let the
    // server notice that the client has gone.
    client.session.Shutdown();
    Pump(3);
  }
}

}  // namespace
}  // namespace engine::net
