#include "engine/net/NetSession.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/net/WireFormat.h"

namespace engine::net {

using wire::MessageKind;
using wire::PacketKind;
using wire::ReliableKind;

namespace {

NetSession* gActive = nullptr;

NetSession::EnvironmentSetup& Setup() {
  static NetSession::EnvironmentSetup setup;
  return setup;
}

// Signed distance between 16-bit sequence numbers (a - b).
int SequenceDelta(std::uint16_t a, std::uint16_t b) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(a - b));
}

void WriteTokenBlock(Packet& packet, const IProtocolToken* token) {
  if (!token) {
    packet.WriteUInt(0, 16);
    return;
  }
  const std::vector<std::uint8_t> bytes = TokenToBytes(*token);
  if (bytes.empty()) Debug::LogError("a protocol token could not be written (unregistered or too large)");
  packet.WriteUInt(static_cast<std::uint32_t>(bytes.size()), 16);
  packet.WriteBytes(bytes);
}

// False when the block is malformed; token null when absent.
bool ReadTokenBlock(Packet& packet, TokenPtr& token) {
  token = nullptr;
  const int length = static_cast<int>(packet.ReadUInt(16));
  if (!packet.ok() || length > MaxTokenBytes() || length * 8 > packet.remainingBits()) return false;
  if (length == 0) return true;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  packet.ReadBytes(bytes);
  return TokenFromBytes(bytes, token);
}

void WriteHeader(Packet& packet, PacketKind kind) {
  packet.WriteUInt(wire::kMagic, 16);
  packet.WriteUInt(wire::kVersion, 8);
  packet.WriteUInt(static_cast<std::uint32_t>(kind), wire::kKindBits);
}

}  // namespace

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
ListenerList& SceneListeners() {
  static ListenerList list;
  return list;
}

// ---------------------------------------------------------------------------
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
  std::vector<NetworkId> doomed;  // destroyed during a tick, removed after the callbacks
};

NetSession::NetSession() : _impl(std::make_unique<Impl>()) {}

NetSession::~NetSession() {
  // The session's own listeners may be gone already (often they own it).
  _impl->listeners.items.clear();
  if (IsRunning()) Shutdown();
  if (gActive == this) gActive = nullptr;
}

NetSession* NetSession::Active() { return gActive; }
void NetSession::SetActive(NetSession* session) { gActive = session; }
void NetSession::SetEnvironmentSetup(EnvironmentSetup setup) { Setup() = std::move(setup); }

namespace {

std::function<void()>& Reset() {
  static std::function<void()> reset;
  return reset;
}

}  // namespace

void NetSession::SetEnvironmentReset(std::function<void()> reset) { Reset() = std::move(reset); }

// ---------------------------------------------------------------------------
// Listener calls, safe against listeners added or removed while they run.

namespace {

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

}  // namespace

void NetSession::AddGlobalListener(NetworkCallbacks& listener) { _impl->listeners.Add(listener); }
void NetSession::RemoveGlobalListener(NetworkCallbacks& listener) { _impl->listeners.Remove(listener); }
void NetSession::AddSceneListener(NetworkCallbacks& listener) { SceneListeners().Add(listener); }
void NetSession::RemoveSceneListener(NetworkCallbacks& listener) { SceneListeners().Remove(listener); }
void NetSession::SetEntityTeardown(EntityTeardown teardown) { _impl->teardown = std::move(teardown); }

// ---------------------------------------------------------------------------
// Starting and stopping.

namespace {

void ResetTables(NetSession& session, NetSession::Impl& impl) {
  session.registry().Clear();
  impl.builders.clear();
}

}  // namespace

bool NetSession::Start(NetRole role, std::unique_ptr<ITransport> transport, std::uint16_t port,
                       const NetConfig& config) {
  if (IsRunning() || (role != NetRole::SinglePlayer && !transport)) {
    Debug::LogError("the network is already running (or no transport was given)");
    return false;
  }
  NetSession* const previous = gActive;
  gActive = this;  // a started session becomes the active one
  _config = config;
  ForEachListener(*_impl, [](NetworkCallbacks& l) { l.OnNetworkStartBegin(); });
  ResetTables(*this, *_impl);
  if (Setup()) Setup()(*this);
  if (role == NetRole::Server && !transport->Listen(config.bindAddress, port)) {
    Debug::LogError("the server could not listen on port {}", port);
    ResetTables(*this, *_impl);
    ForEachListener(*_impl, [](NetworkCallbacks& l) { l.OnNetworkStartFailed(); });
    gActive = previous;
    return false;
  }
  _impl->transport = std::move(transport);
  _role = role;
  _serverFrame = _localFrame = 0;
  _localTime = 0;
  _impl->frameSynced = false;
  ForEachListener(*_impl, [](NetworkCallbacks& l) { l.OnNetworkStartDone(); });
  return true;
}

bool NetSession::StartServer(std::unique_ptr<ITransport> transport, std::uint16_t port, const NetConfig& config) {
  return Start(NetRole::Server, std::move(transport), port, config);
}

bool NetSession::StartClient(std::unique_ptr<ITransport> transport, const NetConfig& config) {
  return Start(NetRole::Client, std::move(transport), 0, config);
}

bool NetSession::StartSinglePlayer(const NetConfig& config) { return Start(NetRole::SinglePlayer, nullptr, 0, config); }

bool NetSession::IsConnected() const {
  if (IsServer()) return true;
  return IsClient() && server() != nullptr;
}

std::uint16_t NetSession::localPort() const { return _impl->transport ? _impl->transport->localPort() : 0; }

NetConnection* NetSession::FindConnection(std::uint32_t connectionId) const {
  const auto it = _impl->connections.find(connectionId);
  return it == _impl->connections.end() || it->second->_closing ? nullptr : it->second.get();
}

NetConnection* NetSession::server() const {
  if (!IsClient()) return nullptr;
  for (NetConnection* c : _connectionList)
    if (!c->_closing) return c;
  return nullptr;
}

NetEntity* NetSession::FindEntity(NetworkId id) const {
  const auto it = _impl->entities.find(id.Packed());
  return it == _impl->entities.end() ? nullptr : it->second.get();
}

bool NetSession::RegisterTemplate(int templateId, const TypeKey& stateKey, std::string name, EntityBuilder builder) {
  if (!_registry.RegisterTemplate(NetTemplate{templateId, stateKey, std::move(name)})) return false;
  if (builder) _impl->builders[templateId] = std::move(builder);
  return true;
}

NetObject* NetSession::CreateByKey(const TypeKey& key) {
  const TypeDescriptor* descriptor = _registry.FindByKey(key);
  return descriptor ? descriptor->Create() : nullptr;
}

NetCommand* NetSession::CreateCommand(const TypeKey& key) {
  const TypeDescriptor* descriptor = _registry.FindByKey(key);
  if (!descriptor || descriptor->kind() != TypeKind::Command) return nullptr;
  auto* command = dynamic_cast<NetCommand*>(descriptor->Create());
  if (!command) return nullptr;
  return command;
}

void NetSession::ReleaseEvent(NetEvent& event) { event.meta().Return(&event); }

void NetSession::ReleaseCommand(NetCommand* command) {
  if (command) command->meta().Return(command);
}

void NetSession::SetSessionList(std::vector<SessionInfo> sessions) {
  _sessionList = std::move(sessions);
  Scope scope(*this);
  ForEachListener(*_impl, [this](NetworkCallbacks& l) { l.OnSessionListUpdated(_sessionList); });
}

// ---------------------------------------------------------------------------
// The package's internals: reliable channel, replication, events, commands,
// packets and the handshake.

namespace {

void BeginMessage(Packet& message, ReliableKind kind) {
  message.Reset();
  message.WriteUInt(static_cast<std::uint32_t>(kind), wire::kKindBits);
}

void WritePose(Packet& packet, const Vector3& position, const Quaternion& rotation) {
  packet.WriteFloat(position.x);
  packet.WriteFloat(position.y);
  packet.WriteFloat(position.z);
  packet.WriteFloat(rotation.x);
  packet.WriteFloat(rotation.y);
  packet.WriteFloat(rotation.z);
  packet.WriteFloat(rotation.w);
}

void ReadPose(Packet& packet, Vector3& position, Quaternion& rotation) {
  const float px = packet.ReadFloat(), py = packet.ReadFloat(), pz = packet.ReadFloat();
  const float rx = packet.ReadFloat(), ry = packet.ReadFloat(), rz = packet.ReadFloat(), rw = packet.ReadFloat();
  position = Vector3(px, py, pz);
  rotation = Quaternion(rx, ry, rz, rw);
}

int FirstTransform(const TypeDescriptor& meta) {
  for (const auto& p : meta.properties())
    if (p.kind == PropertyKind::Transform) return p.wireIndex;
  return -1;
}

void SetBit(std::vector<std::uint64_t>& bits, int index) {
  bits[static_cast<std::size_t>(index >> 6)] |= std::uint64_t{1} << (index & 63);
}

void ClearBit(std::vector<std::uint64_t>& bits, int index) {
  bits[static_cast<std::size_t>(index >> 6)] &= ~(std::uint64_t{1} << (index & 63));
}

// Where a message is to be delivered.
struct Route {
  bool local = false;
  bool allConnections = false;
  std::uint32_t only = 0;    // one connection
  std::uint32_t except = 0;  // all connections but this one
};

}  // namespace

