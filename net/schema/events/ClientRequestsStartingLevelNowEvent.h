/*
 * Pairs an empty event class with the descriptor singleton that gives it an id, a key and a sender
 * rule; the two name each other as template arguments.
 */
#pragma once
// The host of a custom match asks the server to start the level now.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

// Declared ahead because the event's base takes this type as a template argument before its
// definition.
class ClientRequestsStartingLevelNowEvent_Meta;

// Empty list: the event has no fields, but NET_ASSETS below still takes a list argument.
#define CLIENT_REQUESTS_STARTING_LEVEL_NOW_EVENT_PROPERTIES(P)

class ClientRequestsStartingLevelNowEvent
    : public GlobalNetEvent<ClientRequestsStartingLevelNowEvent, ClientRequestsStartingLevelNowEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
};

class ClientRequestsStartingLevelNowEvent_Meta
    : public engine::net::EventMeta<ClientRequestsStartingLevelNowEvent, IClientRequestsStartingLevelNowEventListener> {
 public:
  static constexpr int Id = 42;
  static const ClientRequestsStartingLevelNowEvent_Meta& Instance();

 private:
  ClientRequestsStartingLevelNowEvent_Meta();
};

NET_REGISTER_TYPE(ClientRequestsStartingLevelNowEvent)
NET_ASSETS(ClientRequestsStartingLevelNowEvent, CLIENT_REQUESTS_STARTING_LEVEL_NOW_EVENT_PROPERTIES)
