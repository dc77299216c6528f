/*
 * Describes a server-sent event that pairs an arrow id with the robot that owns it.
 */
#include "net/schema/events/CreateAndDrawArrowEvent.h"

using engine::net::PropertyDescriptor;

const CreateAndDrawArrowEvent_Meta& CreateAndDrawArrowEvent_Meta::Instance() {
  static const CreateAndDrawArrowEvent_Meta* const instance = new CreateAndDrawArrowEvent_Meta();
  return *instance;
}

CreateAndDrawArrowEvent_Meta::CreateAndDrawArrowEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(110, 2, 95, 165, 144, 174, 174, 69, 155, 114, 228, 124, 90, 201, 95, 123),
                "CreateAndDrawArrowEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // Keep this order: ArrowID has index 0 and OwnerCharacter index 1 in the header's property list.
  AddProperty(PropertyDescriptor::Int("ArrowID"));
  AddProperty(PropertyDescriptor::Id("OwnerCharacter"));
}
