/*
 * Describes a position event that belongs to an entity and is sent by that entity's owner.
 */
#include "net/schema/events/CreateKickVFXEvent.h"

using engine::net::PropertyDescriptor;

const CreateKickVFXEvent_Meta& CreateKickVFXEvent_Meta::Instance() {
  static const CreateKickVFXEvent_Meta* const instance = new CreateKickVFXEvent_Meta();
  return *instance;
}

CreateKickVFXEvent_Meta::CreateKickVFXEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(150, 157, 30, 178, 75, 118, 122, 67, 190, 19, 132, 7, 200, 225, 208, 120),
                "CreateKickVFXEvent") {
  SetSenderRule(engine::net::SenderRule::EntityOwner);
  // Goes with the EntityNetEvent base in the header; events built on GlobalNetEvent, such as
  // DestroyArrowEvent, do not set this.
  SetEntityEvent(true);
  AddProperty(PropertyDescriptor::Vector("VFXPosition"));
}
