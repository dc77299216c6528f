/*
 * Builds, on the first call to Instance, the single description of MagnetState that names its
 * properties in index order.
 */
#include "net/schema/states/MagnetState.h"

using engine::net::PropertyDescriptor;

const MagnetState_Meta& MagnetState_Meta::Instance() {
  static const MagnetState_Meta* const instance = new MagnetState_Meta();
  return *instance;
}

MagnetState_Meta::MagnetState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(50, 80, 5, 55, 7, 117, 41, 75, 163, 159, 90, 28, 146, 175, 224, 7), "MagnetState") {
  AddProperty(PropertyDescriptor::Bool("IsActive"));
  AddProperty(PropertyDescriptor::Float("Range"));
  AddProperty(PropertyDescriptor::Float("Acceleration"));
  // Transform has index 3 in the header, outside the property list, so this call stays fourth,
  // between indices 2 and 4.
  AddProperty(PropertyDescriptor::Transform("Transform", /*rotation*/ false, /*interpolate*/ false));
  AddProperty(PropertyDescriptor::Bool("OverrideVelocityEachPulse"));
}
