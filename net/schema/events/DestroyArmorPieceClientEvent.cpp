/*
 * Describes the report of broken armour that clients send, unlike DestroyArmorPieceEvent, which
 * the server sends.
 */
#include "net/schema/events/DestroyArmorPieceClientEvent.h"

using engine::net::PropertyDescriptor;

const DestroyArmorPieceClientEvent_Meta& DestroyArmorPieceClientEvent_Meta::Instance() {
  static const DestroyArmorPieceClientEvent_Meta* const instance = new DestroyArmorPieceClientEvent_Meta();
  return *instance;
}

DestroyArmorPieceClientEvent_Meta::DestroyArmorPieceClientEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(86, 79, 82, 78, 38, 1, 76, 72, 154, 49, 7, 210, 94, 17, 140, 56),
                "DestroyArmorPieceClientEvent") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
  // The first five properties have the same names, kinds and order as those of
  // DestroyArmorPieceEvent; SendFallingFromHammer is the sixth and has no counterpart there.
  AddProperty(PropertyDescriptor::Vector("ImpactDirection"));
  AddProperty(PropertyDescriptor::Id("ArmorOwnerNetworkID"));
  AddProperty(PropertyDescriptor::String("BodyPartName"));
  AddProperty(PropertyDescriptor::Int("BodyPartType"));
  AddProperty(PropertyDescriptor::Id("MeleeAttackerNetworkID"));
  AddProperty(PropertyDescriptor::Bool("SendFallingFromHammer"));
}
