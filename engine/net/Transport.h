#pragma once
// The datagram layer under the package: connects peers and carries unordered,
// unreliable datagrams between them. Sequencing, acknowledgement, the
// reliable-ordered channel and the handshake are the package's own, on top.
// Two back ends: LoopbackTransport (in-process, for single player and tests)
// and EnetTransport (UDP).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::net {

using PeerId = std::uint32_t;  // 0 names no peer

enum class TransportEventType : std::uint8_t { Connected, Disconnected, Data };

struct TransportEvent {
  TransportEventType type = TransportEventType::Data;
  PeerId peer = 0;
  std::vector<std::uint8_t> data;  // reused between polls
};

class ITransport {
 public:
  virtual ~ITransport() = default;

  // Server side: accept peers on the port (0 picks a free one, see localPort()).
  virtual bool Listen(const std::string& bindAddress, std::uint16_t port) = 0;
  // Client side: starts linking to a server; the peer id, or 0 at once on failure.
  // Connected (or Disconnected on failure) arrives through Poll.
  virtual PeerId Connect(const std::string& host, std::uint16_t port) = 0;
  virtual void Send(PeerId peer, std::span<const std::uint8_t> datagram) = 0;
  // One event per call; now is the caller's clock in seconds.
  virtual bool Poll(double now, TransportEvent& out) = 0;
  virtual void Disconnect(PeerId peer) = 0;
  // Pushes queued datagrams out (UDP) and closes everything.
  virtual void Flush() = 0;
  virtual void Close() = 0;
  virtual std::uint16_t localPort() const = 0;
  // The remote address as text ("127.0.0.1:27000", "loopback:1").
  virtual std::string PeerAddress(PeerId peer) const = 0;
};

}  // namespace engine::net
