/*
 * Defines an event whose arrival is the whole message, and its meta type. With no properties, it
 * needs neither a property list nor accessors nor a SetProperties method.
 */
#pragma once
// A client has finished loading the level.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ClientLoadedLevelEvent_Meta;

class ClientLoadedLevelEvent : public GlobalNetEvent<ClientLoadedLevelEvent, ClientLoadedLevelEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
};

class ClientLoadedLevelEvent_Meta
    : public engine::net::EventMeta<ClientLoadedLevelEvent, IClientLoadedLevelEventListener> {
 public:
  static constexpr int Id = 20;
  static const ClientLoadedLevelEvent_Meta& Instance();

 private:
  ClientLoadedLevelEvent_Meta();
};

NET_REGISTER_TYPE(ClientLoadedLevelEvent)
