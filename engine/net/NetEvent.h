#pragma once
// The base of every network event: its property values plus the sending
// settings chosen at creation (targets, target connection or entity, delivery)
// and, on a received event, the connection it came from. Instances are pooled
// per type: created through Create (which applies the type's sender rule),
// filled, sent, delivered to listeners and then released back to the pool
// (tokens released with it). A sender must not touch an event after Send.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/net/NetObject.h"

namespace engine::net {

class NetConnection;
class NetEntity;
class NetSession;

// Targets of a global event.
enum class GlobalTargets : std::uint8_t {
  Everyone,  // every peer, the sending peer included
  Others,    // every peer but the sender
  OnlyServer,
  AllClients,
  OnlySelf,
  OneConnection,  // the event's target connection
};

// Targets of an entity event, relative to the entity's owner and controller.
enum class EntityTargets : std::uint8_t {
  Everyone,
  EveryoneExceptOwner,
  EveryoneExceptController,
  EveryoneExceptOwnerAndController,
  OnlyController,
  OnlyOwner,
  OnlyOwnerAndController,
  OnlySelf,
};

enum class Delivery : std::uint8_t { ReliableOrdered, Unreliable };

// The package's exception: a broken sender rule, a call in the wrong role.
class NetException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A required argument was missing (what() names the argument).
class NetArgumentNullException : public NetException {
 public:
  using NetException::NetException;
};

class NetEvent : public NetObject {
 public:
  explicit NetEvent(const TypeDescriptor& meta) : NetObject(meta) {}

  bool isGlobal() const { return !meta().isEntityEvent(); }
  GlobalTargets globalTargets() const { return _globalTargets; }
  EntityTargets entityTargets() const { return _entityTargets; }
  Delivery delivery() const { return _delivery; }
  bool isReliable() const { return _delivery == Delivery::ReliableOrdered; }
  // The connection a global event is addressed to (OneConnection), else null.
  NetConnection* targetConnection() const;
  // The entity of an entity event (null when it is gone).
  NetEntity* targetEntity() const;
  NetworkId targetEntityId() const { return _entity; }
  // On a received event the connection it came from; null when raised here.
  NetConnection* raisedBy() const;
  bool FromSelf() const { return _raisedBy == 0; }

  // Queues the event for the session's next processing pass.
  void Send();

  // "[TypeName Prop=value ...]".
  virtual std::string ToString() const;

  // The sender rule and creation of a pooled global event of the type (null
  // when the type is not registered with the active session).
  static NetEvent* Create(const TypeDescriptor& meta, GlobalTargets targets, NetConnection* connection,
                          Delivery delivery);
  // An entity event: the entity must be present, attached and owned here.
  static NetEvent* Create(const TypeDescriptor& meta, NetEntity* entity, EntityTargets targets,
                          Delivery delivery = Delivery::Unreliable);

  void ClearValues() override;

 private:
  friend class NetSession;
  friend struct NetSessionDetail;
  NetSession* _session = nullptr;
  GlobalTargets _globalTargets = GlobalTargets::Everyone;
  EntityTargets _entityTargets = EntityTargets::Everyone;
  Delivery _delivery = Delivery::ReliableOrdered;
  std::uint32_t _targetConnection = 0;  // connection id
  std::uint32_t _raisedBy = 0;          // connection id, 0 = this peer
  NetworkId _entity;
};

}  // namespace engine::net
