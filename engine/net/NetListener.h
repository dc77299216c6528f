#pragma once
// Listener objects of the package. NetListener is what descriptors dispatch
// events to: a generated listener interface (`I<Event>Listener` with OnEvent)
// is matched against it. NetworkCallbacks receives the session-wide callbacks
// and every global event; EntityCallbacks receives one entity's callbacks and
// its entity events. Behaviour-based forms live in GlobalCallbacks.h and
// EntityBehaviour.h.

#include <string>
#include <vector>

#include "engine/net/ProtocolToken.h"

namespace engine::net {

class NetCommand;
class NetConnection;
class NetEntity;
class NetState;

class NetListener {
 public:
  virtual ~NetListener() = default;
};

// A peer that asks to connect or was asked to (address as the transport gives it).
struct NetEndpoint {
  std::string address;
  std::uint32_t requestId = 0;  // names a pending connect request on the server
};

// A hosted game as a session list reports it.
struct SessionInfo {
  std::string name;
  std::string address;
  int connections = 0;
  int maxConnections = 0;
};

class NetworkCallbacks : public NetListener {
 public:
  // Whether the listener takes part now (disabled listeners get nothing).
  virtual bool ListenerEnabled() const { return true; }

  virtual void OnNetworkStartBegin() {}
  virtual void OnNetworkStartDone() {}
  virtual void OnNetworkStartFailed() {}
  virtual void OnNetworkShutdownBegin() {}
  virtual void OnNetworkShutdownEnd() {}
  // Server: a peer asks to connect (answer with NetSession::Accept or Refuse
  // when the session does not accept on its own).
  virtual void OnConnectRequest(const NetEndpoint& endpoint, IProtocolToken* token) {}
  // Client: an attempt to reach the server went out.
  virtual void OnConnectAttempt(const NetEndpoint& endpoint) {}
  virtual void OnConnected(NetConnection& connection) {}
  virtual void OnConnectRefused(const NetEndpoint& endpoint, IProtocolToken* token) {}
  virtual void OnConnectFailed(const NetEndpoint& endpoint, IProtocolToken* token) {}
  virtual void OnDisconnected(NetConnection& connection) {}
  virtual void OnSceneLoadLocalBegin(const std::string& scene) {}
  virtual void OnSceneLoadLocalDone(const std::string& scene) {}
  virtual void OnSceneLoadRemoteDone(NetConnection& connection, const std::string& scene) {}
  virtual void OnEntityAttached(NetEntity& entity) {}
  virtual void OnEntityDetached(NetEntity& entity) {}
  virtual void OnControlOfEntityGained(NetEntity& entity) {}
  virtual void OnControlOfEntityLost(NetEntity& entity) {}
  virtual void OnSessionListUpdated(const std::vector<SessionInfo>& sessions) {}
};

class EntityCallbacks : public NetListener {
 public:
  EntityCallbacks() = default;
  // A copy (an object copied from a template) belongs to no entity yet.
  EntityCallbacks(const EntityCallbacks&) : NetListener() {}
  EntityCallbacks& operator=(const EntityCallbacks&) = delete;
  // Leaves its entity's listener list.
  ~EntityCallbacks() override;

  NetEntity* entity() const { return _entity; }
  NetState* state() const;

  virtual void Attached() {}
  virtual void Detached() {}
  // Every tick on the owner / on the controlling peer.
  virtual void SimulateOwner() {}
  virtual void SimulateController() {}
  virtual void ControlGained() {}
  virtual void ControlLost() {}
  // Owner: the controller's command for this tick did not arrive (previous is
  // the last command executed, or null).
  virtual void MissingCommand(NetCommand* previous) {}
  // Runs a command: as prediction and replay on the controller, once on the
  // owner; resetState is set when the owner's result is to be restored.
  virtual void ExecuteCommand(NetCommand& command, bool resetState) {}
  // Whether the controller's own result (command.localResult()) matches the
  // owner's (command.result()); by default never, so every owner result is a
  // correction.
  virtual bool LocalAndRemoteResultEqual(NetCommand& command) { return false; }

 private:
  friend class NetEntity;
  friend struct NetSessionDetail;
  NetEntity* _entity = nullptr;
};

}  // namespace engine::net
