/*
 * Declares the event and its descriptor, with one property list feeding both the accessors and
 * NET_ASSETS.
 */
#pragma once
// A client asks the upgrade bot holding its robot to let go, with or without
// the welding animation.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ClientRequestsUpgradeBotRelease_Meta;

// The entry gives kind, name and index. The index 0 agrees with the first AddProperty call in the
// descriptor's constructor.
#define CLIENT_REQUESTS_UPGRADE_BOT_RELEASE_PROPERTIES(P) P(Bool, UseWelding, 0)

class ClientRequestsUpgradeBotRelease
    : public GlobalNetEvent<ClientRequestsUpgradeBotRelease, ClientRequestsUpgradeBotRelease_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  // Expands the list into the accessors, among them the SetUseWelding that SetProperties calls.
  NET_INLINE_ACCESSORS(CLIENT_REQUESTS_UPGRADE_BOT_RELEASE_PROPERTIES)
  void SetProperties(bool useWelding) { SetUseWelding(useWelding); }
};

class ClientRequestsUpgradeBotRelease_Meta
    : public engine::net::EventMeta<ClientRequestsUpgradeBotRelease, IClientRequestsUpgradeBotReleaseListener> {
 public:
  static constexpr int Id = 48;
  static const ClientRequestsUpgradeBotRelease_Meta& Instance();

 private:
  // Private, so that other code goes through Instance() and shares one descriptor.
  ClientRequestsUpgradeBotRelease_Meta();
};

NET_REGISTER_TYPE(ClientRequestsUpgradeBotRelease)
NET_ASSETS(ClientRequestsUpgradeBotRelease, CLIENT_REQUESTS_UPGRADE_BOT_RELEASE_PROPERTIES)
