/*
 * Builds the shared descriptor of the level state.
 */
#include "net/schema/states/LevelState.h"

using engine::net::PropertyDescriptor;

const LevelState_Meta& LevelState_Meta::Instance() {
  static const LevelState_Meta* const instance = new LevelState_Meta();
  return *instance;
}

LevelState_Meta::LevelState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(193, 91, 138, 142, 179, 164, 89, 65, 161, 34, 14, 127, 136, 84, 4, 78), "LevelState") {
  // Index 0 in the header's list, with the streaming flag at 1; a new property belongs after both
  // to leave these indices unchanged.
  AddProperty(PropertyDescriptor::String("CurrentLevelID"));
  AddProperty(PropertyDescriptor::Bool("IsStreamingWorkShopLevel"));
}
