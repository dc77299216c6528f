/*
 * Describes an entity event, sent by the entity's owner, whose one flag tells a shield bash from a
 * plain dash.
 */
#include "net/schema/events/DashEvent.h"

using engine::net::PropertyDescriptor;

const DashEvent_Meta& DashEvent_Meta::Instance() {
  static const DashEvent_Meta* const instance = new DashEvent_Meta();
  return *instance;
}

DashEvent_Meta::DashEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(92, 237, 123, 139, 196, 113, 172, 65, 144, 72, 179, 226, 203, 77, 62, 108), "DashEvent") {
  SetSenderRule(engine::net::SenderRule::EntityOwner);
  // Has to agree with the EntityNetEvent base class in the header.
  SetEntityEvent(true);
  AddProperty(PropertyDescriptor::Bool("IsShieldBash"));
}
