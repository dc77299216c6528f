/*
 * Describes the upgrade bot's state in one shared object, with its three properties added at the
 * positions the header numbers 0 to 2.
 */
#include "net/schema/states/MultiplayerUpgradeBotState.h"

using engine::net::PropertyDescriptor;

const MultiplayerUpgradeBotState_Meta& MultiplayerUpgradeBotState_Meta::Instance() {
  static const MultiplayerUpgradeBotState_Meta* const instance = new MultiplayerUpgradeBotState_Meta();
  return *instance;
}

MultiplayerUpgradeBotState_Meta::MultiplayerUpgradeBotState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(51, 119, 112, 20, 14, 13, 24, 69, 138, 145, 81, 53, 71, 170, 239, 124),
               "MultiplayerUpgradeBotState") {
  AddProperty(PropertyDescriptor::Int("GrabState", 3, 0, 5));
  AddProperty(PropertyDescriptor::String("GrabbedPlayfabID"));
  // Index 2, the last; a new property would follow it here and take 3 in the header's list.
  AddProperty(PropertyDescriptor::Int("UpgradeStationID"));
}
