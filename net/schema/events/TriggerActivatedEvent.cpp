/*
 * Builds the trigger event's descriptor once; the zone is identified by a string.
 */
#include "net/schema/events/TriggerActivatedEvent.h"

using engine::net::PropertyDescriptor;

const TriggerActivatedEvent_Meta& TriggerActivatedEvent_Meta::Instance() {
  static const TriggerActivatedEvent_Meta* const instance = new TriggerActivatedEvent_Meta();
  return *instance;
}

TriggerActivatedEvent_Meta::TriggerActivatedEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(189, 99, 61, 130, 189, 157, 251, 74, 188, 13, 54, 8, 42, 248, 28, 235),
                "TriggerActivatedEvent") {
  // The rule and the property are set in the constructor, because Instance hands the descriptor
  // out as const.
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  AddProperty(PropertyDescriptor::String("TriggerZoneID"));
}
