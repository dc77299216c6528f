/*
 * Creates events through the session, checks who may raise them and queues them for sending. Both
 * Create overloads test the rules before asking the session for an event, so a refused call takes
 * none, and then stamp it with its session and targets for the caller to fill and Send. Target and
 * origin are stored as ids and resolved through the session on each query, so the event holds no
 * pointer to a connection or entity.
 */
#include "engine/net/NetEvent.h"

#include "engine/net/NetSession.h"

namespace engine::net {

NetConnection* NetEvent::targetConnection() const {
  return _session && _targetConnection ? _session->FindConnection(_targetConnection) : nullptr;
}

NetEntity* NetEvent::targetEntity() const { return _session ? _session->FindEntity(_entity) : nullptr; }

NetConnection* NetEvent::raisedBy() const {
  return _session && _raisedBy ? _session->FindConnection(_raisedBy) : nullptr;
}

void NetEvent::Send() {
  if (_session) _session->QueueEvent(*this);
}

std::string NetEvent::ToString() const {
  std::string text = "[" + meta().name();
  for (int i = 0; i < propertyCount(); ++i) {
    text += ' ';
    text += meta().property(i).name;
    text += '=';
    text += ValueText(i);
  }
  text += ']';
  return text;
}

// Restores the defaults so a reused event carries no earlier targets; a zero _raisedBy also makes
// FromSelf true again.
void NetEvent::ClearValues() {
  NetObject::ClearValues();
  _globalTargets = GlobalTargets::Everyone;
  _entityTargets = EntityTargets::Everyone;
  _delivery = Delivery::ReliableOrdered;
  _targetConnection = 0;
  _raisedBy = 0;
  _entity = NetworkId{};
}

NetEvent* NetEvent::Create(const TypeDescriptor& meta, GlobalTargets targets, NetConnection* connection,
                           Delivery delivery) {
  NetSession* session = NetSession::Active();
  const bool running = session && session->IsRunning();
  // The sender rules come before the running test: without a running session a ServerOnly or
  // ClientOnly type throws, while a type with neither rule returns null.
  if (meta.senderRule() == SenderRule::ServerOnly && !(running && session->IsServer()))
    throw NetException("You are not the server, you can not raise this event");
  if (meta.senderRule() == SenderRule::ClientOnly && !(running && session->IsClient()))
    throw NetException("You are not a client, you can not raise this event");
  if (!running) return nullptr;
  auto* event = dynamic_cast<NetEvent*>(session->CreateByKey(meta.typeKey()));
  if (!event) return nullptr;
  // The key may lead to a different descriptor than the caller's. Such an event goes back to the
  // session, since its properties need not match what the caller will fill in.
  if (&event->meta() != &meta) {
    session->ReleaseEvent(*event);
    return nullptr;
  }
  event->_session = session;
  // A given connection overrides targets: Everyone together with a connection still becomes
  // OneConnection.
  event->_globalTargets = connection ? GlobalTargets::OneConnection : targets;
  event->_targetConnection = connection ? connection->connectionId() : 0;
  event->_delivery = delivery;
  return event;
}

NetEvent* NetEvent::Create(const TypeDescriptor& meta, NetEntity* entity, EntityTargets targets, Delivery delivery) {
  if (!entity) throw NetArgumentNullException("entity");
  if (!entity->IsAttached()) throw NetException("You can not raise events on entities which are not attached");
  // IsOwner holds only where the session is the server, so on a pure client this throws.
  if (!entity->IsOwner())
    throw NetException("You are not the owner of " + entity->ToString() + ", you can not raise this event");
  NetSession& session = entity->session();
  auto* event = dynamic_cast<NetEvent*>(session.CreateByKey(meta.typeKey()));
  if (!event) return nullptr;
  if (&event->meta() != &meta) {
    session.ReleaseEvent(*event);
    return nullptr;
  }
  event->_session = &session;
  event->_entityTargets = targets;
  event->_entity = entity->networkId();
  event->_delivery = delivery;
  return event;
}

}  // namespace engine::net
