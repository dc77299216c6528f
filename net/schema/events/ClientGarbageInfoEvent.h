/*
 * Defines the event that brings a client's garbage locations to the server, and its meta type. All
 * the locations share one token, so their number does not change the property layout.
 */
#pragma once
// A client's answer to the garbage request: where its garbage robots lie.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ClientGarbageInfoEvent_Meta;

// The Token kind makes the setter take a token pointer, which SetProperties receives by value and
// moves on.
#define CLIENT_GARBAGE_INFO_EVENT_PROPERTIES(P) P(Token, GarbageLocations, 0)

class ClientGarbageInfoEvent : public GlobalNetEvent<ClientGarbageInfoEvent, ClientGarbageInfoEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(CLIENT_GARBAGE_INFO_EVENT_PROPERTIES)
  void SetProperties(engine::net::TokenPtr garbageLocations) { SetGarbageLocations(std::move(garbageLocations)); }
};

class ClientGarbageInfoEvent_Meta
    : public engine::net::EventMeta<ClientGarbageInfoEvent, IClientGarbageInfoEventListener> {
 public:
  static constexpr int Id = 52;
  static const ClientGarbageInfoEvent_Meta& Instance();

 private:
  ClientGarbageInfoEvent_Meta();
};

NET_REGISTER_TYPE(ClientGarbageInfoEvent)
NET_ASSETS(ClientGarbageInfoEvent, CLIENT_GARBAGE_INFO_EVENT_PROPERTIES)
