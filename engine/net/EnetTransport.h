#pragma once
// UDP transport on ENet. ENet links the peers (its own connect handshake and
// keep-alive); the package's datagrams travel unsequenced and unreliable on one
// channel, since sequencing, acknowledgement and the reliable-ordered channel
// are the package's. The ENet headers stay in EnetTransport.cpp.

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
