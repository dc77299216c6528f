/*
 * Lists the spawn pad state's properties in index order inside a description that is created once
 * and shared by its callers.
 */
#include "net/schema/states/MultiplayerSpawnSpoint.h"

using engine::net::PropertyDescriptor;

const MultiplayerSpawnSpoint_Meta& MultiplayerSpawnSpoint_Meta::Instance() {
  static const MultiplayerSpawnSpoint_Meta* const instance = new MultiplayerSpawnSpoint_Meta();
  return *instance;
}

MultiplayerSpawnSpoint_Meta::MultiplayerSpawnSpoint_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(207, 3, 6, 22, 157, 223, 90, 67, 186, 109, 172, 223, 192, 203, 96, 122),
               "MultiplayerSpawnSpoint") {
  AddProperty(PropertyDescriptor::Bool("IsShowingUpgradeScreen"));
  AddProperty(PropertyDescriptor::Int("TeamIndex"));
  // The placement goes third because the header gives Transform index 2 apart from the property
  // list, which skips from 1 to 3. Rotation is switched on here, and interpolation off.
  AddProperty(PropertyDescriptor::Transform("Transform", /*rotation*/ true, /*interpolate*/ false));
  AddProperty(PropertyDescriptor::Bool("IsAntiCampingSphereActive"));
  AddProperty(PropertyDescriptor::Bool("IsAntiCampingSphereVisible"));
  AddProperty(PropertyDescriptor::Bool("IsHidden"));
  AddProperty(PropertyDescriptor::String("SectionID"));
}