struct NetSessionDetail {
  using Impl = NetSession::Impl;

  // ---- reliable channel

  static bool QueueReliable(NetConnection& c, const Packet& message) {
    if (c._closing) return false;
    if (!message.ok() || message.bitPosition() > wire::kMaxMessageBits) {
      Debug::LogError("a network message of {} bits does not fit a packet and was dropped", message.bitPosition());
      return false;
    }
    if (static_cast<std::uint16_t>(c._outNext - c._outOldest) >= NetConnection::kReliableWindow - 1) {
      Drop(*c._session, c, "its reliable channel overflowed");
      return false;
    }
    auto& slot = c._out[c._outNext % NetConnection::kReliableWindow];
    slot.used = true;
    slot.bytes.assign(message.bytes().begin(), message.bytes().end());
    slot.bits = message.bitPosition();
    slot.lastSent = -1.0;
    ++c._outNext;
    return true;
  }

  static void QueueUnreliable(NetSession& session, NetConnection& c, const Packet& message) {
    if (c._closing || !message.ok() || message.bitPosition() > wire::kMaxMessageBits) return;
    if (c._unreliableCount == c._unreliable.size()) c._unreliable.emplace_back();
    auto& slot = c._unreliable[c._unreliableCount++];
    slot.bytes.assign(message.bytes().begin(), message.bytes().end());
    slot.bits = message.bitPosition();
    slot.queuedAt = session._localTime;
  }

  // Marks a connection to be dropped at the end of the tick, with a logged reason.
  static void Drop(NetSession& session, NetConnection& c, const std::string& reason) {
    if (c._closing) return;
    Debug::LogWarning("network connection {} dropped: {}", c.connectionId(), reason);
    session.Disconnect(c, nullptr);
  }

  // ---- entities

  static void AddProxy(Impl& impl, NetConnection& c, NetEntity& entity) {
    if (c._closing || c._proxyIndex.count(entity.networkId().Packed())) return;
    NetConnection::Proxy proxy;
    proxy.entity = &entity;
    const int count = entity.state()->propertyCount();
    proxy.dirty.assign(static_cast<std::size_t>((count + 63) / 64), 0);
    proxy.waiting.assign(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) SetBit(proxy.dirty, i);  // a new proxy receives everything
    Packet& m = impl.message;
    BeginMessage(m, ReliableKind::Create);
    m.WriteNetworkId(entity.networkId());
    m.WriteVarUInt(static_cast<std::uint32_t>(entity.templateId()));
    m.WriteUInt(static_cast<std::uint32_t>(entity.state()->meta().typeId()), wire::kTypeIdBits);
    const int transform = FirstTransform(entity.state()->meta());
    const Vector3 position = transform >= 0 ? entity.state()->slot(transform).v : Vector3(0.0f, 0.0f, 0.0f);
    const Quaternion rotation = transform >= 0 ? entity.state()->slot(transform).q : Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    WritePose(m, position, rotation);
    proxy.createSequence = c._outNext;
    if (!QueueReliable(c, m)) return;
    c._proxyIndex[entity.networkId().Packed()] = c._proxies.size();
    c._proxies.push_back(std::move(proxy));
    if (entity._controller == c.connectionId()) SendControl(impl, c, entity.networkId(), true);
  }

  static void RemoveProxy(NetConnection& c, NetworkId id) {
    const auto it = c._proxyIndex.find(id.Packed());
    if (it == c._proxyIndex.end()) return;
    const std::size_t index = it->second;
    c._proxyIndex.erase(it);
    if (index + 1 != c._proxies.size()) {
      c._proxies[index] = std::move(c._proxies.back());
      c._proxyIndex[c._proxies[index].entity->networkId().Packed()] = index;
    }
    c._proxies.pop_back();
    if (c._proxyCursor >= c._proxies.size()) c._proxyCursor = 0;
  }

  static void SendControl(Impl& impl, NetConnection& c, NetworkId id, bool gained) {
    Packet& m = impl.message;
    BeginMessage(m, ReliableKind::Control);
    m.WriteNetworkId(id);
    m.WriteBool(gained);
    QueueReliable(c, m);
  }

  static void MarkDirty(NetSession& session, NetEntity& entity, int index) {
    const std::uint64_t key = entity.networkId().Packed();
    for (NetConnection* c : session._connectionList) {
      const auto it = c->_proxyIndex.find(key);
      if (it != c->_proxyIndex.end()) SetBit(c->_proxies[it->second].dirty, index);
    }
  }

