/*
 * Builds the garbage robot's descriptor from the character properties and two of its own.
 */
#include "net/schema/states/GarbageBotState.h"

using engine::net::PropertyDescriptor;

const GarbageBotState_Meta& GarbageBotState_Meta::Instance() {
  static const GarbageBotState_Meta* const instance = new GarbageBotState_Meta();
  return *instance;
}

GarbageBotState_Meta::GarbageBotState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(101, 212, 223, 12, 104, 194, 185, 76, 131, 148, 60, 102, 145, 85, 227, 239), "GarbageBotState") {
  // Has to precede the calls below, so that IsHoldingGarbage gets index 5 and
  // GarbageTargetLocation 6, as the header expects.
  CharacterState_Meta::AddProperties(*this);
  AddProperty(PropertyDescriptor::Bool("IsHoldingGarbage"));
  AddProperty(PropertyDescriptor::Vector("GarbageTargetLocation"));
}
