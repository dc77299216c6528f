// Entities on this peer: proxies on connections, creation and removal, control
// and the simulation step.

#include "engine/net/NetSessionInternal.h"

namespace engine::net {

namespace {

// Gives the wire index of the first transform property, which callers use as a slot index into the
// state, or -1 when the type has none.
int FirstTransform(const TypeDescriptor& meta) {
  for (const auto& p : meta.properties())
    if (p.kind == PropertyKind::Transform) return p.wireIndex;
  return -1;
}

}  // namespace

// Starts replicating an entity to one connection by queueing its Create message and then recording
// the proxy. Calling it again for the same entity does nothing.
void NetSessionDetail::AddProxy(Impl& impl, NetConnection& c, NetEntity& entity) {
  if (c._closing || c._proxyIndex.count(entity.networkId().Packed())) return;
  NetConnection::Proxy proxy;
  proxy.entity = &entity;
  const int count = entity.state()->propertyCount();
  // One bit per property in 64-bit words, rounded up: 64 properties take one word, 65 take two.
  proxy.dirty.assign(static_cast<std::size_t>((count + 63) / 64), 0);
  proxy.waiting.assign(static_cast<std::size_t>(count), 0);
  for (int i = 0; i < count; ++i) SetBit(proxy.dirty, i);  // a new proxy receives everything
  Packet& m = impl.message;
  BeginMessage(m, ReliableKind::Create);
  m.WriteNetworkId(entity.networkId());
  m.WriteVarUInt(static_cast<std::uint32_t>(entity.templateId()));
  m.WriteUInt(static_cast<std::uint32_t>(entity.state()->meta().typeId()), wire::kTypeIdBits);
  // The pose travels with the create message so the client can place the entity before any state
  // update arrives. A state without a transform sends the origin and no rotation.
  const int transform = FirstTransform(entity.state()->meta());
  const Vector3 position = transform >= 0 ? entity.state()->slot(transform).v : Vector3(0.0f, 0.0f, 0.0f);
  const Quaternion rotation = transform >= 0 ? entity.state()->slot(transform).q : Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
  WritePose(m, position, rotation);
  // Read before QueueReliable, which advances _outNext; afterwards it would name the following
  // message.
  proxy.createSequence = c._outNext;
  // The proxy is recorded only once its create message is queued, so no connection tracks an
  // entity its client was never told about.
  if (!QueueReliable(c, m)) return;
  c._proxyIndex[entity.networkId().Packed()] = c._proxies.size();
  c._proxies.push_back(std::move(proxy));
  // Must follow the create message, because a client ignores a control change for an entity it
  // does not have.
  if (entity._controller == c.connectionId()) SendControl(impl, c, entity.networkId(), true);
}

// Removes in constant time by moving the last proxy into the gap, so proxy order is not stable.
// Removing A from A, B, C leaves C, B, and C's index entry changes from 2 to 0. The moved proxy's
// entity is read for its id, so it must still be alive.
void NetSessionDetail::RemoveProxy(NetConnection& c, NetworkId id) {
  const auto it = c._proxyIndex.find(id.Packed());
  if (it == c._proxyIndex.end()) return;
  const std::size_t index = it->second;
  c._proxyIndex.erase(it);
  if (index + 1 != c._proxies.size()) {
    c._proxies[index] = std::move(c._proxies.back());
    c._proxyIndex[c._proxies[index].entity->networkId().Packed()] = index;
  }
  c._proxies.pop_back();
  if (c._proxyCursor >= c._proxies.size()) c._proxyCursor = 0;
}

// Queues a control change for one client; the shared packet is free again on return because
// QueueReliable copies its bytes.
void NetSessionDetail::SendControl(Impl& impl, NetConnection& c, NetworkId id, bool gained) {
  Packet& m = impl.message;
  BeginMessage(m, ReliableKind::Control);
  m.WriteNetworkId(id);
  m.WriteBool(gained);
  QueueReliable(c, m);
}

// Flags one property for resending on each connection that has a proxy of the entity. Others need
// nothing, since a new proxy starts with all its bits set.
void NetSessionDetail::MarkDirty(NetSession& session, NetEntity& entity, int index) {
  const std::uint64_t key = entity.networkId().Packed();
  for (NetConnection* c : session._connectionList) {
    const auto it = c->_proxyIndex.find(key);
    if (it != c->_proxyIndex.end()) SetBit(c->_proxies[it->second].dirty, index);
  }
}

// Builds and attaches an entity on this peer (both roles).
NetEntity* NetSessionDetail::MakeEntity(NetSession& session, NetworkId id, int templateId,
                                        const TypeDescriptor& stateType, const Vector3& position,
                                        const Quaternion& rotation, const std::string& name,
                                        const NetSession::EntityBuilder* builder) {
  auto* state = dynamic_cast<NetState*>(stateType.Create());
  if (!state) return nullptr;
  Impl& impl = *session._impl;
  auto owned = std::unique_ptr<NetEntity>(new NetEntity(session, id, templateId, state));
  NetEntity& entity = *owned;
  entity._templateName = name;
  state->_entity = &entity;
  state->_smooth = !session.IsServer();
  // The pose is set before the builder and listeners run, so they find the entity where it was
  // created.
  if (const int transform = FirstTransform(stateType); transform >= 0) {
    state->slot(transform).v = position;
    state->slot(transform).q = rotation;
    state->Applied(transform, false);
  }
  // Moving the unique_ptr leaves the entity at the same address, so the reference stays valid.
  impl.entities[id.Packed()] = std::move(owned);
  session._entityList.push_back(&entity);
  // A builder passed in replaces the template's own even when it is an empty function; then
  // nothing is built.
  if (builder != nullptr) {
    if (*builder) (*builder)(entity);
  } else if (const auto b = impl.builders.find(templateId); b != impl.builders.end()) {
    b->second(entity);
  }
  // Set after the builder, so listeners it adds also get Attached.
  entity._attached = true;
  ForEachEntityListener(entity, [](EntityCallbacks& l) { l.Attached(); });
  ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnEntityAttached(entity); });
  return &entity;
}

