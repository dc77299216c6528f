/*
 * Defines a one-field report: the network id of the dead robot is carried, while the killer is not
 * among the properties.
 */
#pragma once
// A client reports that an AI robot died by a killer it controls.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ClientThinksEnemyDiedEvent_Meta;

// The generated accessors are built from the name in this list, so renaming it here also renames
// SetDeadRobotNetworkID, and the string in the descriptor's constructor has to be kept in step.
#define CLIENT_THINKS_ENEMY_DIED_EVENT_PROPERTIES(P) P(NetworkId, DeadRobotNetworkID, 0)

class ClientThinksEnemyDiedEvent : public GlobalNetEvent<ClientThinksEnemyDiedEvent, ClientThinksEnemyDiedEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(CLIENT_THINKS_ENEMY_DIED_EVENT_PROPERTIES)
  void SetProperties(engine::net::NetworkId deadRobotNetworkID) { SetDeadRobotNetworkID(deadRobotNetworkID); }
};

class ClientThinksEnemyDiedEvent_Meta
    : public engine::net::EventMeta<ClientThinksEnemyDiedEvent, IClientThinksEnemyDiedEventListener> {
 public:
  static constexpr int Id = 51;
  static const ClientThinksEnemyDiedEvent_Meta& Instance();

 private:
  // Private: Instance() is the way in, which keeps it to one descriptor.
  ClientThinksEnemyDiedEvent_Meta();
};

NET_REGISTER_TYPE(ClientThinksEnemyDiedEvent)
NET_ASSETS(ClientThinksEnemyDiedEvent, CLIENT_THINKS_ENEMY_DIED_EVENT_PROPERTIES)
