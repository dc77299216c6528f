/*
 * Defines a request that carries no data, and its meta type. The event has no accessors or
 * SetProperties, since there is nothing to fill in before sending.
 */
#pragma once
// The host of a custom last-bot-standing match asks for the final zone.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ClientRequestsFinalZoneActivation_Meta;

// Empty on purpose: NET_ASSETS takes a property list as its second argument, so an event without
// properties still needs a name to pass.
#define CLIENT_REQUESTS_FINAL_ZONE_ACTIVATION_PROPERTIES(P)

class ClientRequestsFinalZoneActivation
    : public GlobalNetEvent<ClientRequestsFinalZoneActivation, ClientRequestsFinalZoneActivation_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
};

class ClientRequestsFinalZoneActivation_Meta
    : public engine::net::EventMeta<ClientRequestsFinalZoneActivation, IClientRequestsFinalZoneActivationListener> {
 public:
  static constexpr int Id = 43;
  static const ClientRequestsFinalZoneActivation_Meta& Instance();

 private:
  ClientRequestsFinalZoneActivation_Meta();
};

NET_REGISTER_TYPE(ClientRequestsFinalZoneActivation)
NET_ASSETS(ClientRequestsFinalZoneActivation, CLIENT_REQUESTS_FINAL_ZONE_ACTIVATION_PROPERTIES)
