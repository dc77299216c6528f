/*
 * Describes the client's crack report by reusing the property set of the server's event.
 */
#include "net/schema/events/HammerImpactClientEvent.h"

using engine::net::PropertyDescriptor;

const HammerImpactClientEvent_Meta& HammerImpactClientEvent_Meta::Instance() {
  static const HammerImpactClientEvent_Meta* const instance = new HammerImpactClientEvent_Meta();
  return *instance;
}

HammerImpactClientEvent_Meta::HammerImpactClientEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(86, 79, 82, 78, 39, 1, 76, 72, 154, 49, 7, 210, 94, 17, 140, 57), "HammerImpactClientEvent") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
  // Must come before the next call: it fills indices 0 to 13, which leaves 14 for ClientEventID as
  // the header states.
  HammerImpactEvent_Meta::AddCrackProperties(*this);
  AddProperty(PropertyDescriptor::Int("ClientEventID"));
}
