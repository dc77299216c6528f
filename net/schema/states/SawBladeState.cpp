/*
 * Describes the saw blade's path state in an object built on first use and kept for the life of
 * the process.
 */
#include "net/schema/states/SawBladeState.h"

using engine::net::PropertyDescriptor;

const SawBladeState_Meta& SawBladeState_Meta::Instance() {
  static const SawBladeState_Meta* const instance = new SawBladeState_Meta();
  return *instance;
}

SawBladeState_Meta::SawBladeState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(77, 96, 171, 191, 129, 64, 222, 77, 139, 3, 213, 21, 173, 165, 117, 3), "SawBladeState") {
  AddProperty(PropertyDescriptor::Vector("StartPosition"));
  AddProperty(PropertyDescriptor::Vector("EndPosition"));
  AddProperty(PropertyDescriptor::Float("MoveTime"));
  AddProperty(PropertyDescriptor::Float("StartOffsetFraction"));
  // The orientation is a Vector, not a Quaternion. Type and position both have to agree with the
  // header's list, here Vector at index 4.
  AddProperty(PropertyDescriptor::Vector("Rotation"));
  AddProperty(PropertyDescriptor::Float("StartServerTime"));
  AddProperty(PropertyDescriptor::String("SectionID"));
}
