/*
 * Describes the six launch values of the arrow event and hands out the one descriptor that holds
 * them.
 */
#include "net/schema/events/FireArrowEvent.h"

using engine::net::PropertyDescriptor;

const FireArrowEvent_Meta& FireArrowEvent_Meta::Instance() {
  static const FireArrowEvent_Meta* const instance = new FireArrowEvent_Meta();
  return *instance;
}

FireArrowEvent_Meta::FireArrowEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(77, 85, 62, 227, 18, 249, 20, 73, 168, 80, 223, 225, 75, 169, 158, 168), "FireArrowEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // The calls from here on follow indices 0 to 5 of FIRE_ARROW_EVENT_PROPERTIES; StartServerFrame,
  // index 4, is the fifth call.
  AddProperty(PropertyDescriptor::Float("ArrowID"));
  AddProperty(PropertyDescriptor::Id("OwnerID"));
  AddProperty(PropertyDescriptor::Vector("StartPosition"));
  AddProperty(PropertyDescriptor::Vector("StartFlyDirection"));
  AddProperty(PropertyDescriptor::Int("StartServerFrame"));
  AddProperty(PropertyDescriptor::Float("StartRotationZ"));
}
