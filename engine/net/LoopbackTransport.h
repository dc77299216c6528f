#pragma once
// In-process transport: endpoints of one LoopbackNetwork exchange datagrams
// through queues, with settings for loss, latency, jitter, duplication and
// reordering so tests can play a bad link deterministically (seeded). Linking
// and unlinking are never lost; only datagrams are.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/net/LinkConditioner.h"
#include "engine/net/Transport.h"

namespace engine::net {

class LoopbackTransport;

// The shared medium of loopback endpoints.
class LoopbackNetwork {
 public:
  explicit LoopbackNetwork(std::uint32_t seed = 1) : _link(seed) {}
  LoopbackNetwork(const LoopbackNetwork&) = delete;
  LoopbackNetwork& operator=(const LoopbackNetwork&) = delete;

  void SetConditions(const LinkConditions& conditions) { _link.SetConditions(conditions); }
  const LinkConditions& conditions() const { return _link.conditions(); }

  std::unique_ptr<LoopbackTransport> CreateEndpoint();

  std::uint64_t datagramsSent() const { return _link.datagramsSent(); }
  std::uint64_t datagramsDropped() const { return _link.datagramsDropped(); }

 private:
  friend class LoopbackTransport;
  struct Item {
    double deliverAt = 0;  // on the receiver's clock
    std::uint64_t order = 0;
    TransportEventType type = TransportEventType::Data;
    std::uint32_t fromEndpoint = 0;
    std::vector<std::uint8_t> data;
  };

  void Post(std::uint32_t toEndpoint, Item item, bool lossy);
  LoopbackTransport* Find(std::uint32_t endpoint) const;
  LoopbackTransport* FindByPort(std::uint16_t port) const;

  LinkConditioner _link;
  std::map<std::uint32_t, LoopbackTransport*> _endpoints;
  std::uint32_t _nextEndpoint = 1;
  std::uint16_t _nextPort = 40000;
  std::uint64_t _order = 0;
};

class LoopbackTransport final : public ITransport {
 public:
  ~LoopbackTransport() override;

  bool Listen(const std::string& bindAddress, std::uint16_t port) override;
  PeerId Connect(const std::string& host, std::uint16_t port) override;
  void Send(PeerId peer, std::span<const std::uint8_t> datagram) override;
  bool Poll(double now, TransportEvent& out) override;
  void Disconnect(PeerId peer) override;
  void Flush() override {}
  void Close() override;
  std::uint16_t localPort() const override { return _port; }
  std::string PeerAddress(PeerId peer) const override;

 private:
  friend class LoopbackNetwork;
  LoopbackTransport(LoopbackNetwork& network, std::uint32_t endpoint) : _network(&network), _endpoint(endpoint) {}

  LoopbackNetwork* _network;
  std::uint32_t _endpoint;
  std::uint16_t _port = 0;
  double _now = 0;
  // Peer id here = the remote endpoint number.
  std::map<PeerId, bool> _peers;
  std::vector<LoopbackNetwork::Item> _inbox;  // kept as a heap by (deliverAt, order)
};

}  // namespace engine::net
