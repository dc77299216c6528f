/*
 * Describes the armour event, sent by the server alone, as a backend id string followed by a
 * network id.
 */
#include "net/schema/events/ArmorAppliedEvent.h"

using engine::net::PropertyDescriptor;

const ArmorAppliedEvent_Meta& ArmorAppliedEvent_Meta::Instance() {
  static const ArmorAppliedEvent_Meta* const instance = new ArmorAppliedEvent_Meta();
  return *instance;
}

ArmorAppliedEvent_Meta::ArmorAppliedEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(78, 239, 93, 116, 21, 135, 216, 73, 177, 232, 91, 63, 222, 99, 20, 253), "ArmorAppliedEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // Slot 0 holds the string and slot 1 the network id, in step with the header's property list.
  AddProperty(PropertyDescriptor::String("PlayFabID"));
  AddProperty(PropertyDescriptor::Id("NetworkID"));
}
