#include "net/schema/commands/MoveCommand.h"

const MoveCommand_Meta& MoveCommand_Meta::Instance() {
  static const MoveCommand_Meta* const instance = new MoveCommand_Meta();
  return *instance;
}

// Not instant, not limited to one a frame, no correction smoothing and no
// compression of zero values or deltas: the package's plain command settings.
MoveCommand_Meta::MoveCommand_Meta()
    : TypeMeta(engine::net::TypeKind::Command, Id,
               NetKey(0x2a, 0xdd, 0xfc, 0x39, 0xdc, 0xce, 0xa7, 0x46, 0x9b, 0xaf, 0xd8, 0x21, 0x3e, 0x2c, 0xe5, 0x75),
               "MoveCommand") {
  AddCommandData(MoveCommandInput_Meta::Instance());
  AddCommandData(MoveCommandResult_Meta::Instance());
  AddCommandData(MoveCommandLocalResult_Meta::Instance());
}
