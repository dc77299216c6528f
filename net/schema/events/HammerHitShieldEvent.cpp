/*
 * Describes the shield hit event, which the server sends with an impact point and the hammer
 * owner's id.
 */
#include "net/schema/events/HammerHitShieldEvent.h"

using engine::net::PropertyDescriptor;

const HammerHitShieldEvent_Meta& HammerHitShieldEvent_Meta::Instance() {
  static const HammerHitShieldEvent_Meta* const instance = new HammerHitShieldEvent_Meta();
  return *instance;
}

HammerHitShieldEvent_Meta::HammerHitShieldEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(86, 79, 82, 78, 46, 1, 76, 72, 154, 49, 7, 210, 94, 17, 140, 70), "HammerHitShieldEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // ImpactPosition comes first because the header's list gives it index 0 and HammerOwnerID index
  // 1.
  AddProperty(PropertyDescriptor::Vector("ImpactPosition"));
  AddProperty(PropertyDescriptor::Id("HammerOwnerID"));
}
