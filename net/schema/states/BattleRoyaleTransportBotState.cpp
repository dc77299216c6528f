/*
 * Builds the shared descriptor of the transport bot: its pose first, then what it carries.
 */
#include "net/schema/states/BattleRoyaleTransportBotState.h"

using engine::net::PropertyDescriptor;

const BattleRoyaleTransportBotState_Meta& BattleRoyaleTransportBotState_Meta::Instance() {
  static const BattleRoyaleTransportBotState_Meta* const instance = new BattleRoyaleTransportBotState_Meta();
  return *instance;
}

BattleRoyaleTransportBotState_Meta::BattleRoyaleTransportBotState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(250, 64, 113, 177, 177, 94, 238, 69, 185, 202, 77, 234, 158, 148, 115, 76),
               "BattleRoyaleTransportBotState") {
  // Takes index 0, which the header gives to the transform, with both rotation and interpolation
  // on.
  AddProperty(PropertyDescriptor::Transform("Transform", /*rotation*/ true, /*interpolate*/ true));
  // An Id property here pairs with the NetworkId type in the header, at index 1; changing one side
  // means changing the other.
  AddProperty(PropertyDescriptor::Id("PickedUpCharacterId"));
  AddProperty(PropertyDescriptor::Bool("HasPickedUpTarget"));
  AddProperty(PropertyDescriptor::Int("LastBotStandingWinCount"));
}
