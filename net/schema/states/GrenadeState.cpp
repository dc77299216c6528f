/*
 * Builds the shared descriptor of a grenade's pose and its two flags.
 */
#include "net/schema/states/GrenadeState.h"

using engine::net::PropertyDescriptor;

const GrenadeState_Meta& GrenadeState_Meta::Instance() {
  static const GrenadeState_Meta* const instance = new GrenadeState_Meta();
  return *instance;
}

GrenadeState_Meta::GrenadeState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(193, 233, 174, 43, 138, 55, 78, 69, 131, 220, 133, 172, 231, 177, 36, 145), "GrenadeState") {
  AddProperty(PropertyDescriptor::Transform("Transform", /*rotation*/ true, /*interpolate*/ true));
  // HasExploded comes before HasLanded, at indices 1 and 2; swapping the calls would make each
  // accessor address the other's flag.
  AddProperty(PropertyDescriptor::Bool("HasExploded"));
  AddProperty(PropertyDescriptor::Bool("HasLanded"));
}
