/*
 * Moves messages between endpoints of one process by pushing them straight into the receiver's
 * inbox heap, where they wait until the receiver's Poll reaches their delivery time. Connect posts
 * a Connected item; the other side's Poll records the link and answers, and that answer becomes
 * the caller's own Connected event. An endpoint's clock advances only in Poll, so delays count
 * from the time the receiver last polled. Endpoints keep a plain pointer to their network and use
 * it when destroyed, so the network must outlive them.
 */
#include "engine/net/LoopbackTransport.h"

#include <algorithm>

namespace engine::net {
namespace {

// Reversed comparison, because the standard heap functions keep the greatest element in front:
// this way the earliest item leads, and equal times fall back to posting order.
bool Later(const auto& a, const auto& b) {
  return a.deliverAt != b.deliverAt ? a.deliverAt > b.deliverAt : a.order > b.order;
}

}  // namespace

std::unique_ptr<LoopbackTransport> LoopbackNetwork::CreateEndpoint() {
  const std::uint32_t id = _nextEndpoint++;
  std::unique_ptr<LoopbackTransport> endpoint(new LoopbackTransport(*this, id));
  _endpoints[id] = endpoint.get();
  return endpoint;
}

LoopbackTransport* LoopbackNetwork::Find(std::uint32_t endpoint) const {
  const auto it = _endpoints.find(endpoint);
  return it == _endpoints.end() ? nullptr : it->second;
}

LoopbackTransport* LoopbackNetwork::FindByPort(std::uint16_t port) const {
  for (const auto& [id, endpoint] : _endpoints)
    if (endpoint->_port == port) return endpoint;
  return nullptr;
}

void LoopbackNetwork::Post(std::uint32_t toEndpoint, Item item, bool lossy) {
  LoopbackTransport* to = Find(toEndpoint);
  if (!to) return;
  // Delays count on the receiver's clock: endpoints may have started at different times.
  double arriveAt[LinkConditioner::kMaxCopies];
  const int copies = _link.Shape(to->_now, lossy, arriveAt);
  for (int i = 0; i < copies; ++i) {
    Item copy = item;
    copy.deliverAt = arriveAt[i];
    // Each copy takes its own number, so no two items compare equal and ties in time resolve the
    // same way on every run.
    copy.order = _order++;
    to->_inbox.push_back(std::move(copy));
    std::push_heap(to->_inbox.begin(), to->_inbox.end(), [](const Item& a, const Item& b) { return Later(a, b); });
  }
}

LoopbackTransport::~LoopbackTransport() {
  Close();
  _network->_endpoints.erase(_endpoint);
}

bool LoopbackTransport::Listen(const std::string&, std::uint16_t port) {
  // Port 0 asks for a free one: if the counter stands at 40000 and that is taken, the endpoint
  // gets 40001 and the counter moves on to 40002.
  if (port == 0) {
    while (_network->FindByPort(_network->_nextPort)) ++_network->_nextPort;
    port = _network->_nextPort++;
  } else if (_network->FindByPort(port)) {
    return false;
  }
  _port = port;
  return true;
}

PeerId LoopbackTransport::Connect(const std::string&, std::uint16_t port) {
  LoopbackTransport* server = _network->FindByPort(port);
  if (!server || server == this) return 0;
  if (_port == 0) Listen({}, 0);
  // Entered before the server replies, so Poll finds the peer known when the answer comes and does
  // not answer it in turn. Send also accepts datagrams from here on.
  _peers[server->_endpoint] = false;
  LoopbackNetwork::Item hello;
  hello.deliverAt = _now;
  hello.type = TransportEventType::Connected;
  hello.fromEndpoint = _endpoint;
  _network->Post(server->_endpoint, hello, false);
  return server->_endpoint;
}

void LoopbackTransport::Send(PeerId peer, std::span<const std::uint8_t> datagram) {
  if (!_peers.count(peer)) return;
  LoopbackNetwork::Item item;
  item.deliverAt = _now;
  item.type = TransportEventType::Data;
  item.fromEndpoint = _endpoint;
  item.data.assign(datagram.begin(), datagram.end());
  _network->Post(peer, std::move(item), true);
}

bool LoopbackTransport::Poll(double now, TransportEvent& out) {
  _now = now;
  while (!_inbox.empty() && _inbox.front().deliverAt <= now) {
    std::pop_heap(_inbox.begin(), _inbox.end(),
                  [](const LoopbackNetwork::Item& a, const LoopbackNetwork::Item& b) { return Later(a, b); });
    LoopbackNetwork::Item item = std::move(_inbox.back());
    _inbox.pop_back();
    const PeerId from = item.fromEndpoint;
    switch (item.type) {
      case TransportEventType::Connected: {
        const bool known = _peers.count(from) != 0;
        _peers[from] = true;
        if (!known) {  // the listening side answers so the caller learns of the link
          LoopbackNetwork::Item answer;
          answer.deliverAt = now;
          answer.type = TransportEventType::Connected;
          answer.fromEndpoint = _endpoint;
          _network->Post(from, answer, false);
        }
        break;
      }
      case TransportEventType::Disconnected:
        // A goodbye for a link already dropped here raises no event; continue moves on to the next
        // due item.
        if (!_peers.erase(from)) continue;
        break;
      case TransportEventType::Data:
        if (!_peers.count(from)) continue;  // datagrams of a closed link
        break;
    }
    out.type = item.type;
    out.peer = from;
    out.data = std::move(item.data);
    return true;
  }
  return false;
}

void LoopbackTransport::Disconnect(PeerId peer) {
  if (!_peers.erase(peer)) return;
  LoopbackNetwork::Item bye;
  bye.deliverAt = _now;
  bye.type = TransportEventType::Disconnected;
  bye.fromEndpoint = _endpoint;
  _network->Post(peer, bye, false);
}

void LoopbackTransport::Close() {
  // Disconnect erases from _peers, so the ids are copied first to keep the iteration valid.
  std::vector<PeerId> peers;
  for (const auto& [peer, linked] : _peers) peers.push_back(peer);
  for (const PeerId peer : peers) Disconnect(peer);
  _inbox.clear();
  _port = 0;
}

std::string LoopbackTransport::PeerAddress(PeerId peer) const {
  LoopbackTransport* remote = _network->Find(peer);
  return "loopback:" + std::to_string(remote ? remote->_port : 0);
}

}  // namespace engine::net
