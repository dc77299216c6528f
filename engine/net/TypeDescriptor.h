#pragma once
// The descriptor of one network type: type id, 16-byte type key, kind, the
// property descriptors in wire order, the packet limits of states, the sender
// rule of events, the data descriptors of commands, and the instance pool.
// Descriptors are registered with a session's TypeRegistry at network start and
// live for the whole run. See engine/net/README.md for how each kind of type is
// declared and registered.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/net/PropertyDescriptor.h"

namespace engine::net {

class NetObject;
class NetEvent;
class NetListener;

enum class TypeKind : std::uint8_t { Command, Event, State, Object, CommandData };

// Who may raise an event: anyone, only the server, only clients; entity events
// follow the entity rule (attached entity, raised by its owner).
enum class SenderRule : std::uint8_t { None, ServerOnly, ClientOnly, EntityOwner };

using TypeKey = std::array<std::uint8_t, 16>;

class TypeDescriptor {
 public:
  // Packet limits of entity states (the same for every state).
  static constexpr int kMaxBitsPerEntity = 512;
  static constexpr int kMaxPropertiesPerEntity = 16;
  static constexpr int kPropertyCountBits = 5;

  TypeDescriptor(TypeKind kind, int typeId, const TypeKey& key, std::string name);
  virtual ~TypeDescriptor();
  TypeDescriptor(const TypeDescriptor&) = delete;
  TypeDescriptor& operator=(const TypeDescriptor&) = delete;

  // ---- building the table, in wire order
  PropertyDescriptor& AddProperty(PropertyDescriptor property);
  // length elements of the given kind, all named "<name>[]", element indexes 0..length-1.
  void AddArray(const PropertyDescriptor& element, int length);
  // A command's data: input (object 1), result (2), local result (3), in that order.
  void AddCommandData(const TypeDescriptor& data);
  void SetSenderRule(SenderRule rule) { _senderRule = rule; }
  void SetEntityEvent(bool entityEvent) { _entityEvent = entityEvent; }

  // ---- reading the table
  TypeKind kind() const { return _kind; }
  int typeId() const { return _typeId; }
  const TypeKey& typeKey() const { return _key; }
  const std::string& name() const { return _name; }
  int propertyCount() const { return static_cast<int>(_properties.size()); }
  const PropertyDescriptor& property(int index) const { return _properties[static_cast<std::size_t>(index)]; }
  std::span<const PropertyDescriptor> properties() const { return _properties; }
  // The wire index of the first property with the name, or -1.
  int FindProperty(std::string_view name) const;
  // Sub-objects: 1 for the type itself plus 1 per array (commands: 1 + 3 data objects).
  int objectCount() const { return _objectCount; }
  // Bits of a property index in state updates: the bit length of the property count.
  int propertyIndexBits() const { return BitsForCount(propertyCount()); }
  SenderRule senderRule() const { return _senderRule; }
  bool isEntityEvent() const { return _entityEvent; }
  // Ints narrower than 32 bits travel narrowed in states and command data;
  // events always carry ints whole.
  bool narrowsInts() const { return _kind != TypeKind::Event; }
  // Command data descriptors: 0 input, 1 result, 2 local result (null elsewhere).
  const TypeDescriptor* commandData(int which) const {
    return which >= 0 && which < static_cast<int>(_commandData.size()) ? _commandData[static_cast<std::size_t>(which)]
                                                                       : nullptr;
  }

  // ---- factory and pool
  // A cleared instance from the pool (a new one when the pool is empty).
  NetObject* Create() const;
  // Takes back an instance of this very type; anything else is ignored.
  void Return(NetObject* instance) const;
  int pooledCount() const { return static_cast<int>(_free.size()); }
  int liveCount() const { return _live; }

  // Events: hands the event to a listener object when it implements the
  // event's listener interface (generated metas override this).
  virtual void Dispatch(NetEvent& event, NetListener& listener) const;

 protected:
  // Makes one new instance of the type (the generated class, or a generic one).
  virtual std::unique_ptr<NetObject> NewInstance() const = 0;

 private:
  friend class NetCommand;
  TypeKind _kind;
  int _typeId;
  TypeKey _key;
  std::string _name;
  std::vector<PropertyDescriptor> _properties;
  std::vector<const TypeDescriptor*> _commandData;
  int _objectCount = 1;
  SenderRule _senderRule = SenderRule::None;
  bool _entityEvent = false;
  mutable std::vector<std::unique_ptr<NetObject>> _free;
  mutable int _live = 0;
};

// A descriptor whose instances are of class T (constructed from the descriptor).
template <class T>
class TypeMeta : public TypeDescriptor {
 public:
  using TypeDescriptor::TypeDescriptor;

 protected:
  std::unique_ptr<NetObject> NewInstance() const override { return std::make_unique<T>(*this); }
};

// A listener seen as the listener interface TListener, or null when its
// class does not implement it. A scene object inherits every event's
// interface, and searching its bases for the one interface each time it
// hears an event was most of an event's cost; where that interface sits in
// an object depends only on the object's class and the base it is reached
// through, so it is looked up once for each (on each thread). Classes are
// told apart by their type information's address: a class with two copies
// of it only takes two entries.
template <class TListener, class TBase>
TListener* ListenerCast(TBase& listener) {
  struct Key {
    const std::type_info* type;
    std::ptrdiff_t from;  // where `listener` sits in its whole object
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.type) ^ (static_cast<std::size_t>(k.from) * 0x9E3779B97F4A7C15ull);
    }
  };
  static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;  // the class does not implement TListener
  static thread_local std::unordered_map<Key, std::ptrdiff_t, KeyHash> known;
  char* const whole = static_cast<char*>(dynamic_cast<void*>(&listener));
  const Key key{&typeid(listener), reinterpret_cast<char*>(&listener) - whole};
  if (const auto found = known.find(key); found != known.end())
    return found->second == kNone ? nullptr : reinterpret_cast<TListener*>(whole + found->second);
  TListener* const target = dynamic_cast<TListener*>(&listener);
  known.emplace(key, target != nullptr ? reinterpret_cast<char*>(target) - whole : kNone);
  return target;
}

// An event descriptor that dispatches to listeners implementing TListener
// (an interface with `void OnEvent(TEvent&)`).
template <class TEvent, class TListener>
class EventMeta : public TypeMeta<TEvent> {
 public:
  using TypeMeta<TEvent>::TypeMeta;
  void Dispatch(NetEvent& event, NetListener& listener) const override {
    if (auto* target = ListenerCast<TListener>(listener)) target->OnEvent(static_cast<TEvent&>(event));
  }
};

// Network templates: an id (from 1) naming the state type an entity of the
// template carries, and the name used in logs.
struct NetTemplate {
  int id = 0;
  TypeKey stateKey{};
  std::string name;
};

// The factory table of a running session: descriptors by id and by key, and
// the network templates. Emptied when the network shuts down.
class TypeRegistry {
 public:
  // False (and logged) when the id or key is taken by another descriptor.
  bool Register(const TypeDescriptor& descriptor);
  bool RegisterTemplate(const NetTemplate& netTemplate);
  const TypeDescriptor* FindById(int typeId) const;
  const TypeDescriptor* FindByKey(const TypeKey& key) const;
  const NetTemplate* FindTemplate(int templateId) const;
  int count() const { return static_cast<int>(_byId.size()); }
  void Clear();

 private:
  std::vector<const TypeDescriptor*> _byId;  // index = type id
  std::vector<NetTemplate> _templates;       // index = template id
};

}  // namespace engine::net
