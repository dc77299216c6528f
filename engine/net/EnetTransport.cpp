#include "engine/net/EnetTransport.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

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

using Clock = std::chrono::steady_clock;

// A listening host's guard against half-finished handshakes: a peer that
// asks to connect and never answers the reply holds a slot until it is let
// go. At most this many such handshakes stand per address (IP) and a quarter
// of the slots (at least this many) in all: a new request lets go of the
// oldest one beyond that (of its own address first), so a flood only ever
// churns its own handshakes while a player's, finished in one round trip,
// gets through. Each is let go after the time-out; finished peers are never
// touched and their slots never taken.
constexpr int kPendingHandshakesPerAddress = 4;
constexpr auto kHandshakeTimeout = std::chrono::seconds(2);

// The connect request's id when the datagram is one (the package's own
// peers send it first in a datagram to no peer yet), else nothing.
std::optional<enet_uint32> ConnectRequestId(const enet_uint8* data, std::size_t length) {
  if (data == nullptr || length < 2) return std::nullopt;
  enet_uint16 word = 0;
  std::memcpy(&word, data, sizeof word);
  const enet_uint16 header = ENET_NET_TO_HOST_16(word);
  const enet_uint16 flags = header & ENET_PROTOCOL_HEADER_FLAG_MASK;
  const enet_uint16 peerId = header & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
  if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID || (flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0) {
    return std::nullopt;
  }
  const std::size_t at = (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader) : 2;
  if (length < at + sizeof(ENetProtocolConnect)) return std::nullopt;
  ENetProtocolConnect connect;
  std::memcpy(&connect, data + at, sizeof connect);
  if ((connect.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return std::nullopt;
  const enet_uint32 id = connect.connectID;
  return id;
}

// The unfinished handshakes of a listening host, and the limits on them.
struct HandshakeGuard {
  ENetHost* host = nullptr;  // none: not listening
  int maxPeers = 32;
  struct Handshake {
    enet_uint32 connectId;
    Clock::time_point since;
  };
  std::map<ENetPeer*, Handshake> handshakes;  // the listening host's unfinished ones

  int MaxPendingHandshakes() const { return std::max(kPendingHandshakesPerAddress, maxPeers / 4); }

  // Notes the handshakes that started, forgets those that ended, and lets go
  // of those older than the time-out.
  void RefreshHandshakes(Clock::time_point now) {
    for (std::size_t i = 0; i < host->peerCount; ++i) {
      ENetPeer* peer = &host->peers[i];
      const auto it = handshakes.find(peer);
      if (peer->state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) {
        if (it != handshakes.end()) handshakes.erase(it);
        continue;
      }
      if (it == handshakes.end() || it->second.connectId != peer->connectID) {
        handshakes[peer] = Handshake{peer->connectID, now};
      } else if (now - it->second.since >= kHandshakeTimeout) {
        enet_peer_reset(peer);
        handshakes.erase(it);
      }
    }
  }

  // Whether a connect request from address may reach the host.
  bool AdmitConnectRequest(const ENetAddress& address, enet_uint32 connectId) {
    RefreshHandshakes(Clock::now());
    int fromAddress = 0;
    int finished = 0;
    for (std::size_t i = 0; i < host->peerCount; ++i) {
      const ENetPeer& peer = host->peers[i];
      if (peer.state == ENET_PEER_STATE_DISCONNECTED) continue;
      if (peer.address.host == address.host && peer.address.port == address.port && peer.connectID == connectId) {
        return true;  // a repeat of a request the host holds: the host ignores it
      }
      if (peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) {
        if (peer.address.host == address.host) ++fromAddress;
      } else {
        ++finished;
      }
    }
    if (finished >= maxPeers) return false;  // full
    if (fromAddress >= kPendingHandshakesPerAddress) LetGoOldest(&address.host);
    while (!handshakes.empty() && (static_cast<int>(handshakes.size()) >= MaxPendingHandshakes() ||
                                   finished + static_cast<int>(handshakes.size()) >= maxPeers)) {
      LetGoOldest(nullptr);
    }
    return true;
  }

  // Lets go of the oldest unfinished handshake (of that IP address, when given).
  void LetGoOldest(const enet_uint32* fromHost) {
    auto oldest = handshakes.end();
    for (auto it = handshakes.begin(); it != handshakes.end(); ++it) {
      if (fromHost != nullptr && it->first->address.host != *fromHost) continue;
      if (oldest == handshakes.end() || it->second.since < oldest->second.since) oldest = it;
    }
    if (oldest == handshakes.end()) return;
    enet_peer_reset(oldest->first);
    handshakes.erase(oldest);
  }
};

// The guard of the host being serviced on this thread (for ENet's datagram
// hook, which is called with the host only).
thread_local HandshakeGuard* tServicing = nullptr;

int ENET_CALLBACK InterceptDatagram(ENetHost* host, ENetEvent*) {
  HandshakeGuard* guard = tServicing;
  if (guard == nullptr || guard->host != host) return 0;
  const std::optional<enet_uint32> connectId = ConnectRequestId(host->receivedData, host->receivedDataLength);
  if (!connectId) return 0;
  return guard->AdmitConnectRequest(host->receivedAddress, *connectId) ? 0 : 1;  // 1: dropped
}

}  // namespace

struct EnetTransport::State {
  int maxPeers = 32;
  ENetHost* host = nullptr;
  std::map<PeerId, ENetPeer*> peers;
  PeerId nextPeer = 1;
  HandshakeGuard guard;  // a listening host's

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
  _state->guard.host = _state->host;
  _state->guard.maxPeers = _state->maxPeers;
  _state->host->intercept = &InterceptDatagram;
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
  if (_state->guard.host != nullptr) _state->guard.RefreshHandshakes(Clock::now());
  struct Servicing {
    explicit Servicing(HandshakeGuard* guard) : previous(tServicing) { tServicing = guard; }
    ~Servicing() { tServicing = previous; }
    HandshakeGuard* previous;
  } servicing(_state->guard.host != nullptr ? &_state->guard : nullptr);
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
  _state->guard = HandshakeGuard{};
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
