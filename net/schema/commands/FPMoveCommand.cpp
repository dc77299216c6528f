#include "net/schema/commands/FPMoveCommand.h"

const FPMoveCommand_Meta& FPMoveCommand_Meta::Instance() {
  static const FPMoveCommand_Meta* const instance = new FPMoveCommand_Meta();
  return *instance;
}

// Not instant, not limited to one a frame, no correction smoothing and no
// compression of zero values or deltas: the package's plain command settings.
FPMoveCommand_Meta::FPMoveCommand_Meta()
    : TypeMeta(engine::net::TypeKind::Command, Id,
               NetKey(0xb7, 0x2b, 0xb8, 0xdf, 0x7d, 0xad, 0x29, 0x4b, 0x99, 0x5b, 0x13, 0xc2, 0x27, 0x8b, 0xdd, 0xc9),
               "FPMoveCommand") {
  AddCommandData(FPMoveCommandInput_Meta::Instance());
  AddCommandData(FPMoveCommandResult_Meta::Instance());
  AddCommandData(FPMoveCommandLocalResult_Meta::Instance());
}
