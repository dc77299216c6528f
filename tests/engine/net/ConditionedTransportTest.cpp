/*
 * Tests a transport wrapper that delays, drops, doubles and reorders the datagrams of the
 * transport inside it. Most tests use an in-process network and pass the time to Poll by hand, so
 * waits are exact and nothing sleeps. The wrapper holds datagrams until a poll reaches their time,
 * so a test sends, then polls at chosen moments and looks at what arrived. The last test runs
 * whole sessions over real UDP, where the reliable layer has to make up for the losses.
 */
#include "engine/net/ConditionedTransport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <set>
#include <thread>

#include "PeerFixture.h"
#include "engine/net/EnetTransport.h"

namespace engine::net {
namespace {

constexpr std::uint16_t kPort = 27310;

// A perfect in-process link with the conditions put on the client's side:
// what the client sends is shaped, what the server sends is not.
struct ShapedPair {
  // The fixed default seed makes the random losses the same on each run.
  explicit ShapedPair(const LinkConditions& conditions, std::uint32_t seed = 1) {
    server = network.CreateEndpoint();
    EXPECT_TRUE(server->Listen({}, kPort));
    auto shaped = std::make_unique<ConditionedTransport>(network.CreateEndpoint(), conditions, seed);
    // The plain pointer is taken before ownership moves on, because clientOwned knows only the
    // ITransport interface and the tests need heldCount and link.
    client = shaped.get();
    clientOwned = std::move(shaped);
    toServer = client->Connect("loopback", kPort);
    // Drain polls the client before the server, so what the server answers in one call reaches the
    // client in the next.
    Drain(0.0);  // the server hears of the link and answers
    Drain(0.0);
  }

  // Both sides polled at `now`; the datagrams the server took, by their first int.
  void Drain(double now) {
    TransportEvent event;
    while (client->Poll(now, event))
      if (event.type == TransportEventType::Connected) clientLinked = true;
    // Flushing between the two loops lets what the client has released reach the server within
    // this same call.
    client->Flush();
    while (server->Poll(now, event)) {
      if (event.type == TransportEventType::Connected) toClient = event.peer;
      if (event.type == TransportEventType::Disconnected) ++serverUnlinked;
      if (event.type != TransportEventType::Data) continue;
      int value = 0;
      // Copied bytewise because the buffer need not be aligned for an int. Only Send fills it
      // here, so it holds a whole int.
      std::memcpy(&value, event.data.data(), sizeof value);
      received.push_back(value);
    }
  }
  void Send(int value) {
    std::uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    client->Send(toServer, bytes);
  }

