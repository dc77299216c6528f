// Feeds datagrams to a server and a client connected over the loopback. Every
// input starts from freshly started and connected peers, so whatever an input
// does reproduces from that input alone. An input is a run of datagrams, each
// written as a side byte (odd: to the client, even: to the server), a 16-bit
// little-endian length and that many bytes (the last one takes what is left).
// A malformed datagram may drop the link but must never crash, read out of
// bounds or hit undefined behaviour.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSchema.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::net;
  const auto peers = std::make_unique<fuzz::Peers>();
  if (!peers->Connect()) return 0;
  std::size_t at = 0;
  while (at < size) {
    const bool toClient = (data[at] & 1) != 0;
    std::size_t length = size - at - 1;
    if (length >= 2) {
      length = std::min<std::size_t>(data[at + 1] | (std::size_t{data[at + 2]} << 8), length - 2);
      at += 2;
    }
    const std::span<const std::uint8_t> datagram(data + at + 1, length);
    at += 1 + length;
    NetConnection* link = toClient
                              ? peers->client.server()
                              : (peers->server.connections().empty() ? nullptr : peers->server.connections().front());
    if (!link) break;  // the link was dropped: the rest has no one to reach
    (toClient ? peers->client : peers->server).ReceiveDatagram(*link, datagram);
    peers->Pump(1);
  }
  return 0;
}
