/*
 * Defines the global event for the start of a lift ride, the counterpart of the arrival event,
 * with its own id and listener interface.
 */
#pragma once
// The arena lift has started moving, towards the arena or the upgrade room.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ArenaLiftStartedEvent_Meta;

// The flag gives the destination, not the place the lift leaves: true for a ride to the arena,
// false for one to the upgrade room.
#define ARENA_LIFT_STARTED_EVENT_PROPERTIES(P) P(Bool, TargetIsArena, 0)

class ArenaLiftStartedEvent : public GlobalNetEvent<ArenaLiftStartedEvent, ArenaLiftStartedEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(ARENA_LIFT_STARTED_EVENT_PROPERTIES)
  void SetProperties(bool targetIsArena) { SetTargetIsArena(targetIsArena); }
};

class ArenaLiftStartedEvent_Meta
    : public engine::net::EventMeta<ArenaLiftStartedEvent, IArenaLiftStartedEventListener> {
 public:
  // Passed to the EventMeta constructor together with the type key and the name.
  static constexpr int Id = 49;
  static const ArenaLiftStartedEvent_Meta& Instance();

 private:
  ArenaLiftStartedEvent_Meta();
};

NET_REGISTER_TYPE(ArenaLiftStartedEvent)
NET_ASSETS(ArenaLiftStartedEvent, ARENA_LIFT_STARTED_EVENT_PROPERTIES)
