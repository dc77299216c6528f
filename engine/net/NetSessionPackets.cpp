// Data packets: sending, acknowledgements, loss, and reading what arrived.

#include <cmath>

#include "engine/net/NetSessionInternal.h"

namespace engine::net {

namespace {

// Signed distance between 16-bit sequence numbers (a - b).
int SequenceDelta(std::uint16_t a, std::uint16_t b) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(a - b));
}

}  // namespace

double NetSessionDetail::ResendDelay(const NetConnection& c, const NetSession& session) {
  const double interval = static_cast<double>(session._config.sendInterval) / session._config.simulationRate;
  return std::max(0.05, static_cast<double>(c._rtt) * 1.25 + interval);
}

void NetSessionDetail::SendPacket(NetSession& session, NetConnection& c) {
  Impl& impl = *session._impl;
  Packet& tx = impl.tx;
  tx.Reset();
  WriteHeader(tx, PacketKind::Data);
  const std::uint16_t sequence = c._localSequence++;
  tx.WriteUInt(sequence, 16);
  tx.WriteUInt(c._remoteSequence, 16);
  tx.WriteUInt(c._receivedBits, 32);
  tx.WriteInt(session._serverFrame);
  tx.WriteUInt(c._inExpected, 16);
  auto& record = c._records[sequence % NetConnection::kRecordCount];
  if (record.valid) {  // a record this old was never acknowledged
    ++c._stats.packetsLost;
    Requeue(c, record);
  }
  record.valid = true;
  record.sequence = sequence;
  record.sentAt = session._localTime;
  record.properties.clear();

  const double now = session._localTime;
  const double delay = ResendDelay(c, session);
  // Reliable messages, oldest first; stop at the first that does not fit so
  // the receiver's order buffer stays small.
  for (std::uint16_t s = c._outOldest; s != c._outNext; ++s) {
    auto& m = c._out[s % NetConnection::kReliableWindow];
    if (!m.used) continue;
    if (m.lastSent >= 0.0 && now - m.lastSent < delay) continue;
    if (tx.remainingWriteBits() < wire::kKindBits + 32 + m.bits + wire::kKindBits) break;
    tx.WriteUInt(static_cast<std::uint32_t>(MessageKind::Reliable), wire::kKindBits);
    tx.WriteUInt(s, 16);
    tx.WriteUInt(static_cast<std::uint32_t>(m.bits), 16);
    tx.WriteBitsFrom(m.bytes, m.bits);
    if (m.lastSent >= 0.0) ++c._stats.reliableResent;
    m.lastSent = now;
  }
  // The controller's newest commands, each in several packets in a row: one packet lost costs no wait.
  if (session.IsClient()) {
    Packet& m = impl.message;
    for (const NetEntity* entity : session._entityList) {
      if (!entity->_hasControl || entity->IsOwner()) continue;
      const auto& commands = entity->_unconfirmed;
      if (commands.empty()) continue;
      // As many of the newest as fit (a command's size hardly varies), oldest first: the owner takes each
      // sequence once and drops one older than a sequence it took.
      EncodeCommand(m, *entity, *commands.back());
      const int each = wire::kKindBits + 16 + m.bitPosition() + 8;
      const std::size_t room = static_cast<std::size_t>(std::max(0, tx.remainingWriteBits() - wire::kKindBits) / each);
      const std::size_t count = std::min({commands.size(), room, static_cast<std::size_t>(wire::kCommandRedundancy)});
      for (std::size_t i = commands.size() - count; i < commands.size(); ++i) {
        EncodeCommand(m, *entity, *commands[i]);
        if (!m.ok() || tx.remainingWriteBits() < wire::kKindBits + 16 + m.bitPosition() + wire::kKindBits) break;
        tx.WriteUInt(static_cast<std::uint32_t>(MessageKind::Command), wire::kKindBits);
        tx.WriteUInt(static_cast<std::uint32_t>(m.bitPosition()), 16);
        tx.WriteBitsFrom(m.bytes(), m.bitPosition());
      }
    }
  }
  // Unreliable events: what fits goes, what waited a second is dropped.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < c._unreliableCount; ++i) {
    auto& m = c._unreliable[i];
    if (tx.remainingWriteBits() >= wire::kKindBits + 16 + m.bits + wire::kKindBits) {
      tx.WriteUInt(static_cast<std::uint32_t>(MessageKind::Unreliable), wire::kKindBits);
      tx.WriteUInt(static_cast<std::uint32_t>(m.bits), 16);
      tx.WriteBitsFrom(m.bytes, m.bits);
    } else if (now - m.queuedAt < 1.0) {
      if (kept != i) std::swap(c._unreliable[kept], m);
      ++kept;
    }
  }
  c._unreliableCount = kept;
  // State updates of created entities, round robin from where the last packet stopped.
  if (session.IsServer() && !c._proxies.empty()) {
    const std::size_t n = c._proxies.size();
    std::size_t visited = 0;
    for (; visited < n; ++visited) {
      auto& proxy = c._proxies[(c._proxyCursor + visited) % n];
      if (!proxy.created) continue;
      if (!WriteEntityUpdate(session, c, proxy, tx, record)) break;
    }
    c._proxyCursor = (c._proxyCursor + visited) % n;
  }
  tx.WriteUInt(static_cast<std::uint32_t>(MessageKind::End), wire::kKindBits);
  const auto bytes = tx.bytes();
  impl.transport->Send(c._peer, bytes);
  ++c._stats.packetsSent;
  c._stats.bytesSent += bytes.size();
}