  // Builds and attaches an entity on this peer (both roles).
  static NetEntity* MakeEntity(NetSession& session, NetworkId id, int templateId, const TypeDescriptor& stateType,
                               const Vector3& position, const Quaternion& rotation, const std::string& name) {
    auto* state = dynamic_cast<NetState*>(stateType.Create());
    if (!state) return nullptr;
    Impl& impl = *session._impl;
    auto owned = std::unique_ptr<NetEntity>(new NetEntity(session, id, templateId, state));
    NetEntity& entity = *owned;
    entity._templateName = name;
    state->_entity = &entity;
    state->_smooth = !session.IsServer();
    if (const int transform = FirstTransform(stateType); transform >= 0) {
      state->slot(transform).v = position;
      state->slot(transform).q = rotation;
      state->Applied(transform, false);
    }
    impl.entities[id.Packed()] = std::move(owned);
    session._entityList.push_back(&entity);
    if (const auto b = impl.builders.find(templateId); b != impl.builders.end()) b->second(entity);
    entity._attached = true;
    ForEachEntityListener(entity, [](EntityCallbacks& l) { l.Attached(); });
    ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnEntityAttached(entity); });
    return &entity;
  }

  static void ReleaseCommands(NetSession& session, NetEntity& entity) {
    for (NetCommand* c : entity._unconfirmed) session.ReleaseCommand(c);
    for (NetCommand* c : entity._received) session.ReleaseCommand(c);
    entity._unconfirmed.clear();
    entity._received.clear();
    session.ReleaseCommand(entity._lastExecuted);
    entity._lastExecuted = nullptr;
  }

  // Detaches and frees an entity on this peer.
  static void RemoveEntity(NetSession& session, NetEntity& entity) {
    Impl& impl = *session._impl;
    if (entity._hasControl) {
      entity._hasControl = false;
      ForEachEntityListener(entity, [](EntityCallbacks& l) { l.ControlLost(); });
      ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnControlOfEntityLost(entity); });
    }
    entity._attached = false;
    ForEachEntityListener(entity, [](EntityCallbacks& l) { l.Detached(); });
    ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnEntityDetached(entity); });
    for (EntityCallbacks* l : entity._listeners)
      if (l) l->_entity = nullptr;
    entity._listeners.clear();
    if (impl.teardown) impl.teardown(entity);
    ReleaseCommands(session, entity);
    entity._state->meta().Return(entity._state);
    std::erase(session._entityList, &entity);
    impl.entities.erase(entity.networkId().Packed());
  }

  // ---- events

  static void EncodeEvent(Packet& m, const NetEvent& event) {
    const bool entityEvent = event.meta().isEntityEvent();
    BeginMessage(m, entityEvent ? ReliableKind::EntityEvent : ReliableKind::GlobalEvent);
    m.WriteUInt(static_cast<std::uint32_t>(event.meta().typeId()), wire::kTypeIdBits);
    m.WriteUInt(static_cast<std::uint32_t>(entityEvent ? static_cast<int>(event._entityTargets)
                                                       : static_cast<int>(event._globalTargets)),
                wire::kTargetBits);
    if (entityEvent) m.WriteNetworkId(event._entity);
    event.WriteAll(m);
  }

  static void DeliverLocally(NetSession& session, NetEvent& event) {
    Impl& impl = *session._impl;
    const TypeDescriptor& meta = event.meta();
    if (meta.isEntityEvent()) {
      NetEntity* entity = session.FindEntity(event._entity);
      if (!entity) return;
      ForEachEntityListener(*entity, [&](EntityCallbacks& l) { meta.Dispatch(event, l); });
    } else {
      ForEachListener(impl, [&](NetworkCallbacks& l) { meta.Dispatch(event, l); });
    }
  }

  static void Send(NetSession& session, const NetEvent& event, const Route& route) {
    if (!route.allConnections && route.only == 0) return;
    Impl& impl = *session._impl;
    EncodeEvent(impl.message, event);
    if (!impl.message.ok()) {
      Debug::LogError("event {} could not be encoded and was not sent", event.meta().name());
      return;
    }
    for (NetConnection* c : session._connectionList) {
      if (c->_closing) continue;
      if (route.only ? c->connectionId() != route.only : c->connectionId() == route.except) continue;
      if (event.meta().isEntityEvent() && !c->_proxyIndex.count(event._entity.Packed())) continue;
      if (event.isReliable())
        QueueReliable(*c, impl.message);
      else
        QueueUnreliable(session, *c, impl.message);
    }
  }

  // Where an event raised on this peer goes.
  static Route RouteOf(NetSession& session, const NetEvent& event) {
    Route r;
    const std::uint32_t serverLink = session.server() ? session.server()->connectionId() : 0;
    if (event.meta().isEntityEvent()) {
      const NetEntity* entity = session.FindEntity(event._entity);
      if (!entity) return r;
      const bool serverControls = entity->_controlledByServer;
      const std::uint32_t controller = entity->_controller;
      switch (event._entityTargets) {
        case EntityTargets::Everyone:
          r.local = true;
          r.allConnections = true;
          break;
        case EntityTargets::EveryoneExceptOwner: r.allConnections = true; break;
        case EntityTargets::EveryoneExceptController:
          r.local = !serverControls;
          r.allConnections = true;
          r.except = controller;
          break;
        case EntityTargets::EveryoneExceptOwnerAndController:
          r.allConnections = true;
          r.except = controller;
          break;
        case EntityTargets::OnlyController:
          r.local = serverControls;
          r.only = controller;
          break;
        case EntityTargets::OnlyOwner: r.local = true; break;
        case EntityTargets::OnlyOwnerAndController:
          r.local = true;
          r.only = controller;
          break;
        case EntityTargets::OnlySelf: r.local = true; break;
      }
      return r;
    }
    const bool server = session.IsServer();
    switch (event._globalTargets) {
      case GlobalTargets::Everyone:
        r.local = true;
        r.allConnections = true;
        break;
      case GlobalTargets::Others: r.allConnections = true; break;
      case GlobalTargets::OnlyServer:
        r.local = server;
        r.only = server ? 0 : serverLink;
        break;
      case GlobalTargets::AllClients:
        r.local = !server;
        r.allConnections = true;
        break;
      case GlobalTargets::OnlySelf: r.local = true; break;
      case GlobalTargets::OneConnection: r.only = event._targetConnection; break;
    }
    return r;
  }

  // Where an event that arrived from `from` goes on this peer: a server passes
  // events of clients on to the other peers they name.
  static Route RouteOfReceived(NetSession& session, const NetEvent& event, std::uint32_t from) {
    Route r;
    if (!session.IsServer() || event.meta().isEntityEvent()) {
      r.local = true;
      return r;
    }
    switch (event._globalTargets) {
      case GlobalTargets::Everyone:
      case GlobalTargets::Others:
        r.local = true;
        r.allConnections = true;
        r.except = from;
        break;
      case GlobalTargets::AllClients:
        r.allConnections = event.meta().senderRule() != SenderRule::ClientOnly;
        r.except = from;
        break;
      case GlobalTargets::OnlyServer:
      case GlobalTargets::OneConnection: r.local = true; break;
      case GlobalTargets::OnlySelf: break;
    }
    return r;
  }

  static void ProcessEvents(NetSession& session) {
    Impl& impl = *session._impl;
    std::swap(impl.events, impl.delivering);
    for (NetEvent* event : impl.delivering) {
      const Route route = RouteOf(session, *event);
      Send(session, *event, route);
      if (route.local) DeliverLocally(session, *event);
      session.ReleaseEvent(*event);
    }
    impl.delivering.clear();
  }

  // Reads an event message body (after its kind). False when malformed.
  static bool ReadEvent(NetSession& session, NetConnection& from, Packet& p, bool entityEvent, bool reliable) {
    const int typeId = static_cast<int>(p.ReadUInt(wire::kTypeIdBits));
    const int targets = static_cast<int>(p.ReadUInt(wire::kTargetBits));
    const NetworkId entityId = entityEvent ? p.ReadNetworkId() : NetworkId{};
    if (!p.ok()) return false;
    const TypeDescriptor* meta = session._registry.FindById(typeId);
    if (!meta || meta->kind() != TypeKind::Event || meta->isEntityEvent() != entityEvent) return false;
    auto* event = dynamic_cast<NetEvent*>(meta->Create());
    if (!event) return false;
    if (!event->ReadAll(p)) {
      session.ReleaseEvent(*event);
      return false;
    }
    event->_session = &session;
    event->_raisedBy = from.connectionId();
    event->_delivery = reliable ? Delivery::ReliableOrdered : Delivery::Unreliable;
    event->_entity = entityId;
    if (entityEvent) {
      if (targets > static_cast<int>(EntityTargets::OnlySelf)) {
        session.ReleaseEvent(*event);
        return false;
      }
      event->_entityTargets = static_cast<EntityTargets>(targets);
    } else {
      if (targets > static_cast<int>(GlobalTargets::OneConnection)) {
        session.ReleaseEvent(*event);
        return false;
      }
      event->_globalTargets = static_cast<GlobalTargets>(targets);
    }
    // Sender checks: only the server raises server-only and entity events,
    // only clients raise client-only events.
    const SenderRule rule = entityEvent ? SenderRule::EntityOwner : meta->senderRule();
    const bool fromServer = session.IsClient();
    if ((rule == SenderRule::ServerOnly || rule == SenderRule::EntityOwner) && !fromServer) {
      Debug::LogWarning("dropped {} from connection {}: only the server may raise it", meta->name(),
                        from.connectionId());
    } else if (rule == SenderRule::ClientOnly && session.IsClient()) {
      Debug::LogWarning("dropped {} on a client: only clients may raise it", meta->name());
    } else {
      const Route route = RouteOfReceived(session, *event, from.connectionId());
      Send(session, *event, route);
      if (route.local) DeliverLocally(session, *event);
    }
    session.ReleaseEvent(*event);
    return true;
  }

  // ---- commands

  static void Execute(NetEntity& entity, NetCommand& command, bool reset) {
    ForEachEntityListener(entity, [&](EntityCallbacks& l) { l.ExecuteCommand(command, reset); });
  }

  static void EncodeCommand(Packet& m, const NetEntity& entity, const NetCommand& command) {
    BeginMessage(m, ReliableKind::Command);
    m.WriteNetworkId(entity.networkId());
    m.WriteUInt(static_cast<std::uint32_t>(command.meta().typeId()), wire::kTypeIdBits);
    m.WriteUInt(command._sequence, 32);
    m.WriteInt(command._serverFrame);
    command.input().WriteAll(m);
  }

  // Owner: runs the commands of a remotely controlled entity for one tick.
  static void RunReceivedCommands(NetSession& session, NetEntity& entity) {
    NetConnection* controller = entity.controller();
    if (!controller) return;
    std::size_t run = entity._received.empty() ? 0 : 1;
    // Catch up when the controller got ahead (packets arrive every send interval).
    if (entity._received.size() > static_cast<std::size_t>(2 * session._config.sendInterval)) run = 2;
    if (run == 0) {
      if (entity._hadCommands)
        ForEachEntityListener(entity, [&](EntityCallbacks& l) { l.MissingCommand(entity._lastExecuted); });
      return;
    }
    for (std::size_t i = 0; i < run; ++i) {
      NetCommand* command = entity._received.front();
      entity._received.pop_front();
      command->_firstExecution = true;
      Execute(entity, *command, false);
      Packet& m = session._impl->message;
      BeginMessage(m, ReliableKind::CommandResult);
      m.WriteNetworkId(entity.networkId());
      m.WriteUInt(command->_sequence, 32);
      command->result().WriteAll(m);
      QueueReliable(*controller, m);
      session.ReleaseCommand(entity._lastExecuted);
      entity._lastExecuted = command;
      entity._hadCommands = true;
    }
  }

  // Controller: the owner's result of one command arrived.
  static bool ReadCommandResult(NetSession& session, Packet& p) {
    const NetworkId id = p.ReadNetworkId();
    const std::uint32_t sequence = p.ReadUInt(32);
    if (!p.ok()) return false;
    NetEntity* entity = session.FindEntity(id);
    if (!entity) return true;  // an entity gone in the meantime: the rest of the message is skipped
    auto& unconfirmed = entity->_unconfirmed;
    while (!unconfirmed.empty() && static_cast<std::int32_t>(unconfirmed.front()->_sequence - sequence) < 0) {
      session.ReleaseCommand(unconfirmed.front());
      unconfirmed.pop_front();
    }
    if (unconfirmed.empty() || unconfirmed.front()->_sequence != sequence) return true;
    NetCommand* command = unconfirmed.front();
    if (!command->result().ReadAll(p)) return false;
    command->_hasResult = true;
    bool equal = false;
    ForEachEntityListener(*entity, [&](EntityCallbacks& l) { equal = equal || l.LocalAndRemoteResultEqual(*command); });
    unconfirmed.pop_front();
    if (!equal) {
      Execute(*entity, *command, true);
      for (NetCommand* later : unconfirmed) {
        later->_firstExecution = false;
        Execute(*entity, *later, false);
      }
    }
    session.ReleaseCommand(command);
    return true;
  }

  static bool ReadCommand(NetSession& session, NetConnection& from, Packet& p) {
    const NetworkId id = p.ReadNetworkId();
    const int typeId = static_cast<int>(p.ReadUInt(wire::kTypeIdBits));
    const std::uint32_t sequence = p.ReadUInt(32);
    const std::int32_t frame = p.ReadInt();
    if (!p.ok()) return false;
    const TypeDescriptor* meta = session._registry.FindById(typeId);
    if (!meta || meta->kind() != TypeKind::Command) return false;
    auto* command = dynamic_cast<NetCommand*>(meta->Create());
    if (!command) return false;
    if (!command->input().ReadAll(p)) {
      session.ReleaseCommand(command);
      return false;
    }
    NetEntity* entity = session.FindEntity(id);
    if (!entity || entity->_controller != from.connectionId()) {
      if (entity)
        Debug::LogWarning("dropped a command for {} from connection {}, which does not control it", entity->ToString(),
                          from.connectionId());
      session.ReleaseCommand(command);
      return true;
    }
    command->_sequence = sequence;
    command->_serverFrame = frame;
    command->_entity = entity;
    if (entity->_received.size() >= 64) {  // a flooding controller loses its oldest commands
      session.ReleaseCommand(entity->_received.front());
      entity->_received.pop_front();
    }
    entity->_received.push_back(command);
    return true;
  }

  // ---- control

  static void GainControl(NetSession& session, NetEntity& entity) {
    if (entity._hasControl) return;
    entity._hasControl = true;
    ForEachEntityListener(entity, [](EntityCallbacks& l) { l.ControlGained(); });
    ForEachListener(*session._impl, [&](NetworkCallbacks& l) { l.OnControlOfEntityGained(entity); });
  }

  static void LoseControl(NetSession& session, NetEntity& entity) {
    if (!entity._hasControl) return;
    entity._hasControl = false;
    for (NetCommand* c : entity._unconfirmed) session.ReleaseCommand(c);
    entity._unconfirmed.clear();
    ForEachEntityListener(entity, [](EntityCallbacks& l) { l.ControlLost(); });
    ForEachListener(*session._impl, [&](NetworkCallbacks& l) { l.OnControlOfEntityLost(entity); });
  }

  // ---- reliable messages

  static bool ProcessReliable(NetSession& session, NetConnection& c, Packet& p) {
    const auto kind = static_cast<ReliableKind>(p.ReadUInt(wire::kKindBits));
    if (!p.ok()) return false;
    const bool client = session.IsClient();
    switch (kind) {
      case ReliableKind::GlobalEvent: return ReadEvent(session, c, p, false, true);
      case ReliableKind::EntityEvent: return ReadEvent(session, c, p, true, true);
      case ReliableKind::Create: {
        if (!client) return false;
        const NetworkId id = p.ReadNetworkId();
        const int templateId = static_cast<int>(p.ReadVarUInt());
        const int typeId = static_cast<int>(p.ReadUInt(wire::kTypeIdBits));
        Vector3 position;
        Quaternion rotation;
        ReadPose(p, position, rotation);
        if (!p.ok() || id.IsZero()) return false;
        const NetTemplate* t = session._registry.FindTemplate(templateId);
        const TypeDescriptor* stateType = session._registry.FindById(typeId);
        if (!t || !stateType || stateType->kind() != TypeKind::State || stateType->typeKey() != t->stateKey) {
          Debug::LogError("the server created an entity of template {} and state type {} that this peer does not know",
                          templateId, typeId);
          return false;
        }
        if (session.FindEntity(id)) return true;
        MakeEntity(session, id, templateId, *stateType, position, rotation, t->name);
        return true;
      }
      case ReliableKind::Destroy: {
        if (!client) return false;
        const NetworkId id = p.ReadNetworkId();
        if (!p.ok()) return false;
        if (NetEntity* entity = session.FindEntity(id)) RemoveEntity(session, *entity);
        return true;
      }
      case ReliableKind::Control: {
        if (!client) return false;
        const NetworkId id = p.ReadNetworkId();
        const bool gained = p.ReadBool();
        if (!p.ok()) return false;
        if (NetEntity* entity = session.FindEntity(id)) {
          if (gained)
            GainControl(session, *entity);
          else
            LoseControl(session, *entity);
        }
        return true;
      }
      case ReliableKind::Command:
        if (client) return false;
        return ReadCommand(session, c, p);
      case ReliableKind::CommandResult:
        if (!client) return false;
        return ReadCommandResult(session, p);
      case ReliableKind::SceneLoad: {
        if (!client) return false;
        std::string scene = p.ReadString();
        if (!p.ok()) return false;
        LoadSceneLocally(session, scene);
        Packet& m = session._impl->message;
        BeginMessage(m, ReliableKind::SceneLoaded);
        m.WriteString(scene);
        QueueReliable(c, m);
        return true;
      }
      case ReliableKind::SceneLoaded: {
        if (client) return false;
        c._loadedScene = p.ReadString();
        if (!p.ok()) return false;
        ForEachListener(*session._impl, [&](NetworkCallbacks& l) { l.OnSceneLoadRemoteDone(c, c._loadedScene); });
        return true;
      }
    }
    return false;
  }

  static void LoadSceneLocally(NetSession& session, const std::string& scene) {
    session._scene = scene;
    ForEachListener(*session._impl, [&](NetworkCallbacks& l) { l.OnSceneLoadLocalBegin(scene); });
    if (session._sceneLoader) session._sceneLoader(scene);
    ForEachListener(*session._impl, [&](NetworkCallbacks& l) { l.OnSceneLoadLocalDone(scene); });
  }

  // Runs a message whose payload spans [start, start + bits) of p; checks it
  // ends exactly there.
  static bool RunBounded(NetSession& session, NetConnection& c, Packet& p, int bits, bool reliable) {
    const int start = p.readPosition();
    bool ok = false;
    if (reliable) {
      ok = ProcessReliable(session, c, p);
    } else {  // unreliable messages are events only
      const auto kind = static_cast<ReliableKind>(p.ReadUInt(wire::kKindBits));
      ok = p.ok() && (kind == ReliableKind::GlobalEvent || kind == ReliableKind::EntityEvent) &&
           ReadEvent(session, c, p, kind == ReliableKind::EntityEvent, false);
    }
    if (!ok || !p.ok()) return false;
    const int used = p.readPosition() - start;
    if (used > bits) return false;
    p.Skip(bits - used);  // an entity gone in the meantime leaves the rest unread
    return p.ok();
  }

  // ---- state replication

  // Writes one entity's update into the packet; false when the packet is full.
  static bool WriteEntityUpdate(NetSession& session, NetConnection& c, NetConnection::Proxy& proxy, Packet& tx,
                                NetConnection::SentRecord& record) {
    Impl& impl = *session._impl;
    NetEntity& entity = *proxy.entity;
    NetState& state = *entity.state();
    const TypeDescriptor& meta = state.meta();
    const bool toController = entity._controller == c.connectionId();
    const int indexBits = meta.propertyIndexBits();
    auto& candidates = impl.candidates;
    candidates.clear();
    for (std::size_t word = 0; word < proxy.dirty.size(); ++word) {
      std::uint64_t bits = proxy.dirty[word];
      while (bits) {
        const int index = static_cast<int>(word * 64) + __builtin_ctzll(bits);
        bits &= bits - 1;
        const PropertyDescriptor& d = meta.property(index);
        if (toController ? !d.replicateToController : !d.replicateToProxies) {
          ClearBit(proxy.dirty, index);
          continue;
        }
        candidates.push_back({index,
                              proxy.waiting[static_cast<std::size_t>(index)] + static_cast<std::uint32_t>(d.priority),
                              state.PropertyBits(index) + indexBits, false});
      }
    }
    if (candidates.empty()) return true;
    std::sort(candidates.begin(), candidates.end(), [](const Impl::Candidate& a, const Impl::Candidate& b) {
      return a.waiting != b.waiting ? a.waiting > b.waiting : a.index < b.index;
    });
    // Pick within the per-entity limits; a property larger than the bit limit
    // on its own still goes, alone, so it is never starved for good.
    int bits = 0;
    int count = 0;
    for (auto& candidate : candidates) {
      const bool fits = bits + candidate.bits <= TypeDescriptor::kMaxBitsPerEntity;
      candidate.chosen = count < TypeDescriptor::kMaxPropertiesPerEntity && (fits || count == 0);
      if (!candidate.chosen) continue;
      bits += candidate.bits;
      ++count;
      if (!fits) break;
    }
    const int mark = tx.bitPosition();
    tx.WriteUInt(static_cast<std::uint32_t>(MessageKind::State), wire::kKindBits);
    tx.WriteNetworkId(entity.networkId());
    tx.WriteUInt(static_cast<std::uint32_t>(TypeDescriptor::kPropertyCountBits + bits), 16);
    tx.WriteUInt(static_cast<std::uint32_t>(count), TypeDescriptor::kPropertyCountBits);
    for (const auto& candidate : candidates) {
      if (!candidate.chosen) continue;
      tx.WriteUInt(static_cast<std::uint32_t>(candidate.index), indexBits);
      state.WriteProperty(tx, candidate.index);
    }
    if (!tx.ok() || tx.remainingWriteBits() < wire::kKindBits) {
      tx.RewindTo(mark);
      if (bits <= wire::kMaxMessageBits - 128) return false;  // the packet is full: next one
      // A single value larger than any packet (a long text) can never be sent;
      // leaving it dirty would hold back every entity behind it.
      for (const auto& candidate : candidates) {
        if (!candidate.chosen) continue;
        ClearBit(proxy.dirty, candidate.index);
        Debug::LogError("{} of {} ({} bits) is too large for a packet and is not replicated",
                        meta.property(candidate.index).name, entity.ToString(), candidate.bits);
      }
      return true;
    }
    for (const auto& candidate : candidates) {
      const std::size_t index = static_cast<std::size_t>(candidate.index);
      if (!candidate.chosen) {
        proxy.waiting[index] += static_cast<std::uint32_t>(meta.property(candidate.index).priority);
        continue;
      }
      ClearBit(proxy.dirty, candidate.index);
      proxy.waiting[index] = 0;
      record.properties.emplace_back(entity.networkId().Packed(), static_cast<std::uint16_t>(candidate.index));
    }
    c._stats.stateBitsSent += static_cast<std::uint64_t>(bits);
    return true;
  }

  static bool ReadEntityUpdate(NetSession& session, Packet& p) {
    Impl& impl = *session._impl;
    const NetworkId id = p.ReadNetworkId();
    const int length = static_cast<int>(p.ReadUInt(16));
    if (!p.ok() || length > p.remainingBits()) return false;
    NetEntity* entity = session.FindEntity(id);
    if (!entity) {  // destroyed meanwhile
      p.Skip(length);
      return p.ok();
    }
    const int start = p.readPosition();
    NetState& state = *entity->state();
    const TypeDescriptor& meta = state.meta();
    const int count = static_cast<int>(p.ReadUInt(TypeDescriptor::kPropertyCountBits));
    if (!p.ok() || count > TypeDescriptor::kMaxPropertiesPerEntity) return false;
    auto& applied = impl.applied;
    applied.clear();
    const bool smooth = !entity->_hasControl;
    for (int i = 0; i < count; ++i) {
      const int index = static_cast<int>(p.ReadUInt(meta.propertyIndexBits()));
      if (!p.ok() || index >= meta.propertyCount()) return false;
      if (!state.ReadProperty(p, index)) return false;
      state.Applied(index, smooth);
      applied.push_back(index);
    }
    if (p.readPosition() - start != length) return false;
    for (const int index : applied) state.InvokeCallbacks(index);
    return true;
  }

  // Owner: turns pending state changes into dirty properties for every
  // connection and runs the owner's change callbacks.
  static void SweepStates(NetSession& session) {
    Impl& impl = *session._impl;
    for (std::size_t i = 0; i < session._entityList.size(); ++i) {
      NetEntity& entity = *session._entityList[i];
      NetState& state = *entity.state();
      state.PullBoundTransforms();
      state.Sweep(impl.changed);
      for (const int index : impl.changed) MarkDirty(session, entity, index);
      for (const int index : impl.changed) state.InvokeCallbacks(index);
    }
  }

  // ---- packets

  static double ResendDelay(const NetConnection& c, const NetSession& session) {
    const double interval = static_cast<double>(session._config.sendInterval) / session._config.simulationRate;
    return std::max(0.05, static_cast<double>(c._rtt) * 1.25 + interval);
  }

  static void SendPacket(NetSession& session, NetConnection& c) {
    Impl& impl = *session._impl;
    Packet& tx = impl.tx;
    tx.Reset();
    WriteHeader(tx, PacketKind::Data);
    const std::uint16_t sequence = c._localSequence++;
    tx.WriteUInt(sequence, 16);
    tx.WriteUInt(c._remoteSequence, 16);
    tx.WriteUInt(c._receivedBits, 32);
    tx.WriteInt(session._serverFrame);
    tx.WriteUInt(c._inExpected, 16);
    auto& record = c._records[sequence % NetConnection::kRecordCount];
    if (record.valid) {  // a record this old was never acknowledged
      ++c._stats.packetsLost;
      Requeue(c, record);
    }
    record.valid = true;
    record.sequence = sequence;
    record.sentAt = session._localTime;
    record.properties.clear();

    const double now = session._localTime;
    const double delay = ResendDelay(c, session);
    // Reliable messages, oldest first; stop at the first that does not fit so
    // the receiver's order buffer stays small.
    for (std::uint16_t s = c._outOldest; s != c._outNext; ++s) {
      auto& m = c._out[s % NetConnection::kReliableWindow];
      if (!m.used) continue;
      if (m.lastSent >= 0.0 && now - m.lastSent < delay) continue;
      if (tx.remainingWriteBits() < wire::kKindBits + 32 + m.bits + wire::kKindBits) break;
      tx.WriteUInt(static_cast<std::uint32_t>(MessageKind::Reliable), wire::kKindBits);
      tx.WriteUInt(s, 16);
      tx.WriteUInt(static_cast<std::uint32_t>(m.bits), 16);
      tx.WriteBitsFrom(m.bytes, m.bits);
      if (m.lastSent >= 0.0) ++c._stats.reliableResent;
      m.lastSent = now;
    }
    // Unreliable events: what fits goes, what waited a second is dropped.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < c._unreliableCount; ++i) {
      auto& m = c._unreliable[i];
      if (tx.remainingWriteBits() >= wire::kKindBits + 16 + m.bits + wire::kKindBits) {
        tx.WriteUInt(static_cast<std::uint32_t>(MessageKind::Unreliable), wire::kKindBits);
        tx.WriteUInt(static_cast<std::uint32_t>(m.bits), 16);
        tx.WriteBitsFrom(m.bytes, m.bits);
      } else if (now - m.queuedAt < 1.0) {
        if (kept != i) std::swap(c._unreliable[kept], m);
        ++kept;
      }
    }
    c._unreliableCount = kept;
    // State updates of created entities, round robin from where the last packet stopped.
    if (session.IsServer() && !c._proxies.empty()) {
      const std::size_t n = c._proxies.size();
      std::size_t visited = 0;
      for (; visited < n; ++visited) {
        auto& proxy = c._proxies[(c._proxyCursor + visited) % n];
        if (!proxy.created) continue;
        if (!WriteEntityUpdate(session, c, proxy, tx, record)) break;
      }
      c._proxyCursor = (c._proxyCursor + visited) % n;
    }
    tx.WriteUInt(static_cast<std::uint32_t>(MessageKind::End), wire::kKindBits);
    const auto bytes = tx.bytes();
    impl.transport->Send(c._peer, bytes);
    ++c._stats.packetsSent;
    c._stats.bytesSent += bytes.size();
  }

  // Properties of a lost packet become dirty again.
  static void Requeue(NetConnection& c, NetConnection::SentRecord& record) {
    for (const auto& [entity, index] : record.properties) {
      const auto it = c._proxyIndex.find(entity);
      if (it != c._proxyIndex.end()) SetBit(c._proxies[it->second].dirty, index);
    }
    record.properties.clear();
    record.valid = false;
  }

  static void ProcessAcks(NetSession& session, NetConnection& c, std::uint16_t ack, std::uint32_t ackBits) {
    for (int i = 0; i <= 32; ++i) {
      if (i > 0 && !((ackBits >> (i - 1)) & 1u)) continue;
      const auto s = static_cast<std::uint16_t>(ack - i);
      auto& record = c._records[s % NetConnection::kRecordCount];
      if (!record.valid || record.sequence != s) continue;
      const auto sample = static_cast<float>(session._localTime - record.sentAt);
      c._rtt = c._rttMeasured ? c._rtt * 0.875f + sample * 0.125f : sample;
      c._rttMeasured = true;
      record.valid = false;
      record.properties.clear();
    }
    // Older than the acknowledged one by more than a few and not acknowledged: lost.
    for (auto& record : c._records) {
      if (!record.valid) continue;
      const int age = SequenceDelta(ack, record.sequence);
      if (age > 3) {
        ++c._stats.packetsLost;
        Requeue(c, record);
      }
    }
  }

  static bool ReceiveData(NetSession& session, NetConnection& c, Packet& rx) {
    Impl& impl = *session._impl;
    const auto sequence = static_cast<std::uint16_t>(rx.ReadUInt(16));
    const auto ack = static_cast<std::uint16_t>(rx.ReadUInt(16));
    const std::uint32_t ackBits = rx.ReadUInt(32);
    const std::int32_t serverFrame = rx.ReadInt();
    const auto reliableAck = static_cast<std::uint16_t>(rx.ReadUInt(16));
    if (!rx.ok()) return false;
    // Duplicates and packets older than the acknowledgement window are ignored.
    if (c._anyReceived) {
      const int delta = SequenceDelta(sequence, c._remoteSequence);
      if (delta == 0) return true;
      if (delta < 0) {
        if (delta < -32 || ((c._receivedBits >> (-delta - 1)) & 1u)) return true;
        c._receivedBits |= 1u << (-delta - 1);
      } else {
        if (delta < 32)
          c._receivedBits = (c._receivedBits << delta) | (1u << (delta - 1));
        else
          c._receivedBits = delta == 32 ? 1u << 31 : 0u;
        c._remoteSequence = sequence;
      }
    } else {
      c._anyReceived = true;
      c._remoteSequence = sequence;
      c._receivedBits = 0;
    }
    c._lastReceived = session._localTime;
    ++c._stats.packetsReceived;
    c._stats.bytesReceived += static_cast<std::uint64_t>(rx.sizeBits() / 8);

    ProcessAcks(session, c, ack, ackBits);
    // Reliable acknowledgement: everything before reliableAck arrived.
    // A packet overtaken by a later one carries an older acknowledgement: nothing new.
    const int acked = SequenceDelta(reliableAck, c._outOldest);
    if (acked > static_cast<std::uint16_t>(c._outNext - c._outOldest)) return false;
    while (acked > 0 && c._outOldest != reliableAck) {
      auto& m = c._out[c._outOldest % NetConnection::kReliableWindow];
      m.used = false;
      ++c._outOldest;
    }
    for (auto& proxy : c._proxies)
      if (!proxy.created && SequenceDelta(c._outOldest, proxy.createSequence) > 0) proxy.created = true;
    if (session.IsClient() && sequence == c._remoteSequence) {  // the newest packet only
      const int estimate =
          serverFrame +
          static_cast<int>(std::lround(c._rtt * 0.5f * static_cast<float>(session._config.simulationRate)));
      if (!impl.frameSynced || std::abs(estimate - session._serverFrame) > 3) session._serverFrame = estimate;
      impl.frameSynced = true;
    }

    while (true) {
      const auto kind = static_cast<MessageKind>(rx.ReadUInt(wire::kKindBits));
      if (!rx.ok()) return false;
      if (kind == MessageKind::End) return true;
      if (c._closing) return true;
      switch (kind) {
        case MessageKind::Reliable: {
          const auto s = static_cast<std::uint16_t>(rx.ReadUInt(16));
          const int bits = static_cast<int>(rx.ReadUInt(16));
          if (!rx.ok() || bits > rx.remainingBits()) return false;
          const int ahead = SequenceDelta(s, c._inExpected);
          if (ahead == 0) {
            if (!RunBounded(session, c, rx, bits, true)) return false;
            ++c._inExpected;
            if (!DrainStored(session, c)) return false;
          } else if (ahead > 0 && ahead < NetConnection::kReliableWindow) {
            auto& slot = c._in[s % NetConnection::kReliableWindow];
            if (!slot.used) {
              if (!rx.ReadBitsInto(slot.bytes, bits)) return false;
              slot.bits = bits;
              slot.used = true;
            } else {
              rx.Skip(bits);
            }
          } else {
            rx.Skip(bits);  // a resend of something already delivered
          }
          break;
        }
        case MessageKind::Unreliable: {
          const int bits = static_cast<int>(rx.ReadUInt(16));
          if (!rx.ok() || bits > rx.remainingBits()) return false;
          if (!RunBounded(session, c, rx, bits, false)) return false;
          break;
        }
        case MessageKind::State:
          if (!session.IsClient() || !ReadEntityUpdate(session, rx)) return false;
          break;
        default: return false;
      }
    }
  }

  // Delivers reliable messages that arrived ahead of order and are now due.
  static bool DrainStored(NetSession& session, NetConnection& c) {
    Packet& stored = session._impl->stored;
    while (!c._closing) {
      auto& slot = c._in[c._inExpected % NetConnection::kReliableWindow];
      if (!slot.used) return true;
      slot.used = false;
      stored.Assign(slot.bytes);
      if (!RunBounded(session, c, stored, slot.bits, true)) return false;
      ++c._inExpected;
    }
    return true;
  }

  // ---- handshake and connections

  static void SendHandshake(NetSession& session, PeerId peer, PacketKind kind, const IProtocolToken* token,
                            std::uint32_t connectionId = 0) {
    Packet& tx = session._impl->tx;
    tx.Reset();
    WriteHeader(tx, kind);
    if (kind == PacketKind::Accept) {
      tx.WriteUInt(connectionId, 32);
      tx.WriteInt(session._serverFrame);
    }
    WriteTokenBlock(tx, token);
    session._impl->transport->Send(peer, tx.bytes());
  }

  static void SendRefusalBytes(NetSession& session, PeerId peer, const std::vector<std::uint8_t>& token) {
    Packet& tx = session._impl->tx;
    tx.Reset();
    WriteHeader(tx, PacketKind::Refuse);
    tx.WriteUInt(static_cast<std::uint32_t>(token.size()), 16);
    tx.WriteBytes(token);
    session._impl->transport->Send(peer, tx.bytes());
  }

  static NetConnection& AddConnection(NetSession& session, std::uint32_t id, PeerId peer, const std::string& address) {
    Impl& impl = *session._impl;
    auto owned = std::unique_ptr<NetConnection>(new NetConnection(session, id, peer, address));
    NetConnection& c = *owned;
    c._lastReceived = session._localTime;
    impl.connections[id] = std::move(owned);
    impl.connectionOfPeer[peer] = id;
    session._connectionList.push_back(&c);
    return c;
  }

  static void HandleDatagram(NetSession& session, PeerId peer, std::span<const std::uint8_t> bytes) {
    Impl& impl = *session._impl;
    Packet& rx = impl.rx;
    NetConnection* c = nullptr;
    if (const auto it = impl.connectionOfPeer.find(peer); it != impl.connectionOfPeer.end()) {
      const auto found = impl.connections.find(it->second);
      if (found != impl.connections.end()) c = found->second.get();
    }
    if (c && c->_closing) return;
    if (!rx.Assign(bytes)) {
      if (c) Drop(session, *c, "a packet larger than the packet size");
      return;
    }
    const std::uint32_t magic = rx.ReadUInt(16);
    const std::uint32_t version = rx.ReadUInt(8);
    const auto kind = static_cast<PacketKind>(rx.ReadUInt(wire::kKindBits));
    if (!rx.ok() || magic != wire::kMagic) {
      if (c) Drop(session, *c, "a packet that is not ours");
      return;
    }
    if (version != wire::kVersion) {
      Debug::LogWarning("a peer speaks protocol version {} (this peer {})", version, wire::kVersion);
      if (session.IsServer() && !c) SendRefusalBytes(session, peer, {});
      if (c) Drop(session, *c, "another protocol version");
      return;
    }
    switch (kind) {
      case PacketKind::Data:
        if (c && !ReceiveData(session, *c, rx)) Drop(session, *c, "a malformed packet");
        return;
      case PacketKind::ConnectRequest:
        if (session.IsServer()) OnConnectRequest(session, peer, rx, c);
        return;
      case PacketKind::Accept:
      case PacketKind::Refuse:
        if (session.IsClient() && impl.connecting && peer == impl.serverPeer) OnAnswer(session, kind, rx);
        return;
      case PacketKind::Disconnect:
        if (c) {
          TokenPtr reason;
          if (ReadTokenBlock(rx, reason)) c->_disconnectToken = reason;
          session.Disconnect(*c, c->_disconnectToken);
        }
        return;
      default:
        if (c) Drop(session, *c, "an unknown packet kind");
        return;
    }
  }

  static void OnConnectRequest(NetSession& session, PeerId peer, Packet& rx, NetConnection* existing) {
    Impl& impl = *session._impl;
    if (existing) {  // our accept was lost: say it again
      SendHandshake(session, peer, PacketKind::Accept, existing->_acceptToken.get(), existing->connectionId());
      return;
    }
    if (const auto r = impl.refused.find(peer); r != impl.refused.end()) {
      SendRefusalBytes(session, peer, r->second);
      return;
    }
    for (const auto& p : impl.pending)
      if (p.peer == peer) return;  // still waiting for the game's answer
    TokenPtr token;
    if (!ReadTokenBlock(rx, token)) {
      Debug::LogWarning("refused a connect request with a malformed connect token from {}",
                        impl.transport->PeerAddress(peer));
      impl.refused[peer] = {};
      SendRefusalBytes(session, peer, {});
      return;
    }
    Impl::Pending pending{impl.nextRequest++, peer, impl.transport->PeerAddress(peer), token};
    const NetEndpoint endpoint{pending.address, pending.requestId};
    impl.pending.push_back(pending);
    if (static_cast<int>(session._connectionList.size()) >= session._config.maxConnections) {
      session.Refuse(endpoint, nullptr);
      return;
    }
    ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnConnectRequest(endpoint, token.get()); });
    if (session._config.autoAccept) session.Accept(endpoint, nullptr);
  }

  static void OnAnswer(NetSession& session, PacketKind kind, Packet& rx) {
    Impl& impl = *session._impl;
    std::uint32_t id = 0;
    std::int32_t frame = 0;
    if (kind == PacketKind::Accept) {
      id = rx.ReadUInt(32);
      frame = rx.ReadInt();
    }
    TokenPtr token;
    const bool tokenOk = ReadTokenBlock(rx, token) && rx.ok();
    impl.connecting = false;
    if (kind == PacketKind::Refuse || !tokenOk) {
      impl.transport->Disconnect(impl.serverPeer);
      if (kind == PacketKind::Refuse)
        ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnConnectRefused(impl.serverEndpoint, token.get()); });
      else
        ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnConnectFailed(impl.serverEndpoint, nullptr); });
      return;
    }
    NetConnection& c = AddConnection(session, id, impl.serverPeer, impl.serverEndpoint.address);
    c._connectToken = impl.connectToken;
    c._acceptToken = token;
    // The answer to the last request gives the first round-trip sample.
    if (impl.lastRequest >= 0.0) {
      c._rtt = static_cast<float>(session._localTime - impl.lastRequest);
      c._rttMeasured = true;
    }
    session._serverFrame =
        frame + static_cast<int>(std::lround(c._rtt * 0.5f * static_cast<float>(session._config.simulationRate)));
    impl.frameSynced = true;
    ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnConnected(c); });
  }

  // Removes connections marked closing (end of a tick or on shutdown).
  static void Reap(NetSession& session) {
    Impl& impl = *session._impl;
    for (std::size_t i = 0; i < session._connectionList.size();) {
      NetConnection* c = session._connectionList[i];
      if (!c->_closing) {
        ++i;
        continue;
      }
      session._connectionList.erase(session._connectionList.begin() + static_cast<long>(i));
      if (session.IsServer()) {
        for (NetEntity* entity : session._entityList) {
          if (entity->_controller != c->connectionId()) continue;
          entity->_controller = 0;
          for (NetCommand* command : entity->_received) session.ReleaseCommand(command);
          entity->_received.clear();
          entity->_hadCommands = false;
        }
      }
      ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnDisconnected(*c); });
      if (session.IsClient()) {  // the server is gone: so are its entities
        while (!session._entityList.empty()) RemoveEntity(session, *session._entityList.back());
      }
      impl.connectionOfPeer.erase(c->_peer);
      impl.connections.erase(c->connectionId());
    }
  }

  static void Poll(NetSession& session) {
    Impl& impl = *session._impl;
    if (!impl.transport) return;
    TransportEvent& e = impl.transportEvent;
    while (impl.transport->Poll(session._localTime, e)) {
      switch (e.type) {
        case TransportEventType::Connected:
          if (session.IsClient() && impl.connecting && e.peer == impl.serverPeer) {
            impl.linkUp = true;
            impl.lastRequest = -1.0;
          }
          break;
        case TransportEventType::Disconnected: {
          impl.refused.erase(e.peer);
          std::erase_if(impl.pending, [&](const Impl::Pending& p) { return p.peer == e.peer; });
          if (session.IsClient() && impl.connecting && e.peer == impl.serverPeer) {
            impl.connecting = false;
            ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnConnectFailed(impl.serverEndpoint, nullptr); });
          }
          const auto it = impl.connectionOfPeer.find(e.peer);
          if (it != impl.connectionOfPeer.end()) {
            const auto found = impl.connections.find(it->second);
            if (found != impl.connections.end()) found->second->_closing = true;
          }
          break;
        }
        case TransportEventType::Data: HandleDatagram(session, e.peer, e.data); break;
      }
    }
  }

  static void ClientHandshake(NetSession& session) {
    Impl& impl = *session._impl;
    if (!impl.connecting) return;
    const double now = session._localTime;
    if (now - impl.connectStarted > static_cast<double>(session._config.connectTimeout)) {
      impl.connecting = false;
      impl.transport->Disconnect(impl.serverPeer);
      Debug::LogWarning("connecting to {} timed out", impl.serverEndpoint.address);
      ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnConnectFailed(impl.serverEndpoint, nullptr); });
      return;
    }
    if (!impl.linkUp) return;
    if (impl.lastRequest >= 0 && now - impl.lastRequest < static_cast<double>(session._config.connectRetry)) return;
    impl.lastRequest = now;
    SendHandshake(session, impl.serverPeer, PacketKind::ConnectRequest, impl.connectToken.get());
  }

  static void CheckTimeouts(NetSession& session) {
    for (NetConnection* c : session._connectionList)
      if (!c->_closing &&
          session._localTime - c->_lastReceived > static_cast<double>(session._config.connectionTimeout))
        Drop(session, *c, "it timed out");
  }

  static void RemoveDoomed(NetSession& session) {
    Impl& impl = *session._impl;
    for (std::size_t i = 0; i < impl.doomed.size(); ++i)
      if (NetEntity* entity = session.FindEntity(impl.doomed[i])) RemoveEntity(session, *entity);
    impl.doomed.clear();
  }

  static void Simulate(NetSession& session) {
    const auto& list = session._entityList;
    for (std::size_t i = 0; i < list.size(); ++i) {
      NetEntity& entity = *list[i];
      if (entity.IsOwner()) ForEachEntityListener(entity, [](EntityCallbacks& l) { l.SimulateOwner(); });
      if (i < list.size() && list[i] == &entity && entity._hasControl)
        ForEachEntityListener(entity, [](EntityCallbacks& l) { l.SimulateController(); });
      if (i < list.size() && list[i] == &entity && entity.IsOwner()) RunReceivedCommands(session, entity);
    }
    const float fraction = 1.0f / static_cast<float>(std::max(1, session._config.sendInterval));
    for (NetEntity* entity : list) {
      if (entity->IsOwner()) continue;
      entity->state()->AdvanceSmoothing(fraction);
      if (!entity->_hasControl) entity->state()->PushBoundTransforms();
    }
    for (NetEntity* entity : list) std::erase(entity->_listeners, nullptr);
  }
};

