#pragma once
// The schema and peers the fuzz targets decode with: the test schema of the
// package's unit tests, and a server with one connected client over the
// loopback that can be fed raw datagrams on either side.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetSession.h"

namespace engine::net::fuzz {

// Made fresh for every input: the loopback (and its random numbers), both
// sessions and the robot entity the client controls.
struct Peers {
  LoopbackNetwork network{1};
  NetSession server;
  NetSession client;
  NetEntity* robot = nullptr;

  Peers();
  ~Peers();
  Peers(const Peers&) = delete;
  Peers& operator=(const Peers&) = delete;
  // Starts both and connects; false when the handshake did not finish.
  bool Connect();
  void Pump(int ticks);
};

void RegisterFuzzSchema(NetSession& session);

// One datagram of a packet-target input: side byte, 16-bit little-endian length, bytes.
void AppendDatagram(std::vector<std::uint8_t>& input, bool toClient, std::span<const std::uint8_t> datagram);

}  // namespace engine::net::fuzz
