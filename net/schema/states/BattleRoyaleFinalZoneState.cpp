/*
 * Builds the shared descriptor of the closing zone: a transform, then the values that describe its
 * border.
 */
#include "net/schema/states/BattleRoyaleFinalZoneState.h"

using engine::net::PropertyDescriptor;

const BattleRoyaleFinalZoneState_Meta& BattleRoyaleFinalZoneState_Meta::Instance() {
  static const BattleRoyaleFinalZoneState_Meta* const instance = new BattleRoyaleFinalZoneState_Meta();
  return *instance;
}

BattleRoyaleFinalZoneState_Meta::BattleRoyaleFinalZoneState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(198, 126, 191, 31, 175, 113, 229, 70, 156, 157, 240, 91, 76, 75, 111, 198),
               "BattleRoyaleFinalZoneState") {
  // Added first because the header binds the transform to index 0 and starts its own list at 1.
  // Rotation is included, but interpolation is off, unlike for grenades and robots.
  AddProperty(PropertyDescriptor::Transform("Transform", /*rotation*/ true, /*interpolate*/ false));
  AddProperty(PropertyDescriptor::Float("TotalTimeToClose"));
  AddProperty(PropertyDescriptor::Float("BorderStartScaleX"));
  AddProperty(PropertyDescriptor::Float("BorderStartScaleZ"));
  AddProperty(PropertyDescriptor::Float("ClosingStartTime"));
  AddProperty(PropertyDescriptor::Vector("LocalScale"));
}