// ---------------------------------------------------------------------------
// Public operations.

NetEntity* NetSession::Instantiate(int templateId, const Vector3& position, const Quaternion& rotation) {
  if (!IsServer()) throw NetException("Only the server can instantiate network entities");
  const NetTemplate* t = _registry.FindTemplate(templateId);
  const TypeDescriptor* stateType = t ? _registry.FindByKey(t->stateKey) : nullptr;
  if (!stateType || stateType->kind() != TypeKind::State) {
    Debug::LogError("network template {} is unknown or names no registered state", templateId);
    return nullptr;
  }
  Scope scope(*this);
  const NetworkId id{0, _impl->nextEntity++};
  NetEntity* entity = NetSessionDetail::MakeEntity(*this, id, templateId, *stateType, position, rotation, t->name);
  if (!entity) return nullptr;
  for (NetConnection* c : _connectionList) NetSessionDetail::AddProxy(*_impl, *c, *entity);
  return entity;
}

void NetSession::Tick() {
  if (!IsRunning()) return;
  Scope scope(*this);
  ++_localFrame;
  ++_serverFrame;
  _localTime += 1.0 / static_cast<double>(_config.simulationRate);
  _impl->ticking = true;  // entities destroyed from callbacks are removed between the steps
  NetSessionDetail::Poll(*this);
  NetSessionDetail::RemoveDoomed(*this);
  NetSessionDetail::ClientHandshake(*this);
  NetSessionDetail::CheckTimeouts(*this);
  NetSessionDetail::Reap(*this);
  NetSessionDetail::Simulate(*this);
  NetSessionDetail::RemoveDoomed(*this);
  NetSessionDetail::ProcessEvents(*this);
  NetSessionDetail::RemoveDoomed(*this);
  const bool sendTick = _localFrame % std::max(1, _config.sendInterval) == 0;
  if (sendTick && IsServer()) {
    NetSessionDetail::SweepStates(*this);
    NetSessionDetail::RemoveDoomed(*this);
  }
  _impl->ticking = false;
  if (sendTick) {
    if (_impl->transport)
      for (NetConnection* c : _connectionList)
        if (!c->_closing) NetSessionDetail::SendPacket(*this, *c);
  }
  if (_impl->transport) _impl->transport->Flush();
  NetSessionDetail::Reap(*this);
}

