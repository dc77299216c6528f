/*
 * Builds the descriptor of a state that has only the shared character properties.
 */
#include "net/schema/states/BattleCruiserState.h"

using engine::net::PropertyDescriptor;

const BattleCruiserState_Meta& BattleCruiserState_Meta::Instance() {
  static const BattleCruiserState_Meta* const instance = new BattleCruiserState_Meta();
  return *instance;
}

BattleCruiserState_Meta::BattleCruiserState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(169, 32, 120, 5, 198, 229, 115, 68, 158, 3, 79, 180, 245, 1, 112, 80), "BattleCruiserState") {
  // Fills indices 0 to 4, the slots that the header's character accessors use.
  CharacterState_Meta::AddProperties(*this);
}
