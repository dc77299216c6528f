#pragma once
// A humanoid robot's per-tick command: the controller's input, the owner's
// result and the local result.

#include "net/schema/NetAssets.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/commands/FPMoveCommandInput.h"
#include "net/schema/commands/FPMoveCommandLocalResult.h"
#include "net/schema/commands/FPMoveCommandResult.h"
#include "net/schema/commands/NetCommandBase.h"

class FPMoveCommand_Meta;

class FPMoveCommand : public NetCommandBase<FPMoveCommand, FPMoveCommand_Meta, IFPMoveCommandInput,
                                            IFPMoveCommandResult, IFPMoveCommandLocalResult> {
 public:
  using NetCommandBase::NetCommandBase;
  // Input that came from a peer, bounded to what a real controller produces
  // before the owner executes it (see NetInputLimits.h).
  static void ClampPeerInput(IFPMoveCommandInput& input);
};

class FPMoveCommand_Meta : public engine::net::TypeMeta<FPMoveCommand> {
 public:
  static constexpr int Id = 2;
  static const FPMoveCommand_Meta& Instance();

 private:
  FPMoveCommand_Meta();
};

NET_REGISTER_TYPE(FPMoveCommand)

namespace NetAssets {
struct FPMoveCommand {
  static constexpr std::string_view TypeName = "FPMoveCommand";
  struct Input {
    FP_MOVE_COMMAND_INPUT_PROPERTIES(NET_ASSET_NAME)
  };
  struct Result {
    FP_MOVE_COMMAND_RESULT_PROPERTIES(NET_ASSET_NAME)
  };
};
}  // namespace NetAssets
