/*
 * Describes MovingPlatformState through one object that Instance creates on demand and the
 * constructor fills, property by property, in the header's index order.
 */
#include "net/schema/states/MovingPlatformState.h"

using engine::net::PropertyDescriptor;

const MovingPlatformState_Meta& MovingPlatformState_Meta::Instance() {
  // A local static is initialised once even if threads call together, and the object is never
  // deleted, so the reference stays valid during shutdown.
  static const MovingPlatformState_Meta* const instance = new MovingPlatformState_Meta();
  return *instance;
}

MovingPlatformState_Meta::MovingPlatformState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(247, 81, 132, 101, 121, 54, 114, 64, 156, 191, 134, 108, 25, 247, 62, 239),
               "MovingPlatformState") {
  AddProperty(PropertyDescriptor::Vector("StartPosition"));
  AddProperty(PropertyDescriptor::Vector("EndPosition"));
  AddProperty(PropertyDescriptor::Bool("HasStoredPositions"));
  AddProperty(PropertyDescriptor::Float("TimeToTravel"));
  AddProperty(PropertyDescriptor::Float("StartTime"));
  AddProperty(PropertyDescriptor::Float("EndTime"));
  AddProperty(PropertyDescriptor::Int("UniqueIndex"));
}
