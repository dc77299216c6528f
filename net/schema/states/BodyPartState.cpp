/*
 * Builds the descriptor of a state whose whole content is one int array.
 */
#include "net/schema/states/BodyPartState.h"

using engine::net::PropertyDescriptor;

const BodyPartState_Meta& BodyPartState_Meta::Instance() {
  static const BodyPartState_Meta* const instance = new BodyPartState_Meta();
  return *instance;
}

BodyPartState_Meta::BodyPartState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(227, 234, 117, 69, 55, 38, 252, 78, 167, 50, 254, 180, 100, 36, 73, 181), "BodyPartState") {
  // Shares its length constant with the accessor, so both cover indices 0 to 1022.
  AddArray(PropertyDescriptor::Int("NewProperty"), BodyPartState::kNewPropertyLength);
}
