/*
 * Sets up the server-sent armour event and fills it from a client's report; the extra include
 * gives the full type that the header only declares.
 */
#include "net/schema/events/DestroyArmorPieceEvent.h"

#include "net/schema/events/DestroyArmorPieceClientEvent.h"

using engine::net::PropertyDescriptor;

const DestroyArmorPieceEvent_Meta& DestroyArmorPieceEvent_Meta::Instance() {
  static const DestroyArmorPieceEvent_Meta* const instance = new DestroyArmorPieceEvent_Meta();
  return *instance;
}

DestroyArmorPieceEvent_Meta::DestroyArmorPieceEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(208, 41, 123, 115, 234, 91, 74, 64, 186, 16, 225, 139, 76, 240, 132, 213),
                "DestroyArmorPieceEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // The order follows indices 0 to 4 in the header.
  AddProperty(PropertyDescriptor::Vector("ImpactDirection"));
  AddProperty(PropertyDescriptor::Id("ArmorOwnerNetworkID"));
  AddProperty(PropertyDescriptor::String("BodyPartName"));
  AddProperty(PropertyDescriptor::Int("BodyPartType"));
  AddProperty(PropertyDescriptor::Id("MeleeAttackerNetworkID"));
}

void DestroyArmorPieceEvent::SetRelayOf(const DestroyArmorPieceClientEvent& report) {
  SetArmorOwnerNetworkID(report.ArmorOwnerNetworkID());
  SetBodyPartName(report.BodyPartName());
  SetBodyPartType(report.BodyPartType());
  // Reduces the client's vector to its direction, so its length does not reach receivers: (0, 3,
  // 4) has length 5 and becomes (0, 0.6, 0.8).
  SetImpactDirection(report.ImpactDirection().normalized());
  SetMeleeAttackerNetworkID(report.MeleeAttackerNetworkID());
}
