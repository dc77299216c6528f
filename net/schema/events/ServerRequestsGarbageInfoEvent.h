/*
 * A request without content: Post creates the event from the meta's descriptor and sends it, and
 * code implementing IServerRequestsGarbageInfoEventListener receives it. The base class supplies
 * all the posting code.
 */
#pragma once
// The server asks the clients where their garbage lies.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ServerRequestsGarbageInfoEvent_Meta;

#define SERVER_REQUESTS_GARBAGE_INFO_EVENT_PROPERTIES(P)

// With no values to store, Post ends in the inherited empty SetProperties and goes straight on to
// Send.
class ServerRequestsGarbageInfoEvent
    : public GlobalNetEvent<ServerRequestsGarbageInfoEvent, ServerRequestsGarbageInfoEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
};

class ServerRequestsGarbageInfoEvent_Meta
    : public engine::net::EventMeta<ServerRequestsGarbageInfoEvent, IServerRequestsGarbageInfoEventListener> {
 public:
  // The same number stands beside this event in NET_GLOBAL_EVENTS.
  static constexpr int Id = 53;
  static const ServerRequestsGarbageInfoEvent_Meta& Instance();

 private:
  ServerRequestsGarbageInfoEvent_Meta();
};

NET_REGISTER_TYPE(ServerRequestsGarbageInfoEvent)
NET_ASSETS(ServerRequestsGarbageInfoEvent, SERVER_REQUESTS_GARBAGE_INFO_EVENT_PROPERTIES)