  // Declared first and so destroyed last, after the endpoints it created.
  LoopbackNetwork network;
  std::unique_ptr<LoopbackTransport> server;
  std::unique_ptr<ITransport> clientOwned;
  // Points into clientOwned and owns nothing.
  ConditionedTransport* client = nullptr;
  // Zero stands for no peer, which the tests use to tell whether a link came up.
  PeerId toServer = 0;
  PeerId toClient = 0;
  bool clientLinked = false;
  int serverUnlinked = 0;
  std::vector<int> received;
};

TEST(ConditionedTransport, LinkingPassesAtOnceAndADatagramWaitsOneLatency) {
  ShapedPair pair({.latency = 0.08f});
  EXPECT_NE(pair.toServer, 0u);
  EXPECT_TRUE(pair.clientLinked);  // no delay on linking
  EXPECT_NE(pair.toClient, 0u);
  pair.Send(5);
  pair.Drain(0.05);
  EXPECT_TRUE(pair.received.empty());
  EXPECT_EQ(pair.client->heldCount(), 1u);
  // Just past 0.08, so that rounding of the float latency cannot decide the outcome.
  pair.Drain(0.0801);
  EXPECT_EQ(pair.received, std::vector<int>{5});
  EXPECT_EQ(pair.client->heldCount(), 0u);
}

TEST(ConditionedTransport, LossAndDuplicationTakeTheirShareOfManyDatagrams) {
  struct Case {
    LinkConditions conditions;
    double lowest, highest;  // datagrams arrived per datagram sent
  };
  // Each window lies around the expected share: a loss of 0.05 leaves 0.95, a duplication of 0.1
  // gives 1.1, and 0.8 times 1.5 gives 1.2. With 4000 datagrams chance moves the share far less
  // than the window allows. The last two cases have no randomness, so their bounds are exact.
  const Case cases[] = {
      {{.loss = 0.05f}, 0.93, 0.97},
      {{.duplication = 0.1f}, 1.08, 1.12},
      {{.loss = 0.2f, .duplication = 0.5f}, 1.14, 1.26},  // 0.8 arrive, half of them twice
      {{.loss = 1.0f}, 0.0, 0.0},
      {{}, 1.0, 1.0},
  };
  constexpr int kSent = 4000;
  for (const Case& c : cases) {
    ShapedPair pair(c.conditions);
    for (int i = 0; i < kSent; ++i) pair.Send(i);
    pair.Drain(1.0);
    const double share = static_cast<double>(pair.received.size()) / kSent;
    EXPECT_GE(share, c.lowest) << "loss " << c.conditions.loss << " duplication " << c.conditions.duplication;
    EXPECT_LE(share, c.highest) << "loss " << c.conditions.loss << " duplication " << c.conditions.duplication;
    // A datagram counts once when sent, even if it is delivered twice.
    EXPECT_EQ(pair.client->link().datagramsSent(), static_cast<std::uint64_t>(kSent));
    // Each datagram carries its own number, so the set counts those that arrived at least once and
    // ignores doubles. If 200 of 4000 are dropped, it must hold 3800.
    EXPECT_EQ(kSent - static_cast<int>(pair.client->link().datagramsDropped()),
              static_cast<int>(std::set<int>(pair.received.begin(), pair.received.end()).size()));
  }
}

TEST(ConditionedTransport, JitterAndReorderingChangeTheOrderButLoseNothing) {
  ShapedPair pair({.latency = 0.02f, .jitter = 0.01f, .reordering = 0.3f});
  double now = 0.0;
  for (int i = 0; i < 200; ++i) {
    pair.Send(i);
    now += 1.0 / 60.0;
    pair.Drain(now);
  }
  // One more second is far beyond latency and jitter together, so nothing can still be held.
  pair.Drain(now + 1.0);
  ASSERT_EQ(pair.received.size(), 200u);
  EXPECT_FALSE(std::is_sorted(pair.received.begin(), pair.received.end()));
  // Sorting a copy shows that each number from 0 to 199 came exactly once, whatever the order.
  std::vector<int> sorted = pair.received;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 200; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
}

// Shaping what it receives too, one side alone makes both ways bad: the
// server's datagrams wait a latency on the client's side and take the loss.
TEST(ConditionedTransport, ASideShapingWhatItReceivesMakesTheWayBackBadToo) {
  LoopbackNetwork network;
  std::unique_ptr<LoopbackTransport> server = network.CreateEndpoint();
  ASSERT_TRUE(server->Listen({}, kPort));
  ConditionedTransport client(network.CreateEndpoint(), {.loss = 0.05f, .latency = 0.08f}, 1,
                              LinkShaping::SentAndReceived);
  client.Connect("loopback", kPort);
  std::vector<int> received;
  bool linked = false;
  PeerId toClient = 0;
  // The server is polled first here, the reverse of ShapedPair, and the client collects the data.
  const auto drain = [&](double now) {
    TransportEvent event;
    while (server->Poll(now, event))
      if (event.type == TransportEventType::Connected) toClient = event.peer;
    while (client.Poll(now, event)) {
      if (event.type == TransportEventType::Connected) linked = true;
      if (event.type != TransportEventType::Data) continue;
      int value = 0;
      std::memcpy(&value, event.data.data(), sizeof value);
      received.push_back(value);
    }
  };
  drain(0.0);
  drain(0.0);
  ASSERT_TRUE(linked) << "linking passes at once";
  ASSERT_NE(toClient, 0u);
  constexpr int kSent = 2000;
  for (int i = 0; i < kSent; ++i) {
    std::uint8_t bytes[sizeof i];
    std::memcpy(bytes, &i, sizeof i);
    server->Send(toClient, bytes);
  }
  // The wait runs from the poll that takes them in. Were the first poll at 0.05, they would not be
  // due until 0.13 and the check at 0.0801 would find nothing.
  drain(0.0);  // taken in now, they arrive a latency later
  drain(0.05);
  EXPECT_TRUE(received.empty()) << "on their way";
  drain(0.0801);
  const double share = static_cast<double>(received.size()) / kSent;
  EXPECT_GT(share, 0.92);
  EXPECT_LT(share, 0.98);
  // The two directions have separate counters, so traffic from the server does not appear in
  // link().
  EXPECT_EQ(client.receivedLink().datagramsSent(), static_cast<std::uint64_t>(kSent));
  EXPECT_EQ(client.link().datagramsSent(), 0u) << "the client sent nothing";
  // With an equal latency for all and no jitter or reordering, loss leaves holes but keeps the
  // order.
  EXPECT_TRUE(std::is_sorted(received.begin(), received.end()));
}

TEST(ConditionedTransport, HeldDatagramsOfALinkThatClosedNeverLeaveButClosingSendsThem) {
  ShapedPair unlinked({.latency = 0.1f});
  unlinked.Send(1);
  // Unlinking throws away what is still held for that peer: the server sees the link end, but
  // never the datagram.
  unlinked.client->Disconnect(unlinked.toServer);
  unlinked.Drain(1.0);
  EXPECT_EQ(unlinked.serverUnlinked, 1);
  EXPECT_TRUE(unlinked.received.empty());
  EXPECT_EQ(unlinked.client->heldCount(), 0u);

  ShapedPair closing({.latency = 0.1f});
  closing.Send(1);
  closing.Send(2);
  closing.client->Close();
  // Still at time 0, well before the latency of 0.1 has passed, so only Close can have sent them.
  closing.Drain(0.0);
  EXPECT_EQ(closing.received, (std::vector<int>{1, 2}));
}

// Two sessions over UDP with both sides at 5 % loss and 80 ms each way: the
// link still comes up, every reliable event arrives once and in order, and a
// state keeps up with the server's last value.
TEST(ConditionedTransport, SessionsOverUdpWithLossAndLatencyStillDeliverEverything) {
  using namespace engine::net::testing;
  // The setup is shared by all sessions of the process, so it must be in place before the peers
  // are made and is cleared at the end.
  NetSession::SetEnvironmentSetup([](NetSession& s) { RegisterSchema(s); });
  const LinkConditions bad{.loss = 0.05f, .latency = 0.08f};
  Peer server, client;
  // The two sides get different seeds, so their losses do not fall in the same pattern.
  auto serverLink = std::make_unique<ConditionedTransport>(std::make_unique<EnetTransport>(), bad, 3);
  // The session takes ownership on the next line; the counters are read through this pointer
  // before Shutdown.
  ConditionedTransport* serverSide = serverLink.get();
  ASSERT_TRUE(server.session.StartServer(std::move(serverLink), 0, NetConfig{.bindAddress = "127.0.0.1"}));
  ASSERT_TRUE(
      client.session.StartClient(std::make_unique<ConditionedTransport>(std::make_unique<EnetTransport>(), bad, 4)));
  client.session.Connect("127.0.0.1", server.session.localPort(), std::make_shared<NameToken>("lossy"));
  const auto tick = [&] {
    server.session.Tick();
    client.session.Tick();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  };
  for (int i = 0; i < 3000 && server.session.connections().empty(); ++i) tick();
  ASSERT_FALSE(server.session.connections().empty());
  NetEntity* robot = server.session.Instantiate(kRobotTemplate, Vector3(0, 0, 0));
  constexpr int kEvents = 60;
  int sent = 0;
  NetEntity* copy = nullptr;
  for (int i = 0; i < 4000; ++i) {
    if (sent < kEvents) {
      // Two sessions live in this process and NetEvent::Create takes none as an argument, so the
      // scope says which one the event belongs to.
      NetSession::Scope scope(server.session);
      auto* ping = static_cast<PingEvent*>(
          NetEvent::Create(PingEventMeta(), GlobalTargets::AllClients, nullptr, Delivery::ReliableOrdered));
      ping->SetValue(sent++);
      ping->Send();
      // sent has already been raised, so the last ping carries 59 while Health ends at 60.
      robot->GetState<RobotState>()->SetInt(RobotState::Health, sent);
    }
    tick();
    // Looked up again after each tick; it stays null until the client has received the robot.
    copy = client.session.FindEntity(robot->networkId());
    if (client.pings.size() == kEvents && copy != nullptr && copy->state()->GetInt(RobotState::Health) == kEvents)
      break;
  }
  ASSERT_EQ(client.pings.size(), static_cast<std::size_t>(kEvents));
  // Ping i carries the value i, so a match at each index rules out gaps, doubles and swaps.
  for (int i = 0; i < kEvents; ++i) EXPECT_EQ(client.pings[static_cast<std::size_t>(i)], i);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->state()->GetInt(RobotState::Health), kEvents);
  // Shows that the link really lost datagrams, without which the test would prove nothing.
  EXPECT_GT(serverSide->link().datagramsDropped(), 0u);
  client.session.Shutdown();
  server.session.Shutdown();
  NetSession::SetEnvironmentSetup({});
}

}  // namespace
}  // namespace engine::net
