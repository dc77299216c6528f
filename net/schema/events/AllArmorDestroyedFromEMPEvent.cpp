/*
 * Describes the EMP armour loss event, which the server alone may send, as two vectors and two
 * network ids.
 */
#include "net/schema/events/AllArmorDestroyedFromEMPEvent.h"

using engine::net::PropertyDescriptor;

const AllArmorDestroyedFromEMPEvent_Meta& AllArmorDestroyedFromEMPEvent_Meta::Instance() {
  static const AllArmorDestroyedFromEMPEvent_Meta* const instance = new AllArmorDestroyedFromEMPEvent_Meta();
  return *instance;
}

AllArmorDestroyedFromEMPEvent_Meta::AllArmorDestroyedFromEMPEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(95, 227, 27, 71, 234, 36, 169, 77, 181, 96, 253, 173, 53, 235, 176, 217),
                "AllArmorDestroyedFromEMPEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // The two vectors are not adjacent: ImpactDirection is slot 0 and ImpactPosition slot 3, with
  // the ids between them. Swapping them would still compile, as both have the same type.
  AddProperty(PropertyDescriptor::Vector("ImpactDirection"));
  AddProperty(PropertyDescriptor::Id("ArmorOwnerNetworkID"));
  AddProperty(PropertyDescriptor::Id("MeleeAttackerNetworkID"));
  AddProperty(PropertyDescriptor::Vector("ImpactPosition"));
}
