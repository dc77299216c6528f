/*
 * Builds the descriptor of the server-sent event that restarts a deflected arrow, seven properties
 * in all.
 */
#include "net/schema/events/DeflectedArrowEvent.h"

using engine::net::PropertyDescriptor;

const DeflectedArrowEvent_Meta& DeflectedArrowEvent_Meta::Instance() {
  static const DeflectedArrowEvent_Meta* const instance = new DeflectedArrowEvent_Meta();
  return *instance;
}

DeflectedArrowEvent_Meta::DeflectedArrowEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(99, 74, 9, 49, 38, 171, 77, 77, 187, 130, 127, 73, 207, 248, 200, 113), "DeflectedArrowEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // These seven calls must keep the order of indices 0 to 6 in the header. Several neighbours
  // share a type, such as StartPosition and FlyDirection, so a swap would not show up as a type
  // mismatch.
  AddProperty(PropertyDescriptor::Int("ArrowID"));
  AddProperty(PropertyDescriptor::Vector("StartPosition"));
  AddProperty(PropertyDescriptor::Vector("FlyDirection"));
  AddProperty(PropertyDescriptor::Int("ServerFrame"));
  AddProperty(PropertyDescriptor::Int("NewFireType"));
  AddProperty(PropertyDescriptor::Float("RotationZ"));
  AddProperty(PropertyDescriptor::Id("DeflectingCharacter"));
}
