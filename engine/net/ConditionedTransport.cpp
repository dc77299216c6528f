#include "engine/net/ConditionedTransport.h"

#include <algorithm>

namespace engine::net {
namespace {

bool Later(const auto& a, const auto& b) { return a.sendAt != b.sendAt ? a.sendAt > b.sendAt : a.order > b.order; }

}  // namespace

ConditionedTransport::ConditionedTransport(std::unique_ptr<ITransport> inner, const LinkConditions& conditions,
                                           std::uint32_t seed)
    : _inner(std::move(inner)), _link(seed) {
  _link.SetConditions(conditions);
}

ConditionedTransport::~ConditionedTransport() { Close(); }

bool ConditionedTransport::Listen(const std::string& bindAddress, std::uint16_t port) {
  return _inner->Listen(bindAddress, port);
}

PeerId ConditionedTransport::Connect(const std::string& host, std::uint16_t port) {
  return _inner->Connect(host, port);
}

void ConditionedTransport::Send(PeerId peer, std::span<const std::uint8_t> datagram) {
  double sendAt[LinkConditioner::kMaxCopies];
  const int copies = _link.Shape(_now, true, sendAt);
  for (int i = 0; i < copies; ++i) {
    Held held;
    held.sendAt = sendAt[i];
    held.order = _order++;
    held.peer = peer;
    if (!_spare.empty()) {
      held.data = std::move(_spare.back());
      _spare.pop_back();
    }
    held.data.assign(datagram.begin(), datagram.end());
    _held.push_back(std::move(held));
    std::push_heap(_held.begin(), _held.end(), [](const Held& a, const Held& b) { return Later(a, b); });
  }
  Release();
}

void ConditionedTransport::Release() {
  while (!_held.empty() && _held.front().sendAt <= _now) {
    std::pop_heap(_held.begin(), _held.end(), [](const Held& a, const Held& b) { return Later(a, b); });
    Held& due = _held.back();
    _inner->Send(due.peer, due.data);
    _spare.push_back(std::move(due.data));
    _held.pop_back();
  }
}

// Datagrams still held for a link that closed never leave: a new link that
// gets the same peer id must not receive them.
void ConditionedTransport::Forget(PeerId peer) {
  const auto kept = std::partition(_held.begin(), _held.end(), [peer](const Held& h) { return h.peer != peer; });
  for (auto it = kept; it != _held.end(); ++it) _spare.push_back(std::move(it->data));
  _held.erase(kept, _held.end());
  std::make_heap(_held.begin(), _held.end(), [](const Held& a, const Held& b) { return Later(a, b); });
}

bool ConditionedTransport::Poll(double now, TransportEvent& out) {
  _now = now;
  Release();
  if (!_inner->Poll(now, out)) return false;
  if (out.type == TransportEventType::Disconnected) Forget(out.peer);
  return true;
}

void ConditionedTransport::Disconnect(PeerId peer) {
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
  for (const Held& held : _held) _now = std::max(_now, held.sendAt);
  Release();
  _inner->Flush();
  _inner->Close();
}

std::uint16_t ConditionedTransport::localPort() const { return _inner->localPort(); }

std::string ConditionedTransport::PeerAddress(PeerId peer) const { return _inner->PeerAddress(peer); }

}  // namespace engine::net