bool NetSession::ReceiveDatagram(NetConnection& connection, std::span<const std::uint8_t> datagram) {
  Scope scope(*this);
  const bool wasTicking = _impl->ticking;
  _impl->ticking = true;
  NetSessionDetail::HandleDatagram(*this, connection._peer, datagram);
  _impl->ticking = wasTicking;
  if (!wasTicking) NetSessionDetail::RemoveDoomed(*this);
  return !connection._closing;
}

void NetSession::QueueEvent(NetEvent& event) {
  if (!IsRunning()) {
    ReleaseEvent(event);
    return;
  }
  _impl->events.push_back(&event);
}

void NetSession::Connect(const std::string& host, std::uint16_t port, TokenPtr connectToken) {
  if (!IsClient()) throw NetException("Only a client can connect to a server");
  Scope scope(*this);
  Impl& impl = *_impl;
  if (impl.connecting || server()) {
    Debug::LogWarning("already connecting or connected; disconnect before connecting to {}:{}", host, port);
    return;
  }
  impl.serverEndpoint = NetEndpoint{host + ":" + std::to_string(port), 0};
  impl.connectToken = std::move(connectToken);
  impl.serverPeer = impl.transport->Connect(host, port);
  if (impl.serverPeer == 0) {
    ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnConnectFailed(impl.serverEndpoint, nullptr); });
    return;
  }
  impl.connecting = true;
  impl.linkUp = false;
  impl.connectStarted = _localTime;
  impl.lastRequest = -1.0;
  ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnConnectAttempt(impl.serverEndpoint); });
}

