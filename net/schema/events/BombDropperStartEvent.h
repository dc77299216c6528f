/*
 * Defines a global event that carries one network id, together with the meta type that describes
 * it to the network layer. One property list feeds both the accessors and the asset registration,
 * so the two can't drift apart.
 */
#pragma once
// A robot's bomb dropper has started dropping on the server.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class BombDropperStartEvent_Meta;

// Index 0 is the position of the matching AddProperty call in the meta constructor.
#define BOMB_DROPPER_START_EVENT_PROPERTIES(P) P(NetworkId, OwnerNetworkID, 0)

class BombDropperStartEvent : public GlobalNetEvent<BombDropperStartEvent, BombDropperStartEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(BOMB_DROPPER_START_EVENT_PROPERTIES)
  void SetProperties(engine::net::NetworkId ownerNetworkID) { SetOwnerNetworkID(ownerNetworkID); }
};

class BombDropperStartEvent_Meta
    : public engine::net::EventMeta<BombDropperStartEvent, IBombDropperStartEventListener> {
 public:
  static constexpr int Id = 50;
  static const BombDropperStartEvent_Meta& Instance();

 private:
  BombDropperStartEvent_Meta();
};

NET_REGISTER_TYPE(BombDropperStartEvent)
NET_ASSETS(BombDropperStartEvent, BOMB_DROPPER_START_EVENT_PROPERTIES)
