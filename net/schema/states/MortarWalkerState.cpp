/*
 * Describes MortarWalkerState once, putting the shared character properties ahead of its own
 * three.
 */
#include "net/schema/states/MortarWalkerState.h"

using engine::net::PropertyDescriptor;

const MortarWalkerState_Meta& MortarWalkerState_Meta::Instance() {
  static const MortarWalkerState_Meta* const instance = new MortarWalkerState_Meta();
  return *instance;
}

MortarWalkerState_Meta::MortarWalkerState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(57, 86, 30, 152, 242, 28, 215, 67, 191, 202, 62, 86, 227, 209, 84, 73), "MortarWalkerState") {
  // This has to run first: the header numbers its own properties from 5, so the character
  // properties take indices 0 to 4.
  CharacterState_Meta::AddProperties(*this);
  AddProperty(PropertyDescriptor::Quaternion("RootRotation"));
  AddProperty(PropertyDescriptor::Quaternion("HeadRotation"));
  AddProperty(PropertyDescriptor::Int("FiredProjectileCount"));
}