void NetSession::Accept(const NetEndpoint& endpoint, TokenPtr acceptToken) {
  Impl& impl = *_impl;
  const auto it = std::find_if(impl.pending.begin(), impl.pending.end(),
                               [&](const Impl::Pending& p) { return p.requestId == endpoint.requestId; });
  if (it == impl.pending.end()) return;
  const Impl::Pending pending = *it;
  impl.pending.erase(it);
  Scope scope(*this);
  NetConnection& c = NetSessionDetail::AddConnection(*this, impl.nextConnection++, pending.peer, pending.address);
  c._connectToken = pending.token;
  c._acceptToken = std::move(acceptToken);
  NetSessionDetail::SendHandshake(*this, pending.peer, PacketKind::Accept, c._acceptToken.get(), c.connectionId());
  if (!_scene.empty()) {
    BeginMessage(impl.message, ReliableKind::SceneLoad);
    impl.message.WriteString(_scene);
    NetSessionDetail::QueueReliable(c, impl.message);
  }
  for (NetEntity* entity : _entityList) NetSessionDetail::AddProxy(impl, c, *entity);
  ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnConnected(c); });
}

void NetSession::Refuse(const NetEndpoint& endpoint, TokenPtr refusalToken) {
  Impl& impl = *_impl;
  const auto it = std::find_if(impl.pending.begin(), impl.pending.end(),
                               [&](const Impl::Pending& p) { return p.requestId == endpoint.requestId; });
  if (it == impl.pending.end()) return;
  const PeerId peer = it->peer;
  impl.pending.erase(it);
  std::vector<std::uint8_t> bytes = refusalToken ? TokenToBytes(*refusalToken) : std::vector<std::uint8_t>{};
  NetSessionDetail::SendRefusalBytes(*this, peer, bytes);
  impl.refused[peer] = std::move(bytes);
}

