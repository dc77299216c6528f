#pragma once
// Private to the networking package: what the files of a session share (its
// internal state, the listener lists, the small wire helpers) and
// NetSessionDetail, the session's internals as one friend of the package's
// types. Each group of NetSessionDetail is defined in the file named beside it.
// Included by the NetSession*.cpp files of this folder only.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/net/NetSession.h"
#include "engine/net/WireFormat.h"

namespace engine::net {

using wire::MessageKind;
using wire::PacketKind;
using wire::ReliableKind;

// Listeners that may be added or removed while the list is being walked.
struct ListenerList {
  std::vector<NetworkCallbacks*> items;
  int depth = 0;
  bool dirty = false;

  void Add(NetworkCallbacks& listener) {
    if (std::find(items.begin(), items.end(), &listener) == items.end()) items.push_back(&listener);
  }
  void Remove(NetworkCallbacks& listener) {
    const auto it = std::find(items.begin(), items.end(), &listener);
    if (it == items.end()) return;
    if (depth > 0) {
      *it = nullptr;
      dirty = true;
    } else {
      items.erase(it);
    }
  }
  template <class F>
  void ForEach(F& call) {
    ++depth;
    for (std::size_t i = 0; i < items.size(); ++i) {
      NetworkCallbacks* listener = items[i];
      if (listener && listener->ListenerEnabled()) call(*listener);
    }
    if (--depth == 0 && dirty) {
      std::erase(items, nullptr);
      dirty = false;
    }
  }
};

// Listeners of every session: the scene's global callback behaviours.
ListenerList& SceneListeners();

// Session internals: transport, connections, entities, queues and scratch.
struct NetSession::Impl {
  std::unique_ptr<ITransport> transport;
  std::unordered_map<std::uint32_t, std::unique_ptr<NetConnection>> connections;
  std::unordered_map<PeerId, std::uint32_t> connectionOfPeer;
  std::uint32_t nextConnection = 1;

  struct Pending {
    std::uint32_t requestId = 0;
    PeerId peer = 0;
    std::string address;
    TokenPtr token;
  };
  std::vector<Pending> pending;
  std::unordered_map<PeerId, std::vector<std::uint8_t>> refused;  // peer -> refusal token bytes
  std::uint32_t nextRequest = 1;

  // client handshake
  bool connecting = false;
  bool linkUp = false;
  PeerId serverPeer = 0;
  double connectStarted = 0;
  double lastRequest = -1;
  TokenPtr connectToken;
  NetEndpoint serverEndpoint;
  bool frameSynced = false;
  int frameHold = 0;  // ticks the client's server frame stands still: it ran ahead of the server's

  std::unordered_map<std::uint64_t, std::unique_ptr<NetEntity>> entities;
  std::uint32_t nextEntity = 1;
  std::unordered_map<int, EntityBuilder> builders;

  ListenerList listeners;
  EntityTeardown teardown;

  std::vector<NetEvent*> events;
  std::vector<NetEvent*> delivering;

  Packet tx{Packet::kMaxBytes};
  Packet rx{Packet::kMaxBytes};
  Packet stored{Packet::kMaxBytes};
  Packet message{Packet::kMaxBytes};
  TransportEvent transportEvent;
  std::vector<int> changed;
  std::vector<int> applied;
  struct Candidate {
    int index;
    std::uint32_t waiting;
    int bits;
    bool chosen;
  };
  std::vector<Candidate> candidates;

  bool shuttingDown = false;
  bool ticking = false;
  // Destroyed (or detached, keeping the object) during a tick, removed after the callbacks.
  struct Doomed {
    NetworkId id;
    bool keepObject = false;
  };
  std::vector<Doomed> doomed;
};

// Listener calls, safe against listeners added or removed while they run.
template <class F>
void ForEachListener(NetSession::Impl& impl, F&& call) {
  impl.listeners.ForEach(call);
  SceneListeners().ForEach(call);
}

template <class F>
void ForEachEntityListener(NetEntity& entity, F&& call) {
  const auto& listeners = entity.listeners();
  for (std::size_t i = 0; i < listeners.size(); ++i)
    if (EntityCallbacks* listener = listeners[i]) call(*listener);
}

inline void WriteHeader(Packet& packet, PacketKind kind) {
  packet.WriteUInt(wire::kMagic, 16);
  packet.WriteUInt(wire::kVersion, 8);
  packet.WriteUInt(static_cast<std::uint32_t>(kind), wire::kKindBits);
}

// The server's frame as a client estimates it from a frame the server sent:
// that frame plus half a round trip. False for a frame no server sends (a
// negative one). The sum stops at the largest frame instead of overflowing.
inline bool EstimateServerFrame(std::int32_t sentFrame, float rtt, int simulationRate, int& estimate) {
  if (sentFrame < 0) return false;
  const double latency = static_cast<double>(rtt) * 0.5 * static_cast<double>(simulationRate);
  // A round trip is at most a connection timeout; anything else is clamped.
  const std::int64_t frames = std::isfinite(latency) ? std::llround(std::clamp(latency, 0.0, 1.0e6)) : 0;
  estimate = static_cast<int>(std::min<std::int64_t>(std::int64_t{sentFrame} + frames, wire::kMaxServerFrame));
  return true;
}

inline void BeginMessage(Packet& message, ReliableKind kind) {
  message.Reset();
  message.WriteUInt(static_cast<std::uint32_t>(kind), wire::kKindBits);
}

inline void WritePose(Packet& packet, const Vector3& position, const Quaternion& rotation) {
  packet.WriteFloat(position.x);
  packet.WriteFloat(position.y);
  packet.WriteFloat(position.z);
  packet.WriteFloat(rotation.x);
  packet.WriteFloat(rotation.y);
  packet.WriteFloat(rotation.z);
  packet.WriteFloat(rotation.w);
}

inline void ReadPose(Packet& packet, Vector3& position, Quaternion& rotation) {
  const float px = packet.ReadFloat(), py = packet.ReadFloat(), pz = packet.ReadFloat();
  const float rx = packet.ReadFloat(), ry = packet.ReadFloat(), rz = packet.ReadFloat(), rw = packet.ReadFloat();
  position = Vector3(px, py, pz);
  rotation = Quaternion(rx, ry, rz, rw);
}

inline void SetBit(std::vector<std::uint64_t>& bits, int index) {
  bits[static_cast<std::size_t>(index >> 6)] |= std::uint64_t{1} << (index & 63);
}

inline void ClearBit(std::vector<std::uint64_t>& bits, int index) {
  bits[static_cast<std::size_t>(index >> 6)] &= ~(std::uint64_t{1} << (index & 63));
}

// Where a message is to be delivered.
struct Route {
  bool local = false;
  bool allConnections = false;
  std::uint32_t only = 0;    // one connection
  std::uint32_t except = 0;  // all connections but this one
};

struct NetSessionDetail {
  using Impl = NetSession::Impl;

