/*
 * Builds the descriptor of the pose that the owner computes, once, when Instance is first called.
 */
#include "net/schema/commands/MoveCommandResult.h"

using engine::net::PropertyDescriptor;
using engine::net::TypeKind;

const MoveCommandResult_Meta& MoveCommandResult_Meta::Instance() {
  static const MoveCommandResult_Meta* const instance = new MoveCommandResult_Meta();
  return *instance;
}

MoveCommandResult_Meta::MoveCommandResult_Meta()
    : TypeMeta(TypeKind::CommandData, Id,
               NetKey(150, 212, 61, 182, 53, 122, 32, 72, 162, 66, 117, 79, 111, 137, 5, 165), "MoveCommandResult") {
  // Position must stay before Rotation, as the header's property list gives them slots 0 and 1.
  AddProperty(PropertyDescriptor::Vector("Position"));
  AddProperty(PropertyDescriptor::Vector("Rotation"));
}
