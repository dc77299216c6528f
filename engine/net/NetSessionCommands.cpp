// Commands: sent by a controller, run by the owner, confirmed by its result.

#include "engine/net/NetSessionInternal.h"

namespace engine::net {

void NetSessionDetail::Execute(NetEntity& entity, NetCommand& command, bool reset) {
  ForEachEntityListener(entity, [&](EntityCallbacks& l) { l.ExecuteCommand(command, reset); });
}

void NetSessionDetail::EncodeCommand(Packet& m, const NetEntity& entity, const NetCommand& command) {
  BeginMessage(m, ReliableKind::Command);
  m.WriteNetworkId(entity.networkId());
  m.WriteUInt(static_cast<std::uint32_t>(command.meta().typeId()), wire::kTypeIdBits);
  m.WriteUInt(command._sequence, 32);
  m.WriteInt(command._serverFrame);
  command.input().WriteAll(m);
}

// Owner: runs the commands of a remotely controlled entity for one tick.
void NetSessionDetail::RunReceivedCommands(NetSession& session, NetEntity& entity) {
  NetConnection* controller = entity.controller();
  if (!controller) return;
  std::size_t run = entity._received.empty() ? 0 : 1;
  // Catch up when the controller got ahead (packets arrive every send interval).
  if (entity._received.size() > static_cast<std::size_t>(2 * session._config.sendInterval)) run = 2;
  if (run == 0) {
    if (entity._hadCommands)
      ForEachEntityListener(entity, [&](EntityCallbacks& l) { l.MissingCommand(entity._lastExecuted); });
    return;
  }
  for (std::size_t i = 0; i < run; ++i) {
    // A command run may revoke the sender's control (and drop its queue): the
    // rest of the tick's commands are no longer the entity's to run.
    if (entity.controller() != controller || entity._received.empty()) break;
    NetCommand* command = entity._received.front();
    entity._received.pop_front();
    command->_firstExecution = true;
    Execute(entity, *command, false);
    Packet& m = session._impl->message;
    BeginMessage(m, ReliableKind::CommandResult);
    m.WriteNetworkId(entity.networkId());
    m.WriteUInt(command->_sequence, 32);
    command->result().WriteAll(m);
    QueueReliable(*controller, m);
    session.ReleaseCommand(entity._lastExecuted);
    entity._lastExecuted = command;
    entity._hadCommands = true;
  }
}

// Controller: the owner's result of one command arrived.
bool NetSessionDetail::ReadCommandResult(NetSession& session, Packet& p) {
  const NetworkId id = p.ReadNetworkId();
  const std::uint32_t sequence = p.ReadUInt(32);
  if (!p.ok()) return false;
  NetEntity* entity = session.FindEntity(id);
  if (!entity) return true;  // an entity gone in the meantime: the rest of the message is skipped
  auto& unconfirmed = entity->_unconfirmed;
  while (!unconfirmed.empty() && static_cast<std::int32_t>(unconfirmed.front()->_sequence - sequence) < 0) {
    session.ReleaseCommand(unconfirmed.front());
    unconfirmed.pop_front();
  }
  if (unconfirmed.empty() || unconfirmed.front()->_sequence != sequence) return true;
  NetCommand* command = unconfirmed.front();
  if (!command->result().ReadAll(p)) return false;
  command->_hasResult = true;
  bool equal = false;
  ForEachEntityListener(*entity, [&](EntityCallbacks& l) { equal = equal || l.LocalAndRemoteResultEqual(*command); });
  unconfirmed.pop_front();
  if (!equal) {
    Execute(*entity, *command, true);
    for (NetCommand* later : unconfirmed) {
      later->_firstExecution = false;
      Execute(*entity, *later, false);
    }
  }
  session.ReleaseCommand(command);
  return true;
}

bool NetSessionDetail::ReadCommand(NetSession& session, NetConnection& from, Packet& p) {
  const NetworkId id = p.ReadNetworkId();
  const int typeId = static_cast<int>(p.ReadUInt(wire::kTypeIdBits));
  const std::uint32_t sequence = p.ReadUInt(32);
  const std::int32_t frame = p.ReadInt();
  if (!p.ok()) return false;
  const TypeDescriptor* meta = session._registry.FindById(typeId);
  if (!meta || meta->kind() != TypeKind::Command) return false;
  auto* command = dynamic_cast<NetCommand*>(meta->Create());
  if (!command) return false;
  if (!command->input().ReadAll(p)) {
    session.ReleaseCommand(command);
    return false;
  }
  NetEntity* entity = session.FindEntity(id);
  if (!entity || entity->_controller != from.connectionId()) {
    // Each command comes in several packets: told once.
    if (entity && static_cast<std::int32_t>(sequence - entity->_lastRefusedCommand) > 0) {
      entity->_lastRefusedCommand = sequence;
      Debug::LogWarning("dropped a command for {} from connection {}, which does not control it", entity->ToString(),
                        from.connectionId());
    }
    session.ReleaseCommand(command);
    return true;
  }
  // A copy of one taken already (or one overtaken by a newer one) is dropped.
  if (static_cast<std::int32_t>(sequence - entity->_lastReceivedCommand) <= 0) {
    session.ReleaseCommand(command);
    return true;
  }
  entity->_lastReceivedCommand = sequence;
  command->_sequence = sequence;
  command->_serverFrame = frame;
  command->_entity = entity;
  if (entity->_received.size() >= 64) {  // a flooding controller loses its oldest commands
    session.ReleaseCommand(entity->_received.front());
    entity->_received.pop_front();
  }
  entity->_received.push_back(command);
  return true;
}

}  // namespace engine::net
