/*
 * Describes a server-sent event that gives an arrow's id and where it hit.
 */
#include "net/schema/events/DestroyArrowEvent.h"

using engine::net::PropertyDescriptor;

const DestroyArrowEvent_Meta& DestroyArrowEvent_Meta::Instance() {
  static const DestroyArrowEvent_Meta* const instance = new DestroyArrowEvent_Meta();
  return *instance;
}

DestroyArrowEvent_Meta::DestroyArrowEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(125, 179, 190, 219, 145, 130, 198, 67, 131, 133, 3, 123, 213, 150, 83, 52),
                "DestroyArrowEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // CollisionPosition is index 0 here, whereas CreateAndDrawArrowEvent and DeflectedArrowEvent put
  // ArrowID first; the header's list has the same order as these calls.
  AddProperty(PropertyDescriptor::Vector("CollisionPosition"));
  AddProperty(PropertyDescriptor::Int("ArrowID"));
}
