#include "engine/net/EnetTransport.h"

#include <enet/enet.h>

#include <map>
#include <mutex>

#include "engine/Log.h"

namespace engine::net {
namespace {

// enet_initialize once for the process, however many transports exist.
void EnsureEnet() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() != 0) Debug::LogError("ENet could not be initialised");
  });
}

}  // namespace

struct EnetTransport::State {
  int maxPeers = 32;
  ENetHost* host = nullptr;
  std::map<PeerId, ENetPeer*> peers;
  PeerId nextPeer = 1;

  PeerId Track(ENetPeer* peer) {
    if (peer->data) return static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(peer->data));
    const PeerId id = nextPeer++;
    peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
    peers[id] = peer;
    return id;
  }
};

EnetTransport::EnetTransport(int maxPeers) : _state(std::make_unique<State>()) {
  EnsureEnet();
  _state->maxPeers = maxPeers;
}

EnetTransport::~EnetTransport() { Close(); }

bool EnetTransport::Listen(const std::string& bindAddress, std::uint16_t port) {
  Close();
  ENetAddress address{};
  address.port = port;
  if (bindAddress.empty() || bindAddress == "0.0.0.0") {
    address.host = ENET_HOST_ANY;
  } else if (enet_address_set_host_ip(&address, bindAddress.c_str()) != 0) {
    Debug::LogError("cannot listen on address {}", bindAddress);
    return false;
  }
  _state->host = enet_host_create(&address, static_cast<std::size_t>(_state->maxPeers), 1, 0, 0);
  if (!_state->host) {
    Debug::LogError("cannot listen on UDP port {}", port);
    return false;
  }
  return true;
}

PeerId EnetTransport::Connect(const std::string& host, std::uint16_t port) {
  if (!_state->host) {
    _state->host = enet_host_create(nullptr, 1, 1, 0, 0);
    if (!_state->host) return 0;
  }
  ENetAddress address{};
  address.port = port;
  if (enet_address_set_host(&address, host.c_str()) != 0) return 0;
  ENetPeer* peer = enet_host_connect(_state->host, &address, 1, 0);
  if (!peer) return 0;
  peer->data = nullptr;
  return _state->Track(peer);
}

void EnetTransport::Send(PeerId peer, std::span<const std::uint8_t> datagram) {
  const auto it = _state->peers.find(peer);
  if (it == _state->peers.end() || it->second->state != ENET_PEER_STATE_CONNECTED) return;
  ENetPacket* packet = enet_packet_create(datagram.data(), datagram.size(), ENET_PACKET_FLAG_UNSEQUENCED);
  if (packet && enet_peer_send(it->second, 0, packet) != 0) enet_packet_destroy(packet);
}

bool EnetTransport::Poll(double, TransportEvent& out) {
  if (!_state->host) return false;
  ENetEvent event;
  while (enet_host_service(_state->host, &event, 0) > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        out.type = TransportEventType::Connected;
        out.peer = _state->Track(event.peer);
        out.data.clear();
        return true;
      case ENET_EVENT_TYPE_DISCONNECT: {
        const PeerId id = _state->Track(event.peer);
        _state->peers.erase(id);
        event.peer->data = nullptr;
        out.type = TransportEventType::Disconnected;
        out.peer = id;
        out.data.clear();
        return true;
      }
      case ENET_EVENT_TYPE_RECEIVE:
        out.type = TransportEventType::Data;
        out.peer = _state->Track(event.peer);
        out.data.assign(event.packet->data, event.packet->data + event.packet->dataLength);
        enet_packet_destroy(event.packet);
        return true;
      case ENET_EVENT_TYPE_NONE: break;
    }
  }
  return false;
}

void EnetTransport::Disconnect(PeerId peer) {
  const auto it = _state->peers.find(peer);
  if (it == _state->peers.end()) return;
  enet_peer_disconnect_later(it->second, 0);
  enet_host_flush(_state->host);
}

void EnetTransport::Flush() {
  if (_state->host) enet_host_flush(_state->host);
}

void EnetTransport::Close() {
  if (!_state->host) return;
  for (auto& [id, peer] : _state->peers) {
    enet_peer_disconnect_now(peer, 0);
    peer->data = nullptr;
  }
  _state->peers.clear();
  enet_host_flush(_state->host);
  enet_host_destroy(_state->host);
  _state->host = nullptr;
}

std::uint16_t EnetTransport::localPort() const {
  if (!_state->host) return 0;
  ENetAddress address{};
  if (enet_socket_get_address(_state->host->socket, &address) != 0) return _state->host->address.port;
  return address.port;
}

std::string EnetTransport::PeerAddress(PeerId peer) const {
  const auto it = _state->peers.find(peer);
  if (it == _state->peers.end()) return {};
  char text[64] = {};
  enet_address_get_host_ip(&it->second->address, text, sizeof text);
  return std::string(text) + ":" + std::to_string(it->second->address.port);
}

}  // namespace engine::net
