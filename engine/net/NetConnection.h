#pragma once
// One link between this peer and another: on the server one per client, on a
// client the one to the server. Holds the packet layer (sequence numbers,
// acknowledgements, the reliable-ordered channel and its resends), ping and
// statistics, the connect/accept/disconnect tokens, and on the server the
// per-entity replication records of this client (dirty properties and their
// waiting priorities).

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/NetworkId.h"
#include "engine/net/ProtocolToken.h"
#include "engine/net/Transport.h"

namespace engine::net {

class NetSession;
class NetEntity;

struct ConnectionStats {
  std::uint64_t packetsSent = 0;
  std::uint64_t packetsReceived = 0;
  std::uint64_t packetsLost = 0;  // sent packets never acknowledged
  std::uint64_t bytesSent = 0;
  std::uint64_t bytesReceived = 0;
  std::uint64_t stateBitsSent = 0;  // property data of state updates
  std::uint64_t reliableResent = 0;
};

class NetConnection {
 public:
  NetConnection(const NetConnection&) = delete;
  NetConnection& operator=(const NetConnection&) = delete;

  std::uint32_t connectionId() const { return _id; }
  const std::string& address() const { return _address; }
  // Smoothed round-trip time in seconds, and in whole milliseconds.
  float ping() const { return _rtt; }
  int pingMilliseconds() const { return static_cast<int>(_rtt * 1000.0f + 0.5f); }
  const ConnectionStats& stats() const { return _stats; }
  // The token the client connected with / the server accepted with / the
  // reason it was disconnected with (null when none).
  IProtocolToken* connectToken() const { return _connectToken.get(); }
  IProtocolToken* acceptToken() const { return _acceptToken.get(); }
  IProtocolToken* disconnectToken() const { return _disconnectToken.get(); }
  // Messages of the reliable channel sent but not yet acknowledged.
  int reliableInFlight() const;

  void Disconnect(TokenPtr reason = nullptr);
  std::string ToString() const;

 private:
  friend class NetSession;
  friend struct NetSessionDetail;
  friend class NetEntity;
  NetConnection(NetSession& session, std::uint32_t id, PeerId peer, std::string address)
      : _session(&session), _id(id), _peer(peer), _address(std::move(address)) {}

  static constexpr int kReliableWindow = 4096;
  static constexpr int kRecordCount = 256;
  // The properties a server's record makes room for as the connection is
  // made: more than a busy match's packet carries, so the records of a steady
  // frame's packets never grow (each grew by doubling, one allocation after
  // another, while its slot came round once every 256 packets).
  static constexpr std::size_t kRecordPropertiesReserved = 128;

  struct SentRecord {
    std::uint16_t sequence = 0;
    bool valid = false;
    double sentAt = 0;
    std::vector<std::pair<std::uint64_t, std::uint16_t>> properties;  // entity id, property index
  };
  struct ReliableMessage {
    bool used = false;
    std::vector<std::uint8_t> bytes;
    int bits = 0;
    double lastSent = -1.0;
  };
  struct UnreliableMessage {
    std::vector<std::uint8_t> bytes;
    int bits = 0;
    double queuedAt = 0;
  };
  // Server: how one entity replicates to this client.
  struct Proxy {
    NetEntity* entity = nullptr;
    std::uint16_t createSequence = 0;
    bool created = false;  // the creation was acknowledged
    std::vector<std::uint64_t> dirty;
    std::vector<std::uint32_t> waiting;  // priority raised for every send a property waits
  };

  NetSession* _session;
  std::uint32_t _id;
  PeerId _peer;
  std::string _address;
  TokenPtr _connectToken, _acceptToken, _disconnectToken;
  float _rtt = 0.2f;
  bool _rttMeasured = false;
  ConnectionStats _stats;
  double _lastReceived = 0;
  bool _closing = false;

  // packet layer
  std::uint16_t _localSequence = 0;
  std::uint16_t _remoteSequence = 0;
  std::uint32_t _receivedBits = 0;  // bit i: remoteSequence - 1 - i arrived
  bool _anyReceived = false;
  std::array<SentRecord, kRecordCount> _records;

  // reliable channel
  std::vector<ReliableMessage> _out = std::vector<ReliableMessage>(kReliableWindow);
  std::uint16_t _outNext = 0;    // sequence of the next message queued
  std::uint16_t _outOldest = 0;  // oldest unacknowledged
  std::vector<ReliableMessage> _in = std::vector<ReliableMessage>(kReliableWindow);
  std::uint16_t _inExpected = 0;
  std::vector<UnreliableMessage> _unreliable;
  std::size_t _unreliableCount = 0;

  // server: replication to this client
  std::vector<Proxy> _proxies;
  std::unordered_map<std::uint64_t, std::size_t> _proxyIndex;
  std::size_t _proxyCursor = 0;
  // server: scene the client reported loaded
  std::string _loadedScene;
};

}  // namespace engine::net
