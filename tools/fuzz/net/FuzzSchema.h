#pragma once
// The schema and peers the fuzz targets decode with: the test schema of the
// package's unit tests, and a server with one connected client over the
// loopback that can be fed raw datagrams on either side.

#include <memory>

#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetSession.h"

namespace engine::net::fuzz {

struct Peers {
  LoopbackNetwork network{1};
  NetSession server;
  NetSession client;
  NetEntity* robot = nullptr;

  Peers();
  ~Peers();
  // Starts (again) and connects; false when the handshake did not finish.
  bool Connect();
  void Pump(int ticks);
};

void RegisterFuzzSchema(NetSession& session);

}  // namespace engine::net::fuzz
