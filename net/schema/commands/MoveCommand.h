#pragma once
// The test ball's per-tick command: its input, the owner's result and the local result.

#include "engine/net/NetCommand.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/commands/MoveCommandInput.h"
#include "net/schema/commands/MoveCommandLocalResult.h"
#include "net/schema/commands/MoveCommandResult.h"

class MoveCommand : public engine::net::NetCommand {
 public:
  explicit MoveCommand(const engine::net::TypeDescriptor& meta) : NetCommand(meta) {}

  // A pooled command from the running session, its input ready for filling
  // (null when the network has not registered the type).
  static IMoveCommandInput* Create();
  // The command that owns an input handed out by Create (null otherwise).
  static MoveCommand* Of(IMoveCommandInput* input);

  IMoveCommandInput* Input() { return dynamic_cast<IMoveCommandInput*>(dataObject(1)); }
  IMoveCommandResult* Result() { return dynamic_cast<IMoveCommandResult*>(dataObject(2)); }
  IMoveCommandLocalResult* LocalResult() { return dynamic_cast<IMoveCommandLocalResult*>(dataObject(3)); }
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
