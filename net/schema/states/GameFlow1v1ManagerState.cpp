/*
 * Builds the shared descriptor of a duel's progress.
 */
#include "net/schema/states/GameFlow1v1ManagerState.h"

using engine::net::PropertyDescriptor;

const GameFlow1v1ManagerState_Meta& GameFlow1v1ManagerState_Meta::Instance() {
  static const GameFlow1v1ManagerState_Meta* const instance = new GameFlow1v1ManagerState_Meta();
  return *instance;
}

GameFlow1v1ManagerState_Meta::GameFlow1v1ManagerState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(68, 159, 229, 18, 214, 114, 204, 74, 153, 130, 200, 152, 186, 10, 211, 199),
               "GameFlow1v1ManagerState") {
  // Limited to 0 to 10 in 4 bits, as 3 bits stop at 7. A phase numbered above 10 would need a
  // higher maximum, and above 15 more bits.
  AddProperty(PropertyDescriptor::Int("MatchProgress", 4, 0, 10));
  AddProperty(PropertyDescriptor::String("WinnerName"));
  AddProperty(PropertyDescriptor::Float("TimeUntilAutoShutDown"));
}
