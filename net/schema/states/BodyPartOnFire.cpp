/*
 * Builds the descriptor of a network object, registered as Object rather than State.
 */
#include "net/schema/states/BodyPartOnFire.h"

using engine::net::PropertyDescriptor;

const BodyPartOnFire_Meta& BodyPartOnFire_Meta::Instance() {
  static const BodyPartOnFire_Meta* const instance = new BodyPartOnFire_Meta();
  return *instance;
}

BodyPartOnFire_Meta::BodyPartOnFire_Meta()
    : TypeMeta(engine::net::TypeKind::Object, Id,
               NetKey(6, 106, 103, 18, 117, 241, 126, 79, 132, 1, 78, 119, 138, 169, 235, 90), "BodyPartOnFire") {
  // The array takes indices 0 to 99, so MaxIndex must follow it to land on 100, its
  // kMaxIndexWireIndex.
  AddArray(PropertyDescriptor::Int("VoxelsOnFire"), BodyPartOnFire::kVoxelsOnFireLength);
  AddProperty(PropertyDescriptor::Int("MaxIndex"));
}
