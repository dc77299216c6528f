#pragma once
// A robot, named by its player's backend id or by its network id, has been
// given armour.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ArmorAppliedEvent_Meta;

// clang-format off
#define ARMOR_APPLIED_EVENT_PROPERTIES(P) \
  P(String, PlayFabID, 0) \
  P(NetworkId, NetworkID, 1)
// clang-format on

class ArmorAppliedEvent : public GlobalNetEvent<ArmorAppliedEvent, ArmorAppliedEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(ARMOR_APPLIED_EVENT_PROPERTIES)
  void SetProperties(const std::string& playFabID, engine::net::NetworkId networkID) {
    SetPlayFabID(playFabID);
    SetNetworkID(networkID);
  }
};

class ArmorAppliedEvent_Meta : public engine::net::EventMeta<ArmorAppliedEvent, IArmorAppliedEventListener> {
 public:
  static constexpr int Id = 12;
  static const ArmorAppliedEvent_Meta& Instance();

 private:
  ArmorAppliedEvent_Meta();
};

NET_REGISTER_TYPE(ArmorAppliedEvent)
