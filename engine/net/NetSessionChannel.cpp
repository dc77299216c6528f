// The reliable channel of a connection and the reliable messages it carries.

#include "engine/net/NetSessionInternal.h"

namespace engine::net {

// Copies the message into the next slot of the connection's send window, so the caller can reuse
// its packet at once. False means nothing was queued: the link is closing, the message is broken
// or too long, or the window is full. A full window also drops the connection, since skipping one
// message would break the reliable stream.
bool NetSessionDetail::QueueReliable(NetConnection& c, const Packet& message) {
  if (c._closing) return false;
  if (!message.ok() || message.bitPosition() > wire::kMaxMessageBits) {
    Debug::LogError("a network message of {} bits does not fit a packet and was dropped", message.bitPosition());
    return false;
  }
  // The 16-bit cast keeps the distance right when sequence numbers wrap: next 2 and oldest 65534
  // give 4. At most kReliableWindow - 1 messages are outstanding, so a new one never lands on the
  // oldest slot still in use.
  if (static_cast<std::uint16_t>(c._outNext - c._outOldest) >= NetConnection::kReliableWindow - 1) {
    Drop(*c._session, c, "its reliable channel overflowed");
    return false;
  }
  auto& slot = c._out[c._outNext % NetConnection::kReliableWindow];
  slot.used = true;
  slot.bytes.assign(message.bytes().begin(), message.bytes().end());
  slot.bits = message.bitPosition();
  // Slots are reused, so the previous message's send time must go; -1 lies before the session
  // clock's starting value of 0.
  slot.lastSent = -1.0;
  ++c._outNext;
  return true;
}

// Unlike the reliable path, a message that cannot be queued is dropped without a log or a result.
// Slots past _unreliableCount keep their buffers for reuse, and the vector grows only when all of
// them are taken.
void NetSessionDetail::QueueUnreliable(NetSession& session, NetConnection& c, const Packet& message) {
  if (c._closing || !message.ok() || message.bitPosition() > wire::kMaxMessageBits) return;
  if (c._unreliableCount == c._unreliable.size()) c._unreliable.emplace_back();
  auto& slot = c._unreliable[c._unreliableCount++];
  slot.bytes.assign(message.bytes().begin(), message.bytes().end());
  slot.bits = message.bitPosition();
  slot.queuedAt = session._localTime;
}

// Marks a connection to be dropped at the end of the tick, with a logged reason.
void NetSessionDetail::Drop(NetSession& session, NetConnection& c, const std::string& reason) {
  if (c._closing) return;
  Debug::LogWarning("network connection {} dropped: {}", c.connectionId(), reason);
  session.Disconnect(c, nullptr);
}

// Returns false for a message that is malformed, of an unknown kind or sent in the wrong
// direction, and true for one that was handled or no longer matters. Entity messages can name an
// entity this peer has already removed, so a failed lookup is not an error.
bool NetSessionDetail::ProcessReliable(NetSession& session, NetConnection& c, Packet& p) {
  const auto kind = static_cast<ReliableKind>(p.ReadUInt(wire::kKindBits));
  if (!p.ok()) return false;
  const bool client = session.IsClient();
  switch (kind) {
    case ReliableKind::GlobalEvent: return ReadEvent(session, c, p, false, true);
    case ReliableKind::EntityEvent: return ReadEvent(session, c, p, true, true);
    case ReliableKind::Create: {
      if (!client) return false;
      const NetworkId id = p.ReadNetworkId();
      const int templateId = static_cast<int>(p.ReadVarUInt());
      const int typeId = static_cast<int>(p.ReadUInt(wire::kTypeIdBits));
      Vector3 position;
      Quaternion rotation;
      ReadPose(p, position, rotation);
      if (!p.ok() || id.IsZero()) return false;
      const NetTemplate* t = session._registry.FindTemplate(templateId);
      const TypeDescriptor* stateType = session._registry.FindById(typeId);
      // The state type must be the one the local template names, or later property indices would
      // refer to different fields on the two peers.
      if (!t || !stateType || stateType->kind() != TypeKind::State || stateType->typeKey() != t->stateKey) {
        Debug::LogError("the server created an entity of template {} and state type {} that this peer does not know",
                        templateId, typeId);
        return false;
      }
      // A repeated create keeps the existing entity and its state.
      if (session.FindEntity(id)) return true;
      MakeEntity(session, id, templateId, *stateType, position, rotation, t->name);
      return true;
    }
    case ReliableKind::Destroy: {
      if (!client) return false;
      const NetworkId id = p.ReadNetworkId();
      if (!p.ok()) return false;
      if (NetEntity* entity = session.FindEntity(id)) RemoveEntity(session, *entity);
      return true;
    }
    case ReliableKind::Control: {
      if (!client) return false;
      const NetworkId id = p.ReadNetworkId();
      const bool gained = p.ReadBool();
      if (!p.ok()) return false;
      if (NetEntity* entity = session.FindEntity(id)) {
        if (gained)
          GainControl(session, *entity);
        else
          LoseControl(session, *entity);
      }
      return true;
    }
    case ReliableKind::Command:
      if (client) return false;
      return ReadCommand(session, c, p);
    case ReliableKind::CommandResult:
      if (!client) return false;
      return ReadCommandResult(session, p);
    case ReliableKind::SceneLoad: {
      if (!client) return false;
      std::string scene = p.ReadString();
      if (!p.ok()) return false;
      LoadSceneLocally(session, scene);
      // The reply is built only after the load, because listeners and the loader may queue
      // messages through this same shared packet.
      Packet& m = session._impl->message;
      BeginMessage(m, ReliableKind::SceneLoaded);
      m.WriteString(scene);
      QueueReliable(c, m);
      return true;
    }
    case ReliableKind::SceneLoaded: {
      if (client) return false;
      c._loadedScene = p.ReadString();
      if (!p.ok()) return false;
      ForEachListener(*session._impl, [&](NetworkCallbacks& l) { l.OnSceneLoadRemoteDone(c, c._loadedScene); });
      return true;
    }
  }
  // The kind is cast from raw bits, so a value without a case ends up here and is rejected.
  return false;
}

// The scene name is stored first, so listeners already see the new currentScene() at the begin
// callback. Without a loader both callbacks still run.
void NetSessionDetail::LoadSceneLocally(NetSession& session, const std::string& scene) {
  session._scene = scene;
  ForEachListener(*session._impl, [&](NetworkCallbacks& l) { l.OnSceneLoadLocalBegin(scene); });
  if (session._sceneLoader) session._sceneLoader(scene);
  ForEachListener(*session._impl, [&](NetworkCallbacks& l) { l.OnSceneLoadLocalDone(scene); });
}

// Runs a message whose payload spans [start, start + bits) of p; checks it
// ends exactly there.
bool NetSessionDetail::RunBounded(NetSession& session, NetConnection& c, Packet& p, int bits, bool reliable) {
  // Taken before the kind is read, so the kind's bits count towards the payload.
  const int start = p.readPosition();
  bool ok = false;
  if (reliable) {
    ok = ProcessReliable(session, c, p);
  } else {  // unreliable messages are events only
    const auto kind = static_cast<ReliableKind>(p.ReadUInt(wire::kKindBits));
    ok = p.ok() && (kind == ReliableKind::GlobalEvent || kind == ReliableKind::EntityEvent) &&
         ReadEvent(session, c, p, kind == ReliableKind::EntityEvent, false);
  }
  if (!ok || !p.ok()) return false;
  const int used = p.readPosition() - start;
  // With bits = 40, a handler that read 25 leaves 15 to skip, while one that read 41 ran into the
  // next message and is rejected.
  if (used > bits) return false;
  p.Skip(bits - used);  // an entity gone in the meantime leaves the rest unread
  return p.ok();
}

}  // namespace engine::net
