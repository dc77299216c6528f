// Feeds datagrams to a connected server and client. The first byte picks the
// side; the rest is the datagram. A malformed datagram may drop the link (the
// peers are connected again) but must never crash or corrupt memory.
#include <cstddef>
#include <cstdint>

#include "FuzzSchema.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::net;
  static fuzz::Peers peers;
  if (peers.server.connections().empty() || !peers.client.IsConnected())
    if (!peers.Connect()) return 0;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> datagram(data + 1, size - 1);
  if (data[0] & 1)
    peers.client.ReceiveDatagram(*peers.client.server(), datagram);
  else
    peers.server.ReceiveDatagram(*peers.server.connections().front(), datagram);
  peers.Pump(1);
  return 0;
}
