#pragma once
// The creation and posting operations every generated event shares, over the
// package's event base. An event class derives from GlobalNetEvent<Self,
// Meta> or EntityNetEvent<Self, Meta>, gets its accessors from its property
// table and defines SetProperties(...) taking one value per property in wire
// order; Post stores them through the setters (so clamps apply) and sends.
//
//   ClientEmoteEvent* e = ClientEmoteEvent::Create(GlobalTargets::OnlyServer);
//   ClientEmoteEvent::Post(GlobalTargets::OnlyServer, Delivery::ReliableOrdered, 3);
//
// Creation applies the type's sender rule and throws NetException with the
// rule's message; it gives null when the network does not know the type.

#include <type_traits>
#include <utility>

#include "engine/net/NetEntity.h"
#include "engine/net/NetEvent.h"
#include "engine/net/NetListener.h"

namespace NetEventPosting {
// Stores the values through the event's setters and sends it; false for no event.
template <class TEvent, class... Values>
bool Send(TEvent* event, Values&&... values) {
  if (!event) return false;
  event->SetProperties(std::forward<Values>(values)...);
  event->engine::net::NetEvent::Send();
  return true;
}
}  // namespace NetEventPosting

template <class TEvent, class TMeta>
class GlobalNetEvent : public engine::net::NetEvent {
 public:
  using GlobalTargets = engine::net::GlobalTargets;
  using Delivery = engine::net::Delivery;
  using NetConnection = engine::net::NetConnection;

  explicit GlobalNetEvent(const engine::net::TypeDescriptor& meta) : NetEvent(meta) {}

  // Everyone (this peer included), reliable and in order, unless given.
  static TEvent* Create() { return Make(GlobalTargets::Everyone, nullptr, Delivery::ReliableOrdered); }
  static TEvent* Create(Delivery delivery) { return Make(GlobalTargets::Everyone, nullptr, delivery); }
  static TEvent* Create(GlobalTargets targets) { return Make(targets, nullptr, Delivery::ReliableOrdered); }
  static TEvent* Create(GlobalTargets targets, Delivery delivery) { return Make(targets, nullptr, delivery); }
  // One connection only.
  static TEvent* Create(NetConnection* connection) {
    return Make(GlobalTargets::OneConnection, connection, Delivery::ReliableOrdered);
  }
  static TEvent* Create(NetConnection* connection, Delivery delivery) {
    return Make(GlobalTargets::OneConnection, connection, delivery);
  }

  // Post([targets | connection], [delivery], properties...): true when an
  // event was created and sent.
  template <class... Args>
  static bool Post(Args&&... args) {
    return PostWith(GlobalTargets::Everyone, nullptr, Delivery::ReliableOrdered, std::forward<Args>(args)...);
  }

  // Events without properties take no values.
  void SetProperties() {}

 private:
  static TEvent* Make(GlobalTargets targets, NetConnection* connection, Delivery delivery) {
    return static_cast<TEvent*>(engine::net::NetEvent::Create(TMeta::Instance(), targets, connection, delivery));
  }

  template <class First, class... Rest>
  static bool PostWith(GlobalTargets targets, NetConnection* connection, Delivery delivery, First&& first,
                       Rest&&... rest) {
    using F = std::decay_t<First>;
    if constexpr (std::is_same_v<F, GlobalTargets>)
      return PostWith(first, connection, delivery, std::forward<Rest>(rest)...);
    else if constexpr (std::is_convertible_v<F, NetConnection*> && !std::is_same_v<F, std::nullptr_t>)
      return PostWith(GlobalTargets::OneConnection, first, delivery, std::forward<Rest>(rest)...);
    else if constexpr (std::is_same_v<F, Delivery>)
      return PostWith(targets, connection, first, std::forward<Rest>(rest)...);
    else
      return NetEventPosting::Send(Make(targets, connection, delivery), std::forward<First>(first),
                                   std::forward<Rest>(rest)...);
  }
  static bool PostWith(GlobalTargets targets, NetConnection* connection, Delivery delivery) {
    return NetEventPosting::Send(Make(targets, connection, delivery));
  }
};

template <class TEvent, class TMeta>
class EntityNetEvent : public engine::net::NetEvent {
 public:
  using EntityTargets = engine::net::EntityTargets;
  using NetEntity = engine::net::NetEntity;

  explicit EntityNetEvent(const engine::net::TypeDescriptor& meta) : NetEvent(meta) {}

  // Everyone, unreliable, unless other targets are given. The entity must be
  // present, attached and owned by this peer.
  static TEvent* Create(NetEntity* entity) { return Make(entity, EntityTargets::Everyone); }
  static TEvent* Create(NetEntity* entity, EntityTargets targets) { return Make(entity, targets); }
  // The entity behind one of its listeners (a robot's behaviour).
  static TEvent* Create(const engine::net::EntityCallbacks* owner) {
    return Make(EntityOf(owner), EntityTargets::Everyone);
  }
  static TEvent* Create(const engine::net::EntityCallbacks* owner, EntityTargets targets) {
    return Make(EntityOf(owner), targets);
  }

  // Post(entity, [targets], properties...).
  template <class Entity, class... Args>
  static bool Post(Entity&& entity, Args&&... args) {
    return PostWith(ToEntity(entity), EntityTargets::Everyone, std::forward<Args>(args)...);
  }

  void SetProperties() {}

 private:
  static NetEntity* EntityOf(const engine::net::EntityCallbacks* owner) { return owner ? owner->entity() : nullptr; }
  static NetEntity* ToEntity(NetEntity* entity) { return entity; }
  static NetEntity* ToEntity(const engine::net::EntityCallbacks* owner) { return EntityOf(owner); }
  static TEvent* Make(NetEntity* entity, EntityTargets targets) {
    return static_cast<TEvent*>(engine::net::NetEvent::Create(TMeta::Instance(), entity, targets));
  }

  template <class First, class... Rest>
  static bool PostWith(NetEntity* entity, EntityTargets targets, First&& first, Rest&&... rest) {
    if constexpr (std::is_same_v<std::decay_t<First>, EntityTargets>)
      return PostWith(entity, first, std::forward<Rest>(rest)...);
    else
      return NetEventPosting::Send(Make(entity, targets), std::forward<First>(first), std::forward<Rest>(rest)...);
  }
  static bool PostWith(NetEntity* entity, EntityTargets targets) {
    return NetEventPosting::Send(Make(entity, targets));
  }
};
