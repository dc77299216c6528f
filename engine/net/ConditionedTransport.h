#pragma once
// A bad link under any transport: datagrams this side sends are lost,
// delayed, doubled or held back as LinkConditions say (the same draws as the
// in-process transport's), so two processes on UDP can play over loss and
// latency. Each side shapes what it sends, so both sides given the same
// conditions make both directions equally bad; a side may also shape what it
// receives, and so make both directions bad alone. Linking and unlinking pass
// through at once; delays count on this side's clock (the `now` of Poll).
// Held datagrams leave at the first Poll or Flush after they are due.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/net/LinkConditioner.h"
#include "engine/net/Transport.h"

namespace engine::net {

// Which datagrams a ConditionedTransport puts through its link: those this side sends, or also those it receives
// (then one side alone makes both ways of its link bad).
enum class LinkShaping { Sent, SentAndReceived };

class ConditionedTransport final : public ITransport {
 public:
  ConditionedTransport(std::unique_ptr<ITransport> inner, const LinkConditions& conditions, std::uint32_t seed = 1,
                       LinkShaping shaping = LinkShaping::Sent);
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
  // The link of the datagrams received (used with LinkShaping::SentAndReceived).
  const LinkConditioner& receivedLink() const { return _receivedLink; }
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

  // The copies of a datagram the link lets through, each held in `heap` until it is due.
  void Shape(LinkConditioner& link, std::vector<Held>& heap, PeerId peer, std::span<const std::uint8_t> datagram);
  void Release();
  void Forget(PeerId peer);
  // The next received datagram due at `now` into `out`; false when none is.
  bool Arrive(TransportEvent& out);

  std::unique_ptr<ITransport> _inner;
  LinkConditioner _link;
  LinkConditioner _receivedLink;
  LinkShaping _shaping;
  std::vector<Held> _arriving;  // received datagrams on their way, a heap as _held
  TransportEvent _below;        // what the transport underneath gave, reused
  double _now = 0;
  std::uint64_t _order = 0;
  std::vector<Held> _held;                        // kept as a heap by (sendAt, order)
  std::vector<std::vector<std::uint8_t>> _spare;  // buffers of datagrams sent, reused
};

// The UDP transport of this process's game sessions: ENet, under the link SetUdpLink set, shaped both ways on
// this side (a test's loss and latency for a client whose server runs elsewhere); none by default.
void SetUdpLink(const LinkConditions& conditions);
std::unique_ptr<ITransport> MakeUdpTransport(std::uint32_t seed = 1);

}  // namespace engine::net