void NetSession::Disconnect(NetConnection& connection, TokenPtr reason) {
  if (connection._closing) return;
  connection._closing = true;
  if (reason) connection._disconnectToken = reason;
  if (_impl->transport) {
    NetSessionDetail::SendHandshake(*this, connection._peer, PacketKind::Disconnect, reason.get());
    _impl->transport->Flush();
    _impl->transport->Disconnect(connection._peer);
  }
}

void NetSession::Shutdown(std::function<void()> done) {
  if (!IsRunning() || _impl->shuttingDown) return;
  Scope scope(*this);
  Impl& impl = *_impl;
  impl.shuttingDown = true;
  ForEachListener(impl, [](NetworkCallbacks& l) { l.OnNetworkShutdownBegin(); });
  for (NetConnection* c : _connectionList) Disconnect(*c, nullptr);
  NetSessionDetail::Reap(*this);
  while (!_entityList.empty()) NetSessionDetail::RemoveEntity(*this, *_entityList.back());
  for (NetEvent* event : impl.events) ReleaseEvent(*event);
  impl.events.clear();
  impl.pending.clear();
  impl.refused.clear();
  impl.connecting = false;
  if (impl.transport) {
    impl.transport->Flush();
    impl.transport->Close();
    impl.transport.reset();
  }
  _role = NetRole::None;
  _scene.clear();
  ResetTables(*this, impl);
  if (Reset()) Reset()();
  impl.shuttingDown = false;
  ForEachListener(impl, [](NetworkCallbacks& l) { l.OnNetworkShutdownEnd(); });
  if (done) done();
}

