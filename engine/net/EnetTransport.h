#pragma once
// UDP transport on ENet. ENet links the peers (its own connect handshake and
// keep-alive); the package's datagrams travel unsequenced and unreliable on one
// channel, since sequencing, acknowledgement and the reliable-ordered channel
// are the package's. The ENet headers stay in EnetTransport.cpp.
//
// A listening transport limits the handshakes that are started and not
// finished: a few per address and a quarter of the slots in all (a new one
// replaces the oldest), each let go after 2 s, so a flood of half-open
// connects cannot hold the slots that joining players need.

#include <memory>

#include "engine/net/Transport.h"

namespace engine::net {

class EnetTransport final : public ITransport {
 public:
  explicit EnetTransport(int maxPeers = 32);
  ~EnetTransport() override;
  EnetTransport(const EnetTransport&) = delete;
  EnetTransport& operator=(const EnetTransport&) = delete;

  bool Listen(const std::string& bindAddress, std::uint16_t port) override;
  PeerId Connect(const std::string& host, std::uint16_t port) override;
  void Send(PeerId peer, std::span<const std::uint8_t> datagram) override;
  bool Poll(double now, TransportEvent& out) override;
  void Disconnect(PeerId peer) override;
  void Flush() override;
  void Close() override;
  std::uint16_t localPort() const override;
  std::string PeerAddress(PeerId peer) const override;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace engine::net
