#pragma once
// A bad link under any transport: datagrams this side sends are lost,
// delayed, doubled or held back as LinkConditions say (the same draws as the
// in-process transport's), so two processes on UDP can play over loss and
// latency. Each side shapes what it sends, so both sides given the same
// conditions make both directions equally bad. Linking and unlinking pass
// through at once; delays count on this side's clock (the `now` of Poll).
// Held datagrams leave at the first Poll or Flush after they are due.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/net/LinkConditioner.h"
#include "engine/net/Transport.h"

namespace engine::net {

class ConditionedTransport final : public ITransport {
 public:
  ConditionedTransport(std::unique_ptr<ITransport> inner, const LinkConditions& conditions, std::uint32_t seed = 1);
  ~ConditionedTransport() override;
  ConditionedTransport(const ConditionedTransport&) = delete;
  ConditionedTransport& operator=(const ConditionedTransport&) = delete;

  bool Listen(const std::string& bindAddress, std::uint16_t port) override;
  PeerId Connect(const std::string& host, std::uint16_t port) override;
  void Send(PeerId peer, std::span<const std::uint8_t> datagram) override;
  bool Poll(double now, TransportEvent& out) override;
  void Disconnect(PeerId peer) override;
  void Flush() override;
  void Close() override;
  std::uint16_t localPort() const override;
  std::string PeerAddress(PeerId peer) const override;

  const LinkConditioner& link() const { return _link; }
  void SetConditions(const LinkConditions& conditions) { _link.SetConditions(conditions); }
  // Datagrams sent and not yet handed to the transport underneath.
  std::size_t heldCount() const { return _held.size(); }

 private:
  struct Held {
    double sendAt = 0;
    std::uint64_t order = 0;
    PeerId peer = 0;
    std::vector<std::uint8_t> data;
  };

  void Release();
  void Forget(PeerId peer);

  std::unique_ptr<ITransport> _inner;
  LinkConditioner _link;
  double _now = 0;
  std::uint64_t _order = 0;
  std::vector<Held> _held;                        // kept as a heap by (sendAt, order)
  std::vector<std::vector<std::uint8_t>> _spare;  // buffers of datagrams sent, reused
};

}  // namespace engine::net
