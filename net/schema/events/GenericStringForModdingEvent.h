/*
 * Declares an event with a single string and its descriptor, and passes its property list to the
 * asset macro as well as to the accessors.
 */
#pragma once
// A free text event that nothing raises and nothing acts on.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class GenericStringForModdingEvent_Meta;

// Used twice, by the accessors in the class and by NET_ASSETS at the end, so a change here reaches
// both.
#define GENERIC_STRING_FOR_MODDING_EVENT_PROPERTIES(P) P(String, EventData, 0)

class GenericStringForModdingEvent
    : public GlobalNetEvent<GenericStringForModdingEvent, GenericStringForModdingEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(GENERIC_STRING_FOR_MODDING_EVENT_PROPERTIES)
  void SetProperties(const std::string& eventData) { SetEventData(eventData); }
};

class GenericStringForModdingEvent_Meta
    : public engine::net::EventMeta<GenericStringForModdingEvent, IGenericStringForModdingEventListener> {
 public:
  static constexpr int Id = 47;
  static const GenericStringForModdingEvent_Meta& Instance();

 private:
  // Private, so Instance() is the one place that creates the descriptor.
  GenericStringForModdingEvent_Meta();
};

NET_REGISTER_TYPE(GenericStringForModdingEvent)
NET_ASSETS(GenericStringForModdingEvent, GENERIC_STRING_FOR_MODDING_EVENT_PROPERTIES)