// Properties of a lost packet become dirty again.
void NetSessionDetail::Requeue(NetConnection& c, NetConnection::SentRecord& record) {
  for (const auto& [entity, index] : record.properties) {
    const auto it = c._proxyIndex.find(entity);
    if (it != c._proxyIndex.end()) SetBit(c._proxies[it->second].dirty, index);
  }
  record.properties.clear();
  record.valid = false;
}

void NetSessionDetail::ProcessAcks(NetSession& session, NetConnection& c, std::uint16_t ack, std::uint32_t ackBits) {
  for (int i = 0; i <= 32; ++i) {
    if (i > 0 && !((ackBits >> (i - 1)) & 1u)) continue;
    const auto s = static_cast<std::uint16_t>(ack - i);
    auto& record = c._records[s % NetConnection::kRecordCount];
    if (!record.valid || record.sequence != s) continue;
    const auto sample = static_cast<float>(session._localTime - record.sentAt);
    c._rtt = c._rttMeasured ? c._rtt * 0.875f + sample * 0.125f : sample;
    c._rttMeasured = true;
    record.valid = false;
    record.properties.clear();
  }
  // Older than the acknowledged one by more than a few and not acknowledged: lost.
  for (auto& record : c._records) {
    if (!record.valid) continue;
    const int age = SequenceDelta(ack, record.sequence);
    if (age > 3) {
      ++c._stats.packetsLost;
      Requeue(c, record);
    }
  }
}

