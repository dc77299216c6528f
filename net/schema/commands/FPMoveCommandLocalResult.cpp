/*
 * Builds the local result's descriptor, with its own id and key but the property list of the
 * result.
 */
#include "net/schema/commands/FPMoveCommandLocalResult.h"

#include "net/schema/commands/FPMoveCommandResult.h"

using engine::net::PropertyDescriptor;
using engine::net::TypeKind;

const FPMoveCommandLocalResult_Meta& FPMoveCommandLocalResult_Meta::Instance() {
  static const FPMoveCommandLocalResult_Meta* const instance = new FPMoveCommandLocalResult_Meta();
  return *instance;
}

FPMoveCommandLocalResult_Meta::FPMoveCommandLocalResult_Meta()
    : TypeMeta(TypeKind::CommandData, Id, NetKey(156, 18, 131, 250, 15, 91, 67, 64, 186, 80, 79, 53, 18, 85, 70, 188),
               "FPMoveCommandLocalResult") {
  // The shared list must also match this type's own accessor table, from Position at 0 to
  // IsJumping at 7.
  AddFPMoveCommandResultProperties(*this);
}
