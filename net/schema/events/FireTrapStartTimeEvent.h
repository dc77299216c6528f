/*
 * Declares an event that pairs a trap's level id with the time it started, plus the descriptor
 * that registers both values.
 */
#pragma once
// A fire trap was switched on at the given network server time.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

// The event and its descriptor each appear in the other's base, so one of them has to be declared
// first.
class FireTrapStartTimeEvent_Meta;

// clang-format off
#define FIRE_TRAP_START_TIME_EVENT_PROPERTIES(P) \
  P(Int, UniqueLevelID, 0) \
  P(Float, StartServerTime, 1)
// clang-format on

class FireTrapStartTimeEvent : public GlobalNetEvent<FireTrapStartTimeEvent, FireTrapStartTimeEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(FIRE_TRAP_START_TIME_EVENT_PROPERTIES)
  void SetProperties(std::int32_t uniqueLevelID, float startServerTime) {
    // Both values are set together, so an event filled this way has no property left at its
    // default.
    SetUniqueLevelID(uniqueLevelID);
    SetStartServerTime(startServerTime);
  }
};

class FireTrapStartTimeEvent_Meta
    : public engine::net::EventMeta<FireTrapStartTimeEvent, IFireTrapStartTimeEventListener> {
 public:
  static constexpr int Id = 21;
  static const FireTrapStartTimeEvent_Meta& Instance();

 private:
  FireTrapStartTimeEvent_Meta();
};

NET_REGISTER_TYPE(FireTrapStartTimeEvent)
