// A session's lifetime, look-ups and public operations. Its internals, the
// reliable channel, replication, events, commands, packets and the handshake,
// are NetSessionDetail's, in the NetSession*.cpp files beside this one.
#include "engine/net/NetSession.h"

#include "engine/net/NetSessionInternal.h"

namespace engine::net {

namespace {

NetSession* gActive = nullptr;

NetSession::EnvironmentSetup& Setup() {
  static NetSession::EnvironmentSetup setup;
  return setup;
}

std::function<void()>& Reset() {
  static std::function<void()> reset;
  return reset;
}

void ResetTables(NetSession& session, NetSession::Impl& impl) {
  session.registry().Clear();
  impl.builders.clear();
}

}  // namespace

ListenerList& SceneListeners() {
  static ListenerList list;
  return list;
}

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
void NetSession::SetEnvironmentReset(std::function<void()> reset) { Reset() = std::move(reset); }

void NetSession::AddGlobalListener(NetworkCallbacks& listener) { _impl->listeners.Add(listener); }
void NetSession::RemoveGlobalListener(NetworkCallbacks& listener) { _impl->listeners.Remove(listener); }
void NetSession::AddSceneListener(NetworkCallbacks& listener) { SceneListeners().Add(listener); }
void NetSession::RemoveSceneListener(NetworkCallbacks& listener) { SceneListeners().Remove(listener); }
void NetSession::SetEntityTeardown(EntityTeardown teardown) { _impl->teardown = std::move(teardown); }

// ---------------------------------------------------------------------------
// Starting and stopping.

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
  _impl->frameHold = 0;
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
// Public operations.

NetEntity* NetSession::Instantiate(int templateId, const Vector3& position, const Quaternion& rotation) {
  return InstantiateWith(templateId, position, rotation, nullptr);
}

NetEntity* NetSession::InstantiateWith(int templateId, const Vector3& position, const Quaternion& rotation,
                                       const EntityBuilder& builder) {
  return InstantiateWith(templateId, position, rotation, &builder);
}

NetEntity* NetSession::InstantiateWith(int templateId, const Vector3& position, const Quaternion& rotation,
                                       const EntityBuilder* builder) {
  if (!IsServer()) throw NetException("Only the server can instantiate network entities");
  const NetTemplate* t = _registry.FindTemplate(templateId);
  const TypeDescriptor* stateType = t ? _registry.FindByKey(t->stateKey) : nullptr;
  if (!stateType || stateType->kind() != TypeKind::State) {
    Debug::LogError("network template {} is unknown or names no registered state", templateId);
    return nullptr;
  }
  Scope scope(*this);
  const NetworkId id{0, _impl->nextEntity++};
  NetEntity* entity =
      NetSessionDetail::MakeEntity(*this, id, templateId, *stateType, position, rotation, t->name, builder);
  if (!entity) return nullptr;
  for (NetConnection* c : _connectionList) NetSessionDetail::AddProxy(*_impl, *c, *entity);
  return entity;
}

void NetSession::Tick() {
  if (!IsRunning()) return;
  Scope scope(*this);
  ++_localFrame;
  if (_impl->frameHold > 0)
    --_impl->frameHold;  // a client ahead of the server waits for it
  else if (_serverFrame < wire::kMaxServerFrame)
    ++_serverFrame;  // stops at the largest frame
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
  Remove(entity, false);
}

void NetSession::Detach(NetEntity* entity) {
  if (!entity || !IsRunning()) return;
  Remove(entity, true);
}

void NetSession::Remove(NetEntity* entity, bool keepObject) {
  Scope scope(*this);
  Impl& impl = *_impl;
  const NetworkId id = entity->networkId();
  if (IsServer()) {
    for (NetConnection* c : _connectionList) {
      if (!c->_proxyIndex.count(id.Packed())) continue;
      NetSessionDetail::RemoveProxy(*c, id);
      BeginMessage(impl.message, ReliableKind::Destroy);
      impl.message.WriteNetworkId(id);
      NetSessionDetail::QueueReliable(*c, impl.message);
    }
  }
  if (impl.ticking) {  // an entity's own callbacks may be running: remove it after them
    const auto doomed =
        std::find_if(impl.doomed.begin(), impl.doomed.end(), [id](const Impl::Doomed& d) { return d.id == id; });
    if (doomed == impl.doomed.end())
      impl.doomed.push_back({id, keepObject});
    else
      doomed->keepObject = doomed->keepObject && keepObject;
    return;
  }
  NetSessionDetail::RemoveEntity(*this, *entity, keepObject);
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
    _lastReceivedCommand = 0;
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
  // Sent with every packet until it is no longer among the newest few (NetSessionDetail::SendPacket).
  _unconfirmed.push_back(command);
  return true;
}

}  // namespace engine::net
