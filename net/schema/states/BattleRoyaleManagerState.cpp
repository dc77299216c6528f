/*
 * Builds the shared descriptor of the match progress on the first call to Instance().
 */
#include "net/schema/states/BattleRoyaleManagerState.h"

using engine::net::PropertyDescriptor;

const BattleRoyaleManagerState_Meta& BattleRoyaleManagerState_Meta::Instance() {
  static const BattleRoyaleManagerState_Meta* const instance = new BattleRoyaleManagerState_Meta();
  return *instance;
}

BattleRoyaleManagerState_Meta::BattleRoyaleManagerState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(34, 252, 171, 167, 49, 221, 132, 76, 159, 74, 29, 50, 76, 15, 114, 64),
               "BattleRoyaleManagerState") {
  // Position sets the index, 0 here to 4 for TimeToGameStart, as in the header's list. This is a
  // plain Int with no declared range, unlike the duel state's MatchProgress.
  AddProperty(PropertyDescriptor::Int("MatchProgress"));
  AddProperty(PropertyDescriptor::Int("MinPlayersToStartGame"));
  AddProperty(PropertyDescriptor::String("WinnerName"));
  AddProperty(PropertyDescriptor::Float("TimeUntilAutoShutDown"));
  AddProperty(PropertyDescriptor::Float("TimeToGameStart"));
}