  // ---- reliable channel and reliable messages (NetSessionChannel.cpp)

  static bool QueueReliable(NetConnection& c, const Packet& message);
  static void QueueUnreliable(NetSession& session, NetConnection& c, const Packet& message);
  static void Drop(NetSession& session, NetConnection& c, const std::string& reason);
  static bool ProcessReliable(NetSession& session, NetConnection& c, Packet& p);
  static void LoadSceneLocally(NetSession& session, const std::string& scene);
  static bool RunBounded(NetSession& session, NetConnection& c, Packet& p, int bits, bool reliable);

  // ---- entities, control and the simulation step (NetSessionEntities.cpp)

  static void AddProxy(Impl& impl, NetConnection& c, NetEntity& entity);
  static void RemoveProxy(NetConnection& c, NetworkId id);
  static void SendControl(Impl& impl, NetConnection& c, NetworkId id, bool gained);
  static void MarkDirty(NetSession& session, NetEntity& entity, int index);
  static NetEntity* MakeEntity(NetSession& session, NetworkId id, int templateId, const TypeDescriptor& stateType,
                               const Vector3& position, const Quaternion& rotation, const std::string& name,
                               const NetSession::EntityBuilder* builder = nullptr);
  static void ReleaseCommands(NetSession& session, NetEntity& entity);
  // With keepObject the game keeps the entity's object (no teardown).
  static void RemoveEntity(NetSession& session, NetEntity& entity, bool keepObject = false);
  static void GainControl(NetSession& session, NetEntity& entity);
  static void LoseControl(NetSession& session, NetEntity& entity);
  static void RemoveDoomed(NetSession& session);
  static void Simulate(NetSession& session);

  // ---- events (NetSessionEvents.cpp)

  static void EncodeEvent(Packet& m, const NetEvent& event);
  static void DeliverLocally(NetSession& session, NetEvent& event);
  static void Send(NetSession& session, const NetEvent& event, const Route& route);
  static Route RouteOf(NetSession& session, const NetEvent& event);
  static Route RouteOfReceived(NetSession& session, const NetEvent& event, std::uint32_t from);
  static void ProcessEvents(NetSession& session);
  static bool ReadEvent(NetSession& session, NetConnection& from, Packet& p, bool entityEvent, bool reliable);

  // ---- commands (NetSessionCommands.cpp)

  static void Execute(NetEntity& entity, NetCommand& command, bool reset);
  static void EncodeCommand(Packet& m, const NetEntity& entity, const NetCommand& command);
  static void RunReceivedCommands(NetSession& session, NetEntity& entity);
  static bool ReadCommandResult(NetSession& session, Packet& p);
  static bool ReadCommand(NetSession& session, NetConnection& from, Packet& p);

  // ---- state replication (NetSessionReplication.cpp)

  static bool WriteEntityUpdate(NetSession& session, NetConnection& c, NetConnection::Proxy& proxy, Packet& tx,
                                NetConnection::SentRecord& record);
  static bool ReadEntityUpdate(NetSession& session, Packet& p);
  static void SweepStates(NetSession& session);

  // ---- data packets (NetSessionPackets.cpp)

  static double ResendDelay(const NetConnection& c, const NetSession& session);
  static void SendPacket(NetSession& session, NetConnection& c);
  static void Requeue(NetConnection& c, NetConnection::SentRecord& record);
  static void ProcessAcks(NetSession& session, NetConnection& c, std::uint16_t ack, std::uint32_t ackBits);
  static bool ReceiveData(NetSession& session, NetConnection& c, Packet& rx);
  static bool DrainStored(NetSession& session, NetConnection& c);

  // ---- handshake and connections (NetSessionHandshake.cpp)

  static void SendHandshake(NetSession& session, PeerId peer, PacketKind kind, const IProtocolToken* token,
                            std::uint32_t connectionId = 0);
  static void SendRefusalBytes(NetSession& session, PeerId peer, const std::vector<std::uint8_t>& token);
  static NetConnection& AddConnection(NetSession& session, std::uint32_t id, PeerId peer, const std::string& address);
  static void HandleDatagram(NetSession& session, PeerId peer, std::span<const std::uint8_t> bytes);
  static void OnConnectRequest(NetSession& session, PeerId peer, Packet& rx, NetConnection* existing);
  static void OnAnswer(NetSession& session, PacketKind kind, Packet& rx);
  static void Reap(NetSession& session);
  static void Poll(NetSession& session);
  static void ClientHandshake(NetSession& session);
  static void CheckTimeouts(NetSession& session);
};

}  // namespace engine::net
