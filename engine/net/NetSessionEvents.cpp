// Events: where they go, how they are encoded, delivered and read.

#include "engine/net/NetSessionInternal.h"
#include "engine/net/ReceivedEventGate.h"

namespace engine::net {

// Carries events between this peer's listeners and its connections. ProcessEvents takes each event
// raised here through RouteOf, Send and DeliverLocally; ReadEvent rebuilds one from a packet,
// checks it, and takes it through RouteOfReceived and the same two steps. Both release the event
// once delivery is over. EncodeEvent writes type id, targets, entity id (entity events only) and
// then the properties, and ReadEvent must read them in that order.
void NetSessionDetail::EncodeEvent(Packet& m, const NetEvent& event) {
  const bool entityEvent = event.meta().isEntityEvent();
  BeginMessage(m, entityEvent ? ReliableKind::EntityEvent : ReliableKind::GlobalEvent);
  m.WriteUInt(static_cast<std::uint32_t>(event.meta().typeId()), wire::kTypeIdBits);
  m.WriteUInt(static_cast<std::uint32_t>(entityEvent ? static_cast<int>(event._entityTargets)
                                                     : static_cast<int>(event._globalTargets)),
              wire::kTargetBits);
  if (entityEvent) m.WriteNetworkId(event._entity);
  event.WriteAll(m);
}

namespace {
// One gate serves every session in the process. As a function-local static it is built on first
// use, so it can be set during static initialisation.
ReceivedEventGate& gateSlot() {
  static ReceivedEventGate gate;
  return gate;
}
}  // namespace

// An empty gate turns the check off, since ReadEvent tests it before calling it.
void SetReceivedEventGate(ReceivedEventGate gate) { gateSlot() = std::move(gate); }
const ReceivedEventGate& GetReceivedEventGate() { return gateSlot(); }

void NetSessionDetail::DeliverLocally(NetSession& session, NetEvent& event) {
  Impl& impl = *session._impl;
  const TypeDescriptor& meta = event.meta();
  if (meta.isEntityEvent()) {
    NetEntity* entity = session.FindEntity(event._entity);
    // The entity may be gone by delivery time; its event then reaches no listener.
    if (!entity) return;
    ForEachEntityListener(*entity, [&](EntityCallbacks& l) { meta.Dispatch(event, l); });
  } else {
    ForEachListener(impl, [&](NetworkCallbacks& l) { meta.Dispatch(event, l); });
  }
}

void NetSessionDetail::Send(NetSession& session, const NetEvent& event, const Route& route) {
  // Local-only routes stop here, before the cost of encoding.
  if (!route.allConnections && route.only == 0) return;
  Impl& impl = *session._impl;
  // Encoded once into the shared scratch packet; every chosen connection is queued the same bytes.
  EncodeEvent(impl.message, event);
  if (!impl.message.ok()) {
    Debug::LogError("event {} could not be encoded and was not sent", event.meta().name());
    return;
  }
  for (NetConnection* c : session._connectionList) {
    // Closing connections stay in the list until Reap takes them out.
    if (c->_closing) continue;
    // A nonzero `only` overrides `except`. With connections 1, 2 and 3, only = 2 picks 2, while
    // only = 0 and except = 2 picks 1 and 3.
    if (route.only ? c->connectionId() != route.only : c->connectionId() == route.except) continue;
    // A connection without a proxy for the entity is not sent its events.
    if (event.meta().isEntityEvent() && !c->_proxyIndex.count(event._entity.Packed())) continue;
    if (event.isReliable())
      QueueReliable(*c, impl.message);
    else
      QueueUnreliable(session, *c, impl.message);
  }
}

// Where an event raised on this peer goes.
Route NetSessionDetail::RouteOf(NetSession& session, const NetEvent& event) {
  // An empty route means nowhere, which is also the result for an entity that no longer exists.
  Route r;
  // Stays 0 without a server connection, so an OnlyServer event raised then is not sent.
  const std::uint32_t serverLink = session.server() ? session.server()->connectionId() : 0;
  if (event.meta().isEntityEvent()) {
    const NetEntity* entity = session.FindEntity(event._entity);
    if (!entity) return r;
    const bool serverControls = entity->_controlledByServer;
    const std::uint32_t controller = entity->_controller;
    switch (event._entityTargets) {
      case EntityTargets::Everyone:
        r.local = true;
        r.allConnections = true;
        break;
      case EntityTargets::EveryoneExceptOwner: r.allConnections = true; break;
      // With connections 1, 2 and 3 and controller 2, the event reaches this peer, 1 and 3. If the
      // server is the controller, this peer is left out instead.
      case EntityTargets::EveryoneExceptController:
        r.local = !serverControls;
        r.allConnections = true;
        r.except = controller;
        break;
      case EntityTargets::EveryoneExceptOwnerAndController:
        r.allConnections = true;
        r.except = controller;
        break;
      case EntityTargets::OnlyController:
        r.local = serverControls;
        r.only = controller;
        break;
      case EntityTargets::OnlyOwner: r.local = true; break;
      case EntityTargets::OnlyOwnerAndController:
        r.local = true;
        r.only = controller;
        break;
      case EntityTargets::OnlySelf: r.local = true; break;
    }
    return r;
  }
  const bool server = session.IsServer();
  switch (event._globalTargets) {
    // On a client, all connections means the link to the server, which passes the event on in
    // RouteOfReceived.
    case GlobalTargets::Everyone:
      r.local = true;
      r.allConnections = true;
      break;
    case GlobalTargets::Others: r.allConnections = true; break;
    case GlobalTargets::OnlyServer:
      r.local = server;
      r.only = server ? 0 : serverLink;
      break;
    case GlobalTargets::AllClients:
      r.local = !server;
      r.allConnections = true;
      break;
    case GlobalTargets::OnlySelf: r.local = true; break;
    case GlobalTargets::OneConnection: r.only = event._targetConnection; break;
  }
  return r;
}

// Where an event that arrived from `from` goes on this peer: a server passes
// events of clients on to the other peers they name.
Route NetSessionDetail::RouteOfReceived(NetSession& session, const NetEvent& event, std::uint32_t from) {
  Route r;
  // Clients never forward, so a received event ends its way here.
  if (!session.IsServer() || event.meta().isEntityEvent()) {
    r.local = true;
    return r;
  }
  switch (event._globalTargets) {
    case GlobalTargets::Everyone:
    case GlobalTargets::Others:
      r.local = true;
      r.allConnections = true;
      // The sender is left out: for Everyone it has already delivered the event to itself.
      r.except = from;
      break;
    case GlobalTargets::AllClients:
      // Clients drop client-only events in ReadEvent, so relaying them would be wasted. The server
      // is no client, hence no local delivery.
      r.allConnections = event.meta().senderRule() != SenderRule::ClientOnly;
      r.except = from;
      break;
    case GlobalTargets::OnlyServer:
    case GlobalTargets::OneConnection: r.local = true; break;
    case GlobalTargets::OnlySelf: break;
  }
  return r;
}

void NetSessionDetail::ProcessEvents(NetSession& session) {
  Impl& impl = *session._impl;
  // Events added to impl.events while listeners run wait for the next call and leave this loop's
  // iteration intact.
  std::swap(impl.events, impl.delivering);
  for (NetEvent* event : impl.delivering) {
    const Route route = RouteOf(session, *event);
    // Sent before local delivery, so changes a listener makes to the event cannot reach the wire.
    Send(session, *event, route);
    if (route.local) DeliverLocally(session, *event);
    session.ReleaseEvent(*event);
  }
  impl.delivering.clear();
}

// Reads an event message body (after its kind). False when malformed.
bool NetSessionDetail::ReadEvent(NetSession& session, NetConnection& from, Packet& p, bool entityEvent, bool reliable) {
  const int typeId = static_cast<int>(p.ReadUInt(wire::kTypeIdBits));
  const int targets = static_cast<int>(p.ReadUInt(wire::kTargetBits));
  const NetworkId entityId = entityEvent ? p.ReadNetworkId() : NetworkId{};
  if (!p.ok()) return false;
  const TypeDescriptor* meta = session._registry.FindById(typeId);
  // The type id comes from the wire: it must name an event, and one of the sort the message kind
  // announced, or the targets would be read as the wrong enum.
  if (!meta || meta->kind() != TypeKind::Event || meta->isEntityEvent() != entityEvent) return false;
  auto* event = dynamic_cast<NetEvent*>(meta->Create());
  if (!event) return false;
  // From here on, each way out has to release the created event.
  if (!event->ReadAll(p)) {
    session.ReleaseEvent(*event);
    return false;
  }
  event->_session = &session;
  // Taken from the connection, not the message. For a relayed event a client therefore sees the
  // server's connection id.
  event->_raisedBy = from.connectionId();
  event->_delivery = reliable ? Delivery::ReliableOrdered : Delivery::Unreliable;
  event->_entity = entityId;
  if (entityEvent) {
    // Checked before the cast; this relies on OnlySelf being the last EntityTargets value, as
    // OneConnection must be for GlobalTargets below.
    if (targets > static_cast<int>(EntityTargets::OnlySelf)) {
      session.ReleaseEvent(*event);
      return false;
    }
    event->_entityTargets = static_cast<EntityTargets>(targets);
  } else {
    if (targets > static_cast<int>(GlobalTargets::OneConnection)) {
      session.ReleaseEvent(*event);
      return false;
    }
    event->_globalTargets = static_cast<GlobalTargets>(targets);
  }
  // An event the gate turns down was still well formed, so the result is true, as it is for the
  // sender checks below.
  if (const ReceivedEventGate& gate = GetReceivedEventGate(); gate && !gate(from, *event)) {
    session.ReleaseEvent(*event);
    return true;
  }
  // Sender checks: only the server raises server-only and entity events,
  // only clients raise client-only events.
  const SenderRule rule = entityEvent ? SenderRule::EntityOwner : meta->senderRule();
  const bool fromServer = session.IsClient();
  if ((rule == SenderRule::ServerOnly || rule == SenderRule::EntityOwner) && !fromServer) {
    Debug::LogWarning("dropped {} from connection {}: only the server may raise it", meta->name(), from.connectionId());
  } else if (rule == SenderRule::ClientOnly && session.IsClient()) {
    Debug::LogWarning("dropped {} on a client: only clients may raise it", meta->name());
  } else {
    const Route route = RouteOfReceived(session, *event, from.connectionId());
    Send(session, *event, route);
    if (route.local) DeliverLocally(session, *event);
  }
  session.ReleaseEvent(*event);
  return true;
}

}  // namespace engine::net
