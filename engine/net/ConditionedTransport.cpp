/*
 * Wraps another transport and puts datagrams through simulated link conditions on the way. Send
 * and, when receiving is shaped too, Poll feed datagrams to a conditioner, which gives a due time
 * for each copy; the copies wait in heaps until the clock reaches them. That clock is the time of
 * the last Poll, so Send and Flush judge lateness by it and nothing falls due without further
 * polling. Emptied buffers go to a spare list that both directions share.
 */
#include "engine/net/ConditionedTransport.h"

#include <algorithm>

#include "engine/net/EnetTransport.h"

namespace engine::net {
namespace {

// Reversed order, so the standard max-heap keeps the earliest datagram at the front. Equal times
// fall back to the order of queuing: of two due at 1.5 with orders 7 and 8, 7 leaves first.
bool Later(const auto& a, const auto& b) { return a.sendAt != b.sendAt ? a.sendAt > b.sendAt : a.order > b.order; }

LinkConditions g_udpLink;

}  // namespace

// The received link gets a seed that always differs from the sent one, so the two directions don't
// start from the same seed.
ConditionedTransport::ConditionedTransport(std::unique_ptr<ITransport> inner, const LinkConditions& conditions,
                                           std::uint32_t seed, LinkShaping shaping)
    : _inner(std::move(inner)), _link(seed), _receivedLink(seed ^ 0x9e3779b9u), _shaping(shaping) {
  _link.SetConditions(conditions);
  _receivedLink.SetConditions(conditions);
}

ConditionedTransport::~ConditionedTransport() { Close(); }

bool ConditionedTransport::Listen(const std::string& bindAddress, std::uint16_t port) {
  return _inner->Listen(bindAddress, port);
}

PeerId ConditionedTransport::Connect(const std::string& host, std::uint16_t port) {
  return _inner->Connect(host, port);
}

void ConditionedTransport::Shape(LinkConditioner& link, std::vector<Held>& heap, PeerId peer,
                                 std::span<const std::uint8_t> datagram) {
  double dueAt[LinkConditioner::kMaxCopies];
  // Zero copies means the datagram is lost and nothing is queued; two or more are duplicates, each
  // with its own due time.
  const int copies = link.Shape(_now, true, dueAt);
  for (int i = 0; i < copies; ++i) {
    Held held;
    held.sendAt = dueAt[i];
    held.order = _order++;
    held.peer = peer;
    if (!_spare.empty()) {
      held.data = std::move(_spare.back());
      _spare.pop_back();
    }
    held.data.assign(datagram.begin(), datagram.end());
    heap.push_back(std::move(held));
    std::push_heap(heap.begin(), heap.end(), [](const Held& a, const Held& b) { return Later(a, b); });
  }
}

void ConditionedTransport::Send(PeerId peer, std::span<const std::uint8_t> datagram) {
  Shape(_link, _held, peer, datagram);
  // A copy already due leaves within this call; with the clock at 10.0, one due at 10.05 waits for
  // a Poll at 10.05 or later.
  Release();
}

void ConditionedTransport::Release() {
  while (!_held.empty() && _held.front().sendAt <= _now) {
    std::pop_heap(_held.begin(), _held.end(), [](const Held& a, const Held& b) { return Later(a, b); });
    Held& due = _held.back();
    _inner->Send(due.peer, due.data);
    // The buffer is recycled only after the send, which still reads from it.
    _spare.push_back(std::move(due.data));
    _held.pop_back();
  }
}

// Datagrams still held for a link that closed never leave: a new link that
// gets the same peer id must not receive them.
void ConditionedTransport::Forget(PeerId peer) {
  for (std::vector<Held>* heap : {&_held, &_arriving}) {
    const auto kept = std::partition(heap->begin(), heap->end(), [peer](const Held& h) { return h.peer != peer; });
    for (auto it = kept; it != heap->end(); ++it) _spare.push_back(std::move(it->data));
    heap->erase(kept, heap->end());
    // Partitioning breaks the heap order, so it is rebuilt before the next pop.
    std::make_heap(heap->begin(), heap->end(), [](const Held& a, const Held& b) { return Later(a, b); });
  }
}

bool ConditionedTransport::Arrive(TransportEvent& out) {
  if (_arriving.empty() || _arriving.front().sendAt > _now) return false;
  std::pop_heap(_arriving.begin(), _arriving.end(), [](const Held& a, const Held& b) { return Later(a, b); });
  Held& due = _arriving.back();
  out.type = TransportEventType::Data;
  out.peer = due.peer;
  out.data.assign(due.data.begin(), due.data.end());
  _spare.push_back(std::move(due.data));
  _arriving.pop_back();
  return true;
}

bool ConditionedTransport::Poll(double now, TransportEvent& out) {
  _now = now;
  Release();
  if (_shaping == LinkShaping::Sent) {
    if (!_inner->Poll(now, out)) return false;
    if (out.type == TransportEventType::Disconnected) Forget(out.peer);
    return true;
  }
  // Linking and unlinking pass at once; a received datagram goes on its way through the link.
  while (_inner->Poll(now, _below)) {
    if (_below.type != TransportEventType::Data) {
      // The disconnect overtakes data still on its way from that peer, which is dropped here.
      if (_below.type == TransportEventType::Disconnected) Forget(_below.peer);
      out.type = _below.type;
      out.peer = _below.peer;
      out.data.clear();
      return true;
    }
    Shape(_receivedLink, _arriving, _below.peer, _below.data);
  }
  // Reached once the inner transport has nothing more; hands out one datagram a call, so callers
  // poll until false.
  return Arrive(out);
}

void ConditionedTransport::Disconnect(PeerId peer) {
  // Datagrams held for this peer are discarded, not sent ahead of the disconnect.
  Forget(peer);
  _inner->Disconnect(peer);
}

void ConditionedTransport::Flush() {
  Release();
  _inner->Flush();
}

// What is still held leaves at once, in its order: a side that goes away
// does not take its last datagrams with it.
void ConditionedTransport::Close() {
  // Moves the clock to the latest due time: with datagrams due at 10.2 and 10.5 it becomes 10.5,
  // and Release sends both, 10.2 first.
  for (const Held& held : _held) _now = std::max(_now, held.sendAt);
  Release();
  _inner->Flush();
  _inner->Close();
}

std::uint16_t ConditionedTransport::localPort() const { return _inner->localPort(); }

std::string ConditionedTransport::PeerAddress(PeerId peer) const { return _inner->PeerAddress(peer); }

void SetUdpLink(const LinkConditions& conditions) { g_udpLink = conditions; }

std::unique_ptr<ITransport> MakeUdpTransport(std::uint32_t seed) {
  // Read when the transport is made: one created while all five values are zero stays plain ENet
  // after a later SetUdpLink.
  const LinkConditions& link = g_udpLink;
  if (link.loss <= 0.0f && link.latency <= 0.0f && link.jitter <= 0.0f && link.duplication <= 0.0f &&
      link.reordering <= 0.0f)
    return std::make_unique<EnetTransport>();
  return std::make_unique<ConditionedTransport>(std::make_unique<EnetTransport>(), link, seed,
                                                LinkShaping::SentAndReceived);
}

}  // namespace engine::net
