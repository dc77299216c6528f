#pragma once
// A server and two clients with the schema registered, over one loopback
// network: SetUp starts them and waits until both clients are connected, and
// the pumps tick the three peers in turn, each as the active session.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetProcessState.h"
#include "engine/net/NetSession.h"
#include "net/schema/NetworkInternal_User.h"

// TPeer holds a `session`; Port and Seed keep the test files apart.
template <class TPeer, std::uint16_t Port, std::uint32_t Seed>
class ThreePeers : public ::testing::Test {
 protected:
  void SetUp() override {
    NetworkInternal_User::Install();
    ASSERT_TRUE(host.session.StartServer(network.CreateEndpoint(), kPort));
    for (TPeer* p : {&a, &b}) {
      ASSERT_TRUE(p->session.StartClient(network.CreateEndpoint()));
      p->session.Connect("loopback", kPort);
    }
    ASSERT_TRUE(PumpUntil([&] { return a.session.IsConnected() && b.session.IsConnected(); }));
  }
  void TearDown() override {
    for (TPeer* p : {&b, &a, &host}) p->session.Shutdown();
    engine::net::ClearProcessNetworkState();
    NetworkInternal_User::ClearSetupSteps();
  }
  // Pumps until `done` holds (at most `ticks` rounds); whether it holds.
  template <class F>
  bool PumpUntil(F&& done, int ticks = 600) {
    for (int i = 0; i < ticks && !done(); ++i)
      for (TPeer* p : {&host, &a, &b}) {
        engine::net::NetSession::Scope scope(p->session);
        p->session.Tick();
      }
    return done();
  }
  void Pump(int ticks) {
    PumpUntil([] { return false; }, ticks);
  }

  static constexpr std::uint16_t kPort = Port;
  engine::net::LoopbackNetwork network{Seed};
  TPeer host, a, b;
};