// Both queues and the last executed command are cleared after release, so nothing is returned
// twice.
void NetSessionDetail::ReleaseCommands(NetSession& session, NetEntity& entity) {
  for (NetCommand* c : entity._unconfirmed) session.ReleaseCommand(c);
  for (NetCommand* c : entity._received) session.ReleaseCommand(c);
  entity._unconfirmed.clear();
  entity._received.clear();
  session.ReleaseCommand(entity._lastExecuted);
  entity._lastExecuted = nullptr;
}

// Detaches and frees an entity on this peer.
void NetSessionDetail::RemoveEntity(NetSession& session, NetEntity& entity, bool keepObject) {
  Impl& impl = *session._impl;
  if (entity._hasControl) {
    // Cleared before the callbacks, so a nested LoseControl returns early.
    entity._hasControl = false;
    ForEachEntityListener(entity, [](EntityCallbacks& l) { l.ControlLost(); });
    ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnControlOfEntityLost(entity); });
  }
  entity._attached = false;
  ForEachEntityListener(entity, [](EntityCallbacks& l) { l.Detached(); });
  ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnEntityDetached(entity); });
  // Listeners can outlive the entity, so their back pointers are cut. Entries may be null until
  // Simulate sweeps them.
  for (EntityCallbacks* l : entity._listeners)
    if (l) l->_entity = nullptr;
  entity._listeners.clear();
  if (keepObject) entity.SetGameObject(nullptr);
  if (impl.teardown && !keepObject) impl.teardown(entity);
  ReleaseCommands(session, entity);
  // The state goes back only after the callbacks and teardown, which may still read it.
  entity._state->meta().Return(entity._state);
  std::erase(session._entityList, &entity);
  // The map owns the entity, so this destroys it and must stay last.
  impl.entities.erase(entity.networkId().Packed());
}

// Only a real change reaches the listeners; a repeated grant is ignored.
void NetSessionDetail::GainControl(NetSession& session, NetEntity& entity) {
  if (entity._hasControl) return;
  entity._hasControl = true;
  ForEachEntityListener(entity, [](EntityCallbacks& l) { l.ControlGained(); });
  ForEachListener(*session._impl, [&](NetworkCallbacks& l) { l.OnControlOfEntityGained(entity); });
}

void NetSessionDetail::LoseControl(NetSession& session, NetEntity& entity) {
  if (!entity._hasControl) return;
  entity._hasControl = false;
  // Results still on their way for these commands find an empty queue and are ignored.
  for (NetCommand* c : entity._unconfirmed) session.ReleaseCommand(c);
  entity._unconfirmed.clear();
  ForEachEntityListener(entity, [](EntityCallbacks& l) { l.ControlLost(); });
  ForEachListener(*session._impl, [&](NetworkCallbacks& l) { l.OnControlOfEntityLost(entity); });
}

// Entries hold ids rather than pointers, so an entity listed twice is removed once, with the first
// entry's keepObject. The size is reread each round because removal callbacks may add entries.
void NetSessionDetail::RemoveDoomed(NetSession& session) {
  Impl& impl = *session._impl;
  for (std::size_t i = 0; i < impl.doomed.size(); ++i)
    if (NetEntity* entity = session.FindEntity(impl.doomed[i].id))
      RemoveEntity(session, *entity, impl.doomed[i].keepObject);
  impl.doomed.clear();
}

// Runs one tick: owner logic, controller logic and received commands for each entity in turn, then
// smoothing for entities owned elsewhere.
void NetSessionDetail::Simulate(NetSession& session) {
  const auto& list = session._entityList;
  for (std::size_t i = 0; i < list.size(); ++i) {
    NetEntity& entity = *list[i];
    if (entity.IsOwner()) ForEachEntityListener(entity, [](EntityCallbacks& l) { l.SimulateOwner(); });
    // A callback may have changed the list, so the entity is touched again only if it still sits
    // at this index.
    if (i < list.size() && list[i] == &entity && entity._hasControl)
      ForEachEntityListener(entity, [](EntityCallbacks& l) { l.SimulateController(); });
    if (i < list.size() && list[i] == &entity && entity.IsOwner()) RunReceivedCommands(session, entity);
  }
  // With a send interval of 3 each tick advances by a third, covering the gap between two packets;
  // the max avoids dividing by zero.
  const float fraction = 1.0f / static_cast<float>(std::max(1, session._config.sendInterval));
  for (NetEntity* entity : list) {
    if (entity->IsOwner()) continue;
    entity->state()->AdvanceSmoothing(fraction);
    if (!entity->_hasControl) entity->state()->PushBoundTransforms();
  }
  // Null entries are swept here, after the listener loops, since erasing inside one would shift
  // the entries under it.
  for (NetEntity* entity : list) std::erase(entity->_listeners, nullptr);
}

}  // namespace engine::net
