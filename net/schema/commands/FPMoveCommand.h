#pragma once
// A humanoid robot's per-tick command: the controller's input, the owner's result and the local result.

#include "engine/net/NetCommand.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/commands/FPMoveCommandInput.h"
#include "net/schema/commands/FPMoveCommandLocalResult.h"
#include "net/schema/commands/FPMoveCommandResult.h"

class FPMoveCommand : public engine::net::NetCommand {
 public:
  explicit FPMoveCommand(const engine::net::TypeDescriptor& meta) : NetCommand(meta) {}

  // A pooled command from the running session, its input ready for filling
  // (null when the network has not registered the type).
  static IFPMoveCommandInput* Create();
  // The command that owns an input handed out by Create (null otherwise).
  static FPMoveCommand* Of(IFPMoveCommandInput* input);

  IFPMoveCommandInput* Input() { return dynamic_cast<IFPMoveCommandInput*>(dataObject(1)); }
  IFPMoveCommandResult* Result() { return dynamic_cast<IFPMoveCommandResult*>(dataObject(2)); }
  IFPMoveCommandLocalResult* LocalResult() { return dynamic_cast<IFPMoveCommandLocalResult*>(dataObject(3)); }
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