void NetSession::Destroy(NetEntity* entity) {
  if (!entity) return;
  if (!IsServer()) throw NetException("Only the server can destroy network entities");
  Scope scope(*this);
  Impl& impl = *_impl;
  const NetworkId id = entity->networkId();
  for (NetConnection* c : _connectionList) {
    if (!c->_proxyIndex.count(id.Packed())) continue;
    NetSessionDetail::RemoveProxy(*c, id);
    BeginMessage(impl.message, ReliableKind::Destroy);
    impl.message.WriteNetworkId(id);
    NetSessionDetail::QueueReliable(*c, impl.message);
  }
  if (impl.ticking) {  // an entity's own callbacks may be running: remove it after them
    if (std::find(impl.doomed.begin(), impl.doomed.end(), id) == impl.doomed.end()) impl.doomed.push_back(id);
    return;
  }
  NetSessionDetail::RemoveEntity(*this, *entity);
}

void NetSession::LoadScene(const std::string& scene) {
  if (!IsServer()) throw NetException("Only the server can load a scene for everyone");
  Scope scope(*this);
  NetSessionDetail::LoadSceneLocally(*this, scene);
  Impl& impl = *_impl;
  for (NetConnection* c : _connectionList) {
    BeginMessage(impl.message, ReliableKind::SceneLoad);
    impl.message.WriteString(scene);
    NetSessionDetail::QueueReliable(*c, impl.message);
  }
}

// ---------------------------------------------------------------------------
// Entity operations that need the session.

void NetEntity::AssignControl(NetConnection& connection) {
  if (!IsOwner()) throw NetException("Only the owner can assign control of " + ToString());
  NetSession::Impl& impl = *_session->_impl;
  if (_controller == connection.connectionId()) return;
  RevokeControl();
  _controller = connection.connectionId();
  if (connection._proxyIndex.count(_id.Packed())) NetSessionDetail::SendControl(impl, connection, _id, true);
}

void NetEntity::TakeControl() {
  if (!IsOwner()) throw NetException("Only the owner can take control of " + ToString());
  if (_controlledByServer) return;
  RevokeControl();
  _controlledByServer = true;
  NetSessionDetail::GainControl(*_session, *this);
}

void NetEntity::RevokeControl() {
  if (!IsOwner()) throw NetException("Only the owner can revoke control of " + ToString());
  NetSession::Impl& impl = *_session->_impl;
  if (_controlledByServer) {
    _controlledByServer = false;
    NetSessionDetail::LoseControl(*_session, *this);
  }
  if (_controller) {
    if (NetConnection* c = controller(); c && c->_proxyIndex.count(_id.Packed()))
      NetSessionDetail::SendControl(impl, *c, _id, false);
    _controller = 0;
    for (NetCommand* command : _received) _session->ReleaseCommand(command);
    _received.clear();
    _hadCommands = false;
  }
}

bool NetEntity::QueueInput(NetObject* inputOrCommand) {
  NetCommand* command = NetCommand::OwnerOf(inputOrCommand);
  if (!command) return false;
  if (!_hasControl || !_attached) {
    _session->ReleaseCommand(command);
    return false;
  }
  command->_entity = this;
  command->_sequence = ++_commandSequence;
  command->_serverFrame = _session->ServerFrame();
  command->_firstExecution = true;
  NetSessionDetail::Execute(*this, *command, false);
  if (IsOwner()) {  // the owner's own command: executed once, done
    _session->ReleaseCommand(_lastExecuted);
    _lastExecuted = command;
    return true;
  }
  NetConnection* server = _session->server();
  if (!server) {
    _session->ReleaseCommand(command);
    return false;
  }
  // Keep the prediction beside the owner's result-to-be.
  for (int i = 0; i < command->localResult().propertyCount() && i < command->result().propertyCount(); ++i)
    command->localResult().slot(i) = command->result().slot(i);
  if (_unconfirmed.size() >= 256) {
    _session->ReleaseCommand(_unconfirmed.front());
    _unconfirmed.pop_front();
  }
  _unconfirmed.push_back(command);
  NetSessionDetail::EncodeCommand(_session->_impl->message, *this, *command);
  NetSessionDetail::QueueReliable(*server, _session->_impl->message);
  return true;
}

}  // namespace engine::net
