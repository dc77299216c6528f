// Sender rules on receipt, over a loopback network with a server and two
// clients: a client-only event raised by one client reaches the server and
// never another client, and server-only events reach the clients.
#include <gtest/gtest.h>

#include <memory>

#include "TestEvents.h"
#include "ThreePeers.h"
#include "engine/Log.h"

namespace {

struct Peer : engine::net::NetworkCallbacks, ITestServerEventListener, ITestClientEventListener {
  engine::net::NetSession session;
  int server = 0, client = 0;
  Peer() { session.AddGlobalListener(*this); }
  void OnEvent(TestServerEvent&) override { ++server; }
  void OnEvent(TestClientEvent&) override { ++client; }
};

class EventReceiptTest : public ThreePeers<Peer, 27115, 11> {
 protected:
  void SetUp() override {
    NetworkInternal_User::AddSetupStep([](engine::net::NetSession& s) {
      s.RegisterType(TestServerEvent_Meta::Instance());
      s.RegisterType(TestClientEvent_Meta::Instance());
    });
    ThreePeers::SetUp();
  }
};

TEST_F(EventReceiptTest, ClientEventsReachOnlyTheServerAndServerEventsTheClients) {
  int dropped = 0;
  const auto hook = engine::Debug::AddLogHook([&](const engine::LogEntry& entry) {
    dropped += entry.message.find("dropped TestClientEvent on a client") != std::string::npos;
  });
  {
    engine::net::NetSession::Scope scope(a.session);
    ASSERT_TRUE(TestClientEvent::Post(engine::net::GlobalTargets::Everyone));
  }
  ASSERT_TRUE(PumpUntil([&] { return host.client == 1; }));
  Pump(60);
  EXPECT_EQ(b.client, 0);
  EXPECT_EQ(a.client, 1);  // "everyone" includes the raising peer itself
  EXPECT_EQ(dropped, 1);   // the other client refused it with a warning
  engine::Debug::RemoveLogHook(hook);

  {
    engine::net::NetSession::Scope scope(host.session);
    TestServerEvent* e = TestServerEvent::Create(engine::net::GlobalTargets::AllClients);
    ASSERT_NE(e, nullptr);
    e->Send();
  }
  EXPECT_TRUE(PumpUntil([&] { return a.server == 1 && b.server == 1; }));
  EXPECT_EQ(host.server, 0);
}

TEST_F(EventReceiptTest, OneConnectionFormReachesOnlyThatClient) {
  {
    engine::net::NetSession::Scope scope(host.session);
    ASSERT_EQ(host.session.connections().size(), 2u);
    engine::net::NetConnection* first = host.session.connections().front();
    ASSERT_TRUE(TestServerEvent::Post(first, 3, engine::Vector3(), std::string(), false, engine::net::NetworkId(),
                                      nullptr, 0, 0.0f));
  }
  ASSERT_TRUE(PumpUntil([&] { return a.server + b.server == 1; }));
  Pump(60);
  EXPECT_EQ(a.server + b.server, 1);
  EXPECT_EQ(host.server, 0);
}

// A peer whose build lets clients raise a server-only event (same id and key,
// no rule) is refused by the server, which drops the event with a warning.
TEST_F(EventReceiptTest, AServerOnlyEventFromAClientIsDropped) {
  struct Forged : engine::net::EventMeta<TestServerEvent, ITestServerEventListener> {
    Forged()
        : EventMeta(engine::net::TypeKind::Event, 250, TestServerEvent_Meta::Instance().typeKey(), "TestServerEvent") {
      for (const auto& p : TestServerEvent_Meta::Instance().properties()) AddProperty(p);
    }
  };
  static const Forged forged;
  a.session.registry().Clear();
  ASSERT_TRUE(a.session.RegisterType(forged));
  int dropped = 0;
  const auto hook = engine::Debug::AddLogHook([&](const engine::LogEntry& entry) {
    dropped += entry.message.find("dropped TestServerEvent from connection") != std::string::npos;
  });
  {
    engine::net::NetSession::Scope scope(a.session);
    engine::net::NetEvent* e = engine::net::NetEvent::Create(forged, engine::net::GlobalTargets::Everyone, nullptr,
                                                             engine::net::Delivery::ReliableOrdered);
    ASSERT_NE(e, nullptr);
    e->Send();
  }
  ASSERT_TRUE(PumpUntil([&] { return dropped == 1; }));
  Pump(60);
  EXPECT_EQ(host.server, 0);
  EXPECT_EQ(b.server, 0);
  engine::Debug::RemoveLogHook(hook);
}

}  // namespace
