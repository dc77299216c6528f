/*
 * Signals by its type alone: Post takes at most targets or a connection and a delivery, then
 * creates and sends the event. Code implementing IServerReceivedLevelFromClientListener receives
 * it.
 */
#pragma once
// The server has received and registered a whole level uploaded by a client.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ServerReceivedLevelFromClient_Meta;

// Empty on purpose, yet still needed as an argument of NET_ASSETS below.
#define SERVER_RECEIVED_LEVEL_FROM_CLIENT_PROPERTIES(P)

// Inherits the empty SetProperties of GlobalNetEvent, so passing a value to Post does not compile.
class ServerReceivedLevelFromClient
    : public GlobalNetEvent<ServerReceivedLevelFromClient, ServerReceivedLevelFromClient_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
};

class ServerReceivedLevelFromClient_Meta
    : public engine::net::EventMeta<ServerReceivedLevelFromClient, IServerReceivedLevelFromClientListener> {
 public:
  static constexpr int Id = 45;
  static const ServerReceivedLevelFromClient_Meta& Instance();

 private:
  ServerReceivedLevelFromClient_Meta();
};

NET_REGISTER_TYPE(ServerReceivedLevelFromClient)
NET_ASSETS(ServerReceivedLevelFromClient, SERVER_RECEIVED_LEVEL_FROM_CLIENT_PROPERTIES)
