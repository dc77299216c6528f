#pragma once
// The test ball's per-tick command: its input, the owner's result and the local result.

#include "net/schema/NetAssets.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/commands/MoveCommandInput.h"
#include "net/schema/commands/MoveCommandLocalResult.h"
#include "net/schema/commands/MoveCommandResult.h"
#include "net/schema/commands/NetCommandBase.h"

class MoveCommand_Meta;

class MoveCommand : public NetCommandBase<MoveCommand, MoveCommand_Meta, IMoveCommandInput, IMoveCommandResult,
                                          IMoveCommandLocalResult> {
 public:
  using NetCommandBase::NetCommandBase;
  // Input that came from a peer, bounded to what a real controller produces
  // before the owner executes it (see NetInputLimits.h).
  static void ClampPeerInput(IMoveCommandInput& input);
};

class MoveCommand_Meta : public engine::net::TypeMeta<MoveCommand> {
 public:
  static constexpr int Id = 1;
  static const MoveCommand_Meta& Instance();

 private:
  MoveCommand_Meta();
};

NET_REGISTER_TYPE(MoveCommand)

namespace NetAssets {
struct MoveCommand {
  static constexpr std::string_view TypeName = "MoveCommand";
  struct Input {
    MOVE_COMMAND_INPUT_PROPERTIES(NET_ASSET_NAME)
  };
  struct Result {
    MOVE_COMMAND_RESULT_PROPERTIES(NET_ASSET_NAME)
  };
};
}  // namespace NetAssets
