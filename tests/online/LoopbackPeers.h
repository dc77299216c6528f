#pragma once
// A server and one client on a loopback network, with the pumping that lets
// their messages travel. Start() connects them; Stop() shuts both down and
// clears what the sessions left installed.

#include <cstdint>

#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetProcessState.h"
#include "engine/net/NetSession.h"
#include "net/schema/NetworkInternal_User.h"

namespace onlinetest {

struct LoopbackPeers {
  explicit LoopbackPeers(std::uint16_t port) : _port(port) {}

  // The server starts; with a client, it connects. False when either failed.
  bool Start(bool withClient) {
    NetworkInternal_User::Install();
    if (!server.StartServer(network.CreateEndpoint(), _port)) return false;
    if (!withClient) return true;
    if (!client.StartClient(network.CreateEndpoint())) return false;
    client.Connect("loopback", _port);
    return Pump([&] { return client.IsConnected(); });
  }
  void Stop() {
    client.Shutdown();
    server.Shutdown();
    engine::net::ClearProcessNetworkState();
  }
  // Ticks both sessions until `done` holds (at most `ticks` rounds); returns `done`.
  template <class F>
  bool Pump(F&& done, int ticks = 600) {
    for (int i = 0; i < ticks && !done(); ++i)
      for (engine::net::NetSession* s : {&server, &client}) {
        engine::net::NetSession::Scope scope(*s);
        s->Tick();
      }
    return done();
  }
  // Lets queued messages travel without waiting for any one of them.
  void Settle() {
    Pump([] { return false; }, 40);
  }

  engine::net::LoopbackNetwork network{5};
  engine::net::NetSession server;
  engine::net::NetSession client;

 private:
  std::uint16_t _port;
};

}  // namespace onlinetest
