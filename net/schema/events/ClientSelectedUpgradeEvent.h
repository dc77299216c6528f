/*
 * Ties a two-integer event to its descriptor; callers can fill both values in one SetProperties
 * call.
 */
#pragma once
// A client asks the server for one upgrade at one level.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ClientSelectedUpgradeEvent_Meta;

// clang-format off
#define CLIENT_SELECTED_UPGRADE_EVENT_PROPERTIES(P) \
  P(Int, UpgradeType, 0) \
  P(Int, Level, 1)
// clang-format on

class ClientSelectedUpgradeEvent : public GlobalNetEvent<ClientSelectedUpgradeEvent, ClientSelectedUpgradeEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(CLIENT_SELECTED_UPGRADE_EVENT_PROPERTIES)
  void SetProperties(std::int32_t upgradeType, std::int32_t level) {
    // Both parameters have the same type, so swapped arguments still compile: SetProperties(3, 1)
    // means type 3 at level 1, SetProperties(1, 3) type 1 at level 3.
    SetUpgradeType(upgradeType);
    SetLevel(level);
  }
};

class ClientSelectedUpgradeEvent_Meta
    : public engine::net::EventMeta<ClientSelectedUpgradeEvent, IClientSelectedUpgradeEventListener> {
 public:
  // Static, so it can be passed to the base constructor before this object exists.
  static constexpr int Id = 5;
  static const ClientSelectedUpgradeEvent_Meta& Instance();

 private:
  ClientSelectedUpgradeEvent_Meta();
};

NET_REGISTER_TYPE(ClientSelectedUpgradeEvent)
