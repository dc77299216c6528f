/*
 * Carries a zone's id from Post through SetProperties to code implementing
 * ITriggerActivatedEventListener. The descriptor lets only the server create the event.
 */
#pragma once
// A trigger zone of the level went off on the server.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class TriggerActivatedEvent_Meta;

// clang-format off
#define TRIGGER_ACTIVATED_EVENT_PROPERTIES(P) \
  P(String, TriggerZoneID, 0)
// clang-format on

class TriggerActivatedEvent : public GlobalNetEvent<TriggerActivatedEvent, TriggerActivatedEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  // The setter made here from the table is what SetProperties calls.
  NET_INLINE_ACCESSORS(TRIGGER_ACTIVATED_EVENT_PROPERTIES)
  void SetProperties(const std::string& triggerZoneID) { SetTriggerZoneID(triggerZoneID); }
};

class TriggerActivatedEvent_Meta
    : public engine::net::EventMeta<TriggerActivatedEvent, ITriggerActivatedEventListener> {
 public:
  // Equal to this event's number in NET_GLOBAL_EVENTS.
  static constexpr int Id = 22;
  static const TriggerActivatedEvent_Meta& Instance();

 private:
  // Private, so other code has to go through Instance and shares the one descriptor.
  TriggerActivatedEvent_Meta();
};

NET_REGISTER_TYPE(TriggerActivatedEvent)
