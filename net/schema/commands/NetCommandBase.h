#pragma once
// What both generated commands share: a static Create that takes a pooled
// command from the running session and hands out its input for filling, the
// way back from an input to its command, and typed access to the command's
// three data objects (1 input, 2 result, 3 local result, found relative to
// the command itself).

#include "engine/net/NetCommand.h"
#include "engine/net/NetSession.h"

template <class TCommand, class TMeta, class TInput, class TResult, class TLocalResult>
class NetCommandBase : public engine::net::NetCommand {
 public:
  explicit NetCommandBase(const engine::net::TypeDescriptor& meta) : NetCommand(meta) {}

  // Null when no session runs or the type is not registered with it.
  static TInput* Create() {
    engine::net::NetSession* session = engine::net::NetSession::Active();
    if (!session) return nullptr;
    auto* command = dynamic_cast<TCommand*>(session->CreateCommand(TMeta::Instance().typeKey()));
    return command ? command->Input() : nullptr;
  }
  // The command that owns an input handed out by Create (null otherwise).
  static TCommand* Of(TInput* input) {
    return dynamic_cast<TCommand*>(engine::net::NetCommand::OwnerOf(dynamic_cast<engine::net::NetObject*>(input)));
  }

  TInput* Input() { return dynamic_cast<TInput*>(dataObject(1)); }
  TResult* Result() { return dynamic_cast<TResult*>(dataObject(2)); }
  TLocalResult* LocalResult() { return dynamic_cast<TLocalResult*>(dataObject(3)); }
};
