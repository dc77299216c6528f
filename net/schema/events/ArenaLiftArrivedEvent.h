/*
 * Defines the global event for the end of a lift ride, with one flag for the destination and a
 * descriptor that connects it to its listeners.
 */
#pragma once
// The arena lift has arrived, at the arena or the upgrade room.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ArenaLiftArrivedEvent_Meta;

// True means the lift stands at the arena, false that it stands at the upgrade room.
#define ARENA_LIFT_ARRIVED_EVENT_PROPERTIES(P) P(Bool, ArrivedAtArena, 0)

class ArenaLiftArrivedEvent : public GlobalNetEvent<ArenaLiftArrivedEvent, ArenaLiftArrivedEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(ARENA_LIFT_ARRIVED_EVENT_PROPERTIES)
  void SetProperties(bool arrivedAtArena) { SetArrivedAtArena(arrivedAtArena); }
};

// Names the event class as a template argument, while the event's base names this class, hence the
// forward declaration above.
class ArenaLiftArrivedEvent_Meta
    : public engine::net::EventMeta<ArenaLiftArrivedEvent, IArenaLiftArrivedEventListener> {
 public:
  static constexpr int Id = 58;
  static const ArenaLiftArrivedEvent_Meta& Instance();

 private:
  ArenaLiftArrivedEvent_Meta();
};

NET_REGISTER_TYPE(ArenaLiftArrivedEvent)
NET_ASSETS(ArenaLiftArrivedEvent, ARENA_LIFT_ARRIVED_EVENT_PROPERTIES)
