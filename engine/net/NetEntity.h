#pragma once
// A networked entity: created by the server from a network template with the
// template's state type, owned by the server, controlled by at most one
// connection (or by the server itself). Carries its state, its listeners
// (entity callbacks and entity events), and the command queues of prediction
// and replay. Entities are made and destroyed only through the session.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/net/NetCommand.h"
#include "engine/net/NetListener.h"
#include "engine/net/NetState.h"
#include "engine/net/NetworkId.h"

namespace engine::net {

class NetConnection;
class NetSession;

class NetEntity {
 public:
  NetEntity(const NetEntity&) = delete;
  NetEntity& operator=(const NetEntity&) = delete;

  NetworkId networkId() const { return _id; }
  int templateId() const { return _templateId; }
  NetState* state() const { return _state; }
  template <class T>
  T* GetState() const {
    return dynamic_cast<T*>(_state);
  }
  NetSession& session() const { return *_session; }

  bool IsAttached() const { return _attached; }
  // The server owns every entity.
  bool IsOwner() const;
  // This peer controls the entity (a client given control, or the server
  // having taken it).
  bool HasControl() const { return _hasControl; }
  bool IsControllerOrOwner() const { return IsOwner() || HasControl(); }
  // Owner side: the controlling connection (null when none or the server).
  NetConnection* controller() const;
  bool IsControlledByServer() const { return _controlledByServer; }

  // Owner only (NetException elsewhere): hand control to a connection, take it
  // for the server, or take it away from whoever has it.
  void AssignControl(NetConnection& connection);
  void TakeControl();
  void RevokeControl();

  // Controller: stamps the command, executes it at once as prediction and (on
  // a client) sends it to the owner. `inputOrCommand` may be the command or
  // the input object that its Create returned. False when this peer does not
  // control the entity (the command goes back to its pool).
  bool QueueInput(NetObject* inputOrCommand);

  // Listeners of the entity's callbacks and entity events.
  void AddListener(EntityCallbacks& listener);
  void RemoveListener(EntityCallbacks& listener);
  const std::vector<EntityCallbacks*>& listeners() const { return _listeners; }

  // The object built for the entity from its template (null headless).
  GameObject* gameObject() const { return _gameObject.get(); }
  void SetGameObject(GameObject* object) { _gameObject = Ref<GameObject>(object); }

  // "[Entity <connection>:<entity> <template>]".
  std::string ToString() const;

 private:
  friend class NetSession;
  friend struct NetSessionDetail;
  NetEntity(NetSession& session, NetworkId id, int templateId, NetState* state);

 public:
  ~NetEntity();

 private:
  NetSession* _session;
  NetworkId _id;
  int _templateId = 0;
  NetState* _state = nullptr;
  std::string _templateName;
  Ref<GameObject> _gameObject;
  std::vector<EntityCallbacks*> _listeners;
  bool _attached = false;
  bool _hasControl = false;
  bool _controlledByServer = false;
  std::uint32_t _controller = 0;  // connection id (owner side)
  std::uint32_t _commandSequence = 0;
  // Controller: commands executed as prediction, waiting for the owner's result.
  std::deque<NetCommand*> _unconfirmed;
  // Owner: commands received from the controlling connection, not yet run.
  std::deque<NetCommand*> _received;
  std::uint32_t _lastReceivedCommand = 0;  // the newest sequence taken from the controller
  std::uint32_t _lastRefusedCommand = 0;   // the newest one refused from a peer that does not control it
  NetCommand* _lastExecuted = nullptr;
  bool _hadCommands = false;
};

}  // namespace engine::net