bool NetSessionDetail::ReceiveData(NetSession& session, NetConnection& c, Packet& rx) {
  Impl& impl = *session._impl;
  const auto sequence = static_cast<std::uint16_t>(rx.ReadUInt(16));
  const auto ack = static_cast<std::uint16_t>(rx.ReadUInt(16));
  const std::uint32_t ackBits = rx.ReadUInt(32);
  const std::int32_t serverFrame = rx.ReadInt();
  const auto reliableAck = static_cast<std::uint16_t>(rx.ReadUInt(16));
  if (!rx.ok()) return false;
  // Duplicates and packets older than the acknowledgement window are ignored.
  if (c._anyReceived) {
    const int delta = SequenceDelta(sequence, c._remoteSequence);
    if (delta == 0) return true;
    if (delta < 0) {
      if (delta < -32 || ((c._receivedBits >> (-delta - 1)) & 1u)) return true;
      c._receivedBits |= 1u << (-delta - 1);
    } else {
      if (delta < 32)
        c._receivedBits = (c._receivedBits << delta) | (1u << (delta - 1));
      else
        c._receivedBits = delta == 32 ? 1u << 31 : 0u;
      c._remoteSequence = sequence;
    }
  } else {
    c._anyReceived = true;
    c._remoteSequence = sequence;
    c._receivedBits = 0;
  }
  c._lastReceived = session._localTime;
  ++c._stats.packetsReceived;
  c._stats.bytesReceived += static_cast<std::uint64_t>(rx.sizeBits() / 8);

  ProcessAcks(session, c, ack, ackBits);
  // Reliable acknowledgement: everything before reliableAck arrived.
  // A packet overtaken by a later one carries an older acknowledgement: nothing new.
  const int acked = SequenceDelta(reliableAck, c._outOldest);
  if (acked > static_cast<std::uint16_t>(c._outNext - c._outOldest)) return false;
  while (acked > 0 && c._outOldest != reliableAck) {
    auto& m = c._out[c._outOldest % NetConnection::kReliableWindow];
    m.used = false;
    ++c._outOldest;
  }
  for (auto& proxy : c._proxies)
    if (!proxy.created && SequenceDelta(c._outOldest, proxy.createSequence) > 0) proxy.created = true;
  if (session.IsClient() && sequence == c._remoteSequence) {  // the newest packet only
    int estimate = 0;
    if (!EstimateServerFrame(serverFrame, c._rtt, session._config.simulationRate, estimate)) return false;
    // Behind the server by more than a few frames, the frame jumps ahead to the estimate; ahead of it by more, it
    // stands still until the server's frames catch up, and never goes back: the commands stamped with it keep
    // their order in time, so a platform the server rewinds to a command's time never steps back under a robot
    // that rode it to the command before.
    const std::int64_t drift = std::int64_t{estimate} - session._serverFrame;
    if (!impl.frameSynced || drift > 3) {
      session._serverFrame = estimate;
      impl.frameHold = 0;
    } else {
      impl.frameHold = drift < -3 ? static_cast<int>(-drift) : 0;
    }
    impl.frameSynced = true;
  }

  while (true) {
    const auto kind = static_cast<MessageKind>(rx.ReadUInt(wire::kKindBits));
    if (!rx.ok()) return false;
    if (kind == MessageKind::End) return true;
    if (c._closing) return true;
    switch (kind) {
      case MessageKind::Reliable: {
        const auto s = static_cast<std::uint16_t>(rx.ReadUInt(16));
        const int bits = static_cast<int>(rx.ReadUInt(16));
        if (!rx.ok() || bits > rx.remainingBits()) return false;
        const int ahead = SequenceDelta(s, c._inExpected);
        if (ahead == 0) {
          if (!RunBounded(session, c, rx, bits, true)) return false;
          ++c._inExpected;
          if (!DrainStored(session, c)) return false;
        } else if (ahead > 0 && ahead < NetConnection::kReliableWindow) {
          auto& slot = c._in[s % NetConnection::kReliableWindow];
          if (!slot.used) {
            if (!rx.ReadBitsInto(slot.bytes, bits)) return false;
            slot.bits = bits;
            slot.used = true;
          } else {
            rx.Skip(bits);
          }
        } else {
          rx.Skip(bits);  // a resend of something already delivered
        }
        break;
      }
      case MessageKind::Unreliable: {
        const int bits = static_cast<int>(rx.ReadUInt(16));
        if (!rx.ok() || bits > rx.remainingBits()) return false;
        if (!RunBounded(session, c, rx, bits, false)) return false;
        break;
      }
      case MessageKind::State:
        if (!session.IsClient() || !ReadEntityUpdate(session, rx)) return false;
        break;
      case MessageKind::Command: {
        const int bits = static_cast<int>(rx.ReadUInt(16));
        if (!rx.ok() || bits > rx.remainingBits() || !session.IsServer()) return false;
        const int start = rx.readPosition();
        if (static_cast<ReliableKind>(rx.ReadUInt(wire::kKindBits)) != ReliableKind::Command ||
            !ReadCommand(session, c, rx) || !rx.ok())
          return false;
        const int used = rx.readPosition() - start;
        if (used > bits) return false;
        rx.Skip(bits - used);  // an entity gone in the meantime leaves the rest unread
        if (!rx.ok()) return false;
        break;
      }
      default: return false;
    }
  }
}

// Delivers reliable messages that arrived ahead of order and are now due.
bool NetSessionDetail::DrainStored(NetSession& session, NetConnection& c) {
  Packet& stored = session._impl->stored;
  while (!c._closing) {
    auto& slot = c._in[c._inExpected % NetConnection::kReliableWindow];
    if (!slot.used) return true;
    slot.used = false;
    stored.Assign(slot.bytes);
    if (!RunBounded(session, c, stored, slot.bits, true)) return false;
    ++c._inExpected;
  }
  return true;
}

}  // namespace engine::net
