// State replication: the properties of an entity that go into a packet, and
// reading them back.

#include "engine/net/NetSessionInternal.h"

namespace engine::net {

// Writes one entity's update into the packet; false when the packet is full.
bool NetSessionDetail::WriteEntityUpdate(NetSession& session, NetConnection& c, NetConnection::Proxy& proxy, Packet& tx,
                                         NetConnection::SentRecord& record) {
  Impl& impl = *session._impl;
  NetEntity& entity = *proxy.entity;
  NetState& state = *entity.state();
  const TypeDescriptor& meta = state.meta();
  const bool toController = entity._controller == c.connectionId();
  const int indexBits = meta.propertyIndexBits();
  auto& candidates = impl.candidates;
  candidates.clear();
  for (std::size_t word = 0; word < proxy.dirty.size(); ++word) {
    std::uint64_t bits = proxy.dirty[word];
    while (bits) {
      const int index = static_cast<int>(word * 64) + __builtin_ctzll(bits);
      bits &= bits - 1;
      const PropertyDescriptor& d = meta.property(index);
      if (toController ? !d.replicateToController : !d.replicateToProxies) {
        ClearBit(proxy.dirty, index);
        continue;
      }
      candidates.push_back({index,
                            proxy.waiting[static_cast<std::size_t>(index)] + static_cast<std::uint32_t>(d.priority),
                            state.PropertyBits(index) + indexBits, false});
    }
  }
  if (candidates.empty()) return true;
  std::sort(candidates.begin(), candidates.end(), [](const Impl::Candidate& a, const Impl::Candidate& b) {
    return a.waiting != b.waiting ? a.waiting > b.waiting : a.index < b.index;
  });
  // Pick within the per-entity limits; a property larger than the bit limit
  // on its own still goes, alone, so it is never starved for good.
  int bits = 0;
  int count = 0;
  for (auto& candidate : candidates) {
    const bool fits = bits + candidate.bits <= TypeDescriptor::kMaxBitsPerEntity;
    candidate.chosen = count < TypeDescriptor::kMaxPropertiesPerEntity && (fits || count == 0);
    if (!candidate.chosen) continue;
    bits += candidate.bits;
    ++count;
    if (!fits) break;
  }
  const int mark = tx.bitPosition();
  tx.WriteUInt(static_cast<std::uint32_t>(MessageKind::State), wire::kKindBits);
  tx.WriteNetworkId(entity.networkId());
  tx.WriteUInt(static_cast<std::uint32_t>(TypeDescriptor::kPropertyCountBits + bits), 16);
  tx.WriteUInt(static_cast<std::uint32_t>(count), TypeDescriptor::kPropertyCountBits);
  for (const auto& candidate : candidates) {
    if (!candidate.chosen) continue;
    tx.WriteUInt(static_cast<std::uint32_t>(candidate.index), indexBits);
    state.WriteProperty(tx, candidate.index);
  }
  if (!tx.ok() || tx.remainingWriteBits() < wire::kKindBits) {
    tx.RewindTo(mark);
    if (bits <= wire::kMaxMessageBits - 128) return false;  // the packet is full: next one
    // A single value larger than any packet (a long text) can never be sent;
    // leaving it dirty would hold back every entity behind it.
    for (const auto& candidate : candidates) {
      if (!candidate.chosen) continue;
      ClearBit(proxy.dirty, candidate.index);
      Debug::LogError("{} of {} ({} bits) is too large for a packet and is not replicated",
                      meta.property(candidate.index).name, entity.ToString(), candidate.bits);
    }
    return true;
  }
  for (const auto& candidate : candidates) {
    const std::size_t index = static_cast<std::size_t>(candidate.index);
    if (!candidate.chosen) {
      proxy.waiting[index] += static_cast<std::uint32_t>(meta.property(candidate.index).priority);
      continue;
    }
    ClearBit(proxy.dirty, candidate.index);
    proxy.waiting[index] = 0;
    record.properties.emplace_back(entity.networkId().Packed(), static_cast<std::uint16_t>(candidate.index));
  }
  c._stats.stateBitsSent += static_cast<std::uint64_t>(bits);
  return true;
}

bool NetSessionDetail::ReadEntityUpdate(NetSession& session, Packet& p) {
  Impl& impl = *session._impl;
  const NetworkId id = p.ReadNetworkId();
  const int length = static_cast<int>(p.ReadUInt(16));
  if (!p.ok() || length > p.remainingBits()) return false;
  NetEntity* entity = session.FindEntity(id);
  if (!entity) {  // destroyed meanwhile
    p.Skip(length);
    return p.ok();
  }
  const int start = p.readPosition();
  NetState& state = *entity->state();
  const TypeDescriptor& meta = state.meta();
  const int count = static_cast<int>(p.ReadUInt(TypeDescriptor::kPropertyCountBits));
  if (!p.ok() || count > TypeDescriptor::kMaxPropertiesPerEntity) return false;
  auto& applied = impl.applied;
  applied.clear();
  const bool smooth = !entity->_hasControl;
  for (int i = 0; i < count; ++i) {
    const int index = static_cast<int>(p.ReadUInt(meta.propertyIndexBits()));
    if (!p.ok() || index >= meta.propertyCount()) return false;
    if (!state.ReadProperty(p, index)) return false;
    state.Applied(index, smooth);
    applied.push_back(index);
  }
  if (p.readPosition() - start != length) return false;
  for (const int index : applied) state.InvokeCallbacks(index);
  return true;
}

// Owner: turns pending state changes into dirty properties for every
// connection and runs the owner's change callbacks.
void NetSessionDetail::SweepStates(NetSession& session) {
  Impl& impl = *session._impl;
  for (std::size_t i = 0; i < session._entityList.size(); ++i) {
    NetEntity& entity = *session._entityList[i];
    NetState& state = *entity.state();
    state.PullBoundTransforms();
    state.Sweep(impl.changed);
    for (const int index : impl.changed) MarkDirty(session, entity, index);
    for (const int index : impl.changed) state.InvokeCallbacks(index);
  }
}

}  // namespace engine::net
