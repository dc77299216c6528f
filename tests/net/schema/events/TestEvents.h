/*
 * Builds each event from three cooperating parts: a listener interface with a pure OnEvent, an
 * event class with typed accessors over numbered properties, and a single Meta that describes
 * them. The event class hands its Meta to GlobalNetEvent or EntityNetEvent as a template argument,
 * which is how the static Create and Post find the sender rule and the instances. The numbers used
 * by the accessors have to match the order of the AddProperty calls in the Meta. A session must
 * have the Metas registered before it can carry these events.
 */
#pragma once
// Events declared the way the schema's event files declare theirs, with ids
// outside the schema's range: a server-only event with one property of each
// kind, a client-only event without properties, and an entity event.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/events/NetEventBase.h"

// Declared ahead because the listener takes the event by reference before the class is defined.
class TestServerEvent;
class ITestServerEventListener {
 public:
  virtual ~ITestServerEventListener() = default;
  virtual void OnEvent(TestServerEvent& evnt) = 0;
};
// The event names its Meta as a template argument, and the Meta in turn derives from a base that
// names the event, so one of them has to be declared first.
class TestServerEvent_Meta;

// clang-format off
#define TEST_SERVER_EVENT_PROPERTIES(P)                                                                      \
  P(Int, FireType, 0) P(Vector, ImpactDirection, 1) P(String, BodyPartName, 2) P(Bool, KnockBack, 3)        \
  P(NetworkId, OwnerID, 4) P(Token, VoxelPositionsToken, 5) P(Int, AttackID, 6) P(Float, Seconds, 7)
// clang-format on

class TestServerEvent : public GlobalNetEvent<TestServerEvent, TestServerEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  // The number in each list entry is the property's index, from FireType at 0 to Seconds at 7.
  // Moving an AddProperty call in the Meta without changing the list would make an accessor read
  // another property.
  NET_INLINE_ACCESSORS(TEST_SERVER_EVENT_PROPERTIES)
  void SetProperties(std::int32_t fireType, const engine::Vector3& impactDirection, const std::string& bodyPartName,
                     bool knockBack, engine::net::NetworkId ownerId, engine::net::TokenPtr token, std::int32_t attackId,
                     float seconds) {
    // Goes through the setters, so posted values are clamped just like values set one by one: a
    // FireType of 12 is stored as 10.
    SetFireType(fireType);
    SetImpactDirection(impactDirection);
    SetBodyPartName(bodyPartName);
    SetKnockBack(knockBack);
    SetOwnerID(ownerId);
    SetVoxelPositionsToken(std::move(token));
    SetAttackID(attackId);
    SetSeconds(seconds);
  }
};

class TestServerEvent_Meta : public engine::net::EventMeta<TestServerEvent, ITestServerEventListener> {
 public:
  static const TestServerEvent_Meta& Instance() {
    // Created on the first call and never deleted, so references to it stay valid until the
    // process ends, even while other statics are being destroyed.
    static const TestServerEvent_Meta* const instance = new TestServerEvent_Meta();
    return *instance;
  }

 private:
  // The id 250 appears both as the type id and as the first number of the key. The other two
  // events use 251 and 252 in the same way, which keeps their ids and keys distinct.
  TestServerEvent_Meta()
      : EventMeta(engine::net::TypeKind::Event, 250, NetKey(250, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                  "TestServerEvent") {
    using engine::net::PropertyDescriptor;
    // Create throws for this event when the active session is not the server.
    SetSenderRule(engine::net::SenderRule::ServerOnly);
    AddProperty(PropertyDescriptor::Int("FireType", 4, 0, 10));
    // The range from -20 to 20 in steps of 0.01 makes 4000 steps, which fit into 12 bits with
    // their 4096 values.
    AddProperty(PropertyDescriptor::QuantisedVector("ImpactDirection", 12, -20.0f, 20.0f));
    AddProperty(PropertyDescriptor::String("BodyPartName"));
    AddProperty(PropertyDescriptor::Bool("KnockBack"));
    AddProperty(PropertyDescriptor::Id("OwnerID"));
    AddProperty(PropertyDescriptor::Token("VoxelPositionsToken"));
    // Without bit count and limits the setter stores the number as given, unlike FireType with its
    // limits of 0 and 10.
    AddProperty(PropertyDescriptor::Int("AttackID"));
    AddProperty(PropertyDescriptor::Float("Seconds"));
  }
};

class TestClientEvent;
class ITestClientEventListener {
 public:
  virtual ~ITestClientEventListener() = default;
  virtual void OnEvent(TestClientEvent& evnt) = 0;
};
class TestClientEvent_Meta;

class TestClientEvent : public GlobalNetEvent<TestClientEvent, TestClientEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
};

class TestClientEvent_Meta : public engine::net::EventMeta<TestClientEvent, ITestClientEventListener> {
 public:
  static const TestClientEvent_Meta& Instance() {
    static const TestClientEvent_Meta* const instance = new TestClientEvent_Meta();
    return *instance;
  }

 private:
  TestClientEvent_Meta()
      : EventMeta(engine::net::TypeKind::Event, 251, NetKey(251, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                  "TestClientEvent") {
    // With this rule the local server of a single-player session is refused as well. No
    // AddProperty follows, so ToString has just the name to print.
    SetSenderRule(engine::net::SenderRule::ClientOnly);
  }
};

class TestEntityEvent;
class ITestEntityEventListener {
 public:
  virtual ~ITestEntityEventListener() = default;
  virtual void OnEvent(TestEntityEvent& evnt) = 0;
};
class TestEntityEvent_Meta;

class TestEntityEvent : public EntityNetEvent<TestEntityEvent, TestEntityEvent_Meta> {
 public:
  using EntityNetEvent::EntityNetEvent;
  // Written by hand instead of through the accessor macro. Index 0 is the one property the Meta
  // below adds.
  bool IsShieldBash() const { return GetBool(0); }
  void SetIsShieldBash(bool value) { SetBool(0, value); }
  void SetProperties(bool isShieldBash) { SetIsShieldBash(isShieldBash); }
};

class TestEntityEvent_Meta : public engine::net::EventMeta<TestEntityEvent, ITestEntityEventListener> {
 public:
  static const TestEntityEvent_Meta& Instance() {
    static const TestEntityEvent_Meta* const instance = new TestEntityEvent_Meta();
    return *instance;
  }

 private:
  TestEntityEvent_Meta()
      : EventMeta(engine::net::TypeKind::Event, 252, NetKey(252, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                  "TestEntityEvent") {
    SetSenderRule(engine::net::SenderRule::EntityOwner);
    // Goes together with the EntityNetEvent base of the class: the event is raised on an entity,
    // and the rule above ties the right to send it to that entity's owner.
    SetEntityEvent(true);
    AddProperty(engine::net::PropertyDescriptor::Bool("IsShieldBash"));
  }
};
