/*
 * Builds the descriptor of the free text event, which has one string property.
 */
#include "net/schema/events/GenericStringForModdingEvent.h"

using engine::net::PropertyDescriptor;

const GenericStringForModdingEvent_Meta& GenericStringForModdingEvent_Meta::Instance() {
  static const GenericStringForModdingEvent_Meta* const instance = new GenericStringForModdingEvent_Meta();
  return *instance;
}

GenericStringForModdingEvent_Meta::GenericStringForModdingEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(10, 67, 143, 4, 163, 46, 210, 76, 191, 165, 23, 148, 199, 176, 129, 87),
                "GenericStringForModdingEvent") {
  // No sender rule is set before this, so whatever the base class starts with stays in force.
  AddProperty(PropertyDescriptor::String("EventData"));
}
