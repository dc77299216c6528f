/*
 * Supplies the descriptors, event classes and tokens that the net tests share. Each Meta function
 * builds its descriptor on the first call and returns the same object afterwards, so tests can
 * compare addresses. A property's wire index follows from the order in which it is added, and the
 * enum and accessors repeat those positions as plain numbers, so both sides have to change
 * together. RegisterSchema hands all of it to a session, ending with the template that refers to
 * the state by its key.
 */
#pragma once
// A small schema for the package's tests, declared the way generated types
// are: a state, a command with its three data types, global and entity events
// with listener interfaces, and two token classes.

#include <string>
#include <vector>

#include "engine/net/NetCommand.h"
#include "engine/net/NetEvent.h"
#include "engine/net/NetListener.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetState.h"
#include "engine/net/ProtocolToken.h"
#include "engine/net/TypeDescriptor.h"

namespace engine::net::testing {

// Fills the key with rising bytes that wrap at 256: Key(3) starts 93, 94, 95. Since 31 is odd,
// different seeds give different first bytes, so no two seeds share a key.
inline TypeKey Key(std::uint8_t seed) {
  TypeKey key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(seed * 31 + i);
  return key;
}

// ---- tokens

struct NameToken : IProtocolToken {
  std::string name;
  NameToken() = default;
  explicit NameToken(std::string n) : name(std::move(n)) {}
  void Write(Packet& p) const override { p.WriteString(name); }
  void Read(Packet& p) override { name = p.ReadString(); }
};

struct IntListToken : IProtocolToken {
  std::vector<int> values;
  void Write(Packet& p) const override {
    // The count goes first because Read has no other way to know where the list ends.
    p.WriteInt(static_cast<int>(values.size()));
    for (int v : values) p.WriteInt(v);
  }
  void Read(Packet& p) override {
    // Reading replaces the contents, so a token that already held values does not keep them in
    // front of the new ones.
    values.clear();
    // The count comes from the wire, so it is bounded before the loop trusts it: at four bytes an
    // int, a token of MaxTokenBytes cannot hold more than a quarter as many values.
    const int count = p.ReadCount(32, MaxTokenBytes() / 4);
    for (int i = 0; i < count; ++i) values.push_back(p.ReadInt());
  }
};

// The order fixes the class ids, NameToken 1 and IntListToken 2, as long as nothing was registered
// before. Registering again keeps the ids, so every test may call this.
inline void RegisterTokens() {
  ProtocolTokenRegistry::Register<NameToken>();
  ProtocolTokenRegistry::Register<IntListToken>();
}

// ---- state: wire indexes as the enum says
struct RobotState : NetState {
  // Slots is the first of three consecutive indexes, 7 to 9, so the state has ten properties for
  // eight names. A new entry after Slots would have to start at 10.
  enum : int { Transform, Health, Speed, Aim, Name, Target, Badge, Slots };
  using NetState::NetState;
};

// The Add calls have to stay in the order of the RobotState enum, because the enum values are used
// as property indexes.
inline const TypeDescriptor& RobotStateMeta() {
  // The static pointer is set once, even with several threads, and the descriptor is not destroyed
  // at exit, so references to it stay valid during static destruction.
  static const auto* meta = [] {
    auto* m = new TypeMeta<RobotState>(TypeKind::State, 62, Key(62), "RobotState");
    m->AddProperty(PropertyDescriptor::Transform("Transform", true, true));
    m->AddProperty(PropertyDescriptor::Int("Health", 7, 0, 100));
    m->AddProperty(PropertyDescriptor::Float("Speed"));
    m->AddProperty(PropertyDescriptor::Float("Aim").Angle().Interpolated(10.0f));
    m->AddProperty(PropertyDescriptor::String("Name", StringEncoding::UTF8));
    m->AddProperty(PropertyDescriptor::Id("Target"));
    m->AddProperty(PropertyDescriptor::Token("Badge"));
    // Adds one property per element, all named "Slots[]", at indexes 7, 8 and 9.
    m->AddArray(PropertyDescriptor::Int("Slots"), 3);
    return m;
  }();
  return *meta;
}

// ---- command
inline const TypeDescriptor& MoveInputMeta() {
  static const auto* meta = [] {
    auto* m = new TypeMeta<NetObject>(TypeKind::CommandData, 86, Key(86), "MoveInput");
    m->AddProperty(PropertyDescriptor::Float("Dx"));
    m->AddProperty(PropertyDescriptor::Bool("Jump"));
    return m;
  }();
  return *meta;
}

inline const TypeDescriptor& MoveResultMeta() {
  static const auto* meta = [] {
    auto* m = new TypeMeta<NetObject>(TypeKind::CommandData, 87, Key(87), "MoveResult");
    m->AddProperty(PropertyDescriptor::Vector("Position"));
    return m;
  }();
  return *meta;
}

// The command's data objects are numbered in the order added, after the command itself as object
// 0. MoveInput is object 1 with properties 0 and 1; MoveResult is added twice and becomes objects
// 2 and 3 with properties 2 and 3.
inline const TypeDescriptor& MoveCommandMeta() {
  static const auto* meta = [] {
    auto* m = new TypeMeta<NetCommand>(TypeKind::Command, 1, Key(1), "MoveCommand");
    m->AddCommandData(MoveInputMeta());
    m->AddCommandData(MoveResultMeta());
    m->AddCommandData(MoveResultMeta());
    return m;
  }();
  return *meta;
}

// ---- events
struct PingEvent;
// Each event class has an interface of its own, so that Dispatch can tell by type whether a
// listener hears the event.
struct IPingEventListener {
  virtual ~IPingEventListener() = default;
  virtual void OnEvent(PingEvent& event) = 0;
};
// The accessors use indexes 0 and 1, the places of Value and Text in PingEventMeta. The four
// properties after them have no accessor here.
struct PingEvent : NetEvent {
  using NetEvent::NetEvent;
  int Value() const { return GetInt(0); }
  void SetValue(int v) { SetInt(0, v); }
  const std::string& Text() const { return GetString(1); }
  void SetText(const std::string& t) { SetString(1, t); }
};

struct ServerNewsEvent;
struct IServerNewsEventListener {
  virtual ~IServerNewsEventListener() = default;
  virtual void OnEvent(ServerNewsEvent& event) = 0;
};
struct ServerNewsEvent : NetEvent {
  using NetEvent::NetEvent;
};

struct ClientReportEvent;
struct IClientReportEventListener {
  virtual ~IClientReportEventListener() = default;
  virtual void OnEvent(ClientReportEvent& event) = 0;
};
struct ClientReportEvent : NetEvent {
  using NetEvent::NetEvent;
};

struct KickEvent;
struct IKickEventListener {
  virtual ~IKickEventListener() = default;
  virtual void OnEvent(KickEvent& event) = 0;
};
struct KickEvent : NetEvent {
  using NetEvent::NetEvent;
};

inline const TypeDescriptor& PingEventMeta() {
  static const auto* meta = [] {
    auto* m = new EventMeta<PingEvent, IPingEventListener>(TypeKind::Event, 3, Key(3), "PingEvent");
    m->AddProperty(PropertyDescriptor::Int("Value"));
    m->AddProperty(PropertyDescriptor::String("Text"));
    m->AddProperty(PropertyDescriptor::Int("Level", 4, 0, 10));
    m->AddProperty(PropertyDescriptor::QuantisedVector("Direction", 12, -20.0f, 20.0f));
    m->AddProperty(PropertyDescriptor::Token("Extra"));
    m->AddProperty(PropertyDescriptor::Id("Who"));
    return m;
  }();
  return *meta;
}

inline const TypeDescriptor& ServerNewsEventMeta() {
  static const auto* meta = [] {
    auto* m = new EventMeta<ServerNewsEvent, IServerNewsEventListener>(TypeKind::Event, 4, Key(4), "ServerNewsEvent");
    // The sender rule belongs to the descriptor, not to the event class, so it has to be set
    // before the type is registered and used.
    m->SetSenderRule(SenderRule::ServerOnly);
    return m;
  }();
  return *meta;
}

inline const TypeDescriptor& ClientReportEventMeta() {
  static const auto* meta = [] {
    auto* m =
        new EventMeta<ClientReportEvent, IClientReportEventListener>(TypeKind::Event, 5, Key(5), "ClientReportEvent");
    m->SetSenderRule(SenderRule::ClientOnly);
    m->AddProperty(PropertyDescriptor::Int("Code"));
    return m;
  }();
  return *meta;
}

inline const TypeDescriptor& KickEventMeta() {
  static const auto* meta = [] {
    auto* m = new EventMeta<KickEvent, IKickEventListener>(TypeKind::Event, 6, Key(6), "KickEvent");
    m->SetSenderRule(SenderRule::EntityOwner);
    // The sender rule names the owner of an entity, so the event has to be tied to one.
    m->SetEntityEvent(true);
    m->AddProperty(PropertyDescriptor::Float("Force"));
    return m;
  }();
  return *meta;
}

constexpr int kRobotTemplate = 7;

// Registers the schema with a session (the environment setup of tests).
inline void RegisterSchema(NetSession& session) {
  // Tokens go into a static registry rather than into the session, so a second session in the same
  // process finds the ids unchanged.
  RegisterTokens();
  // MoveInput and MoveResult are not registered on their own; they are reached through the command
  // that holds them.
  session.RegisterType(MoveCommandMeta());
  session.RegisterType(PingEventMeta());
  session.RegisterType(ServerNewsEventMeta());
  session.RegisterType(ClientReportEventMeta());
  session.RegisterType(KickEventMeta());
  session.RegisterType(RobotStateMeta());
  session.RegisterTemplate(kRobotTemplate, RobotStateMeta().typeKey(), "Robot");
}

}  // namespace engine::net::testing
