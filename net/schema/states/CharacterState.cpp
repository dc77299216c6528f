/*
 * Builds the basic character descriptor and supplies the property prefix that derived robot states
 * reuse.
 */
#include "net/schema/states/CharacterState.h"

using engine::net::PropertyDescriptor;

const CharacterState_Meta& CharacterState_Meta::Instance() {
  static const CharacterState_Meta* const instance = new CharacterState_Meta();
  return *instance;
}

CharacterState_Meta::CharacterState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(117, 50, 166, 229, 172, 138, 160, 71, 167, 246, 230, 148, 25, 116, 181, 61), "CharacterState") {
  AddProperties(*this);
}

// Static and handed the target descriptor, so a derived state's constructor can fill itself
// without a CharacterState_Meta instance. The derived lists start at index 5, so adding or
// removing a property here shifts them all.
void CharacterState_Meta::AddProperties(engine::net::TypeDescriptor& meta) {
  // Position only: a robot's facing travels in properties of the derived states.
  meta.AddProperty(PropertyDescriptor::Transform("Transform", /*rotation*/ false, /*interpolate*/ true));
  meta.AddProperty(PropertyDescriptor::Bool("IsAIControlled"));
  meta.AddProperty(PropertyDescriptor::Bool("HasBeenKilled"));
  meta.AddProperty(PropertyDescriptor::String("PlayFabID"));
  meta.AddProperty(PropertyDescriptor::Bool("SpawnWithArmor"));
}
