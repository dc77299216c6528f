#pragma once
// The shared vocabulary of the generated network types: the handle of a
// replicated transform slot, the interface every state interface extends, and
// the accessor macros that turn a type's property table into typed getters
// and setters by wire index.
//
// A property table is an X-macro list of P(Kind, Name, WireIndex) entries,
// where Kind is one of Bool, Int, Float, Vector, Quaternion, String,
// NetworkId, Token. NET_DECLARE_ACCESSORS declares the pure virtual accessors
// of an interface; NET_DEFINE_ACCESSORS implements them on the class that
// derives from the package's object; NET_INLINE_ACCESSORS gives plain
// (non-virtual) accessors for classes without an interface (events).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/NetEvent.h"
#include "engine/net/NetState.h"
#include "engine/net/NetworkId.h"
#include "engine/net/ProtocolToken.h"
#include "engine/net/TypeDescriptor.h"

namespace engine {
class Transform;
}

// The replicated transform of an entity as a state property: its pose, and
// the binding of the slot to an object's transform (the owner then sends that
// object's pose, other peers have it written to the object).
class NetTransform {
 public:
  NetTransform(engine::net::NetState& state, int index) : _state(&state), _index(index) {}

  engine::Vector3 position() const { return _state->TransformPosition(_index); }
  engine::Quaternion rotation() const { return _state->TransformRotation(_index); }
  void Bind(engine::Transform* transform) const { _state->BindTransform(_index, transform); }
  void Unbind() const { _state->BindTransform(_index, nullptr); }
  engine::Transform* bound() const { return _state->boundTransform(_index); }
  int wireIndex() const { return _index; }

 private:
  engine::net::NetState* _state;
  int _index;
};

// What every state interface extends: the package's state behind it, and
// change callbacks by property name.
class INetworkState {
 public:
  virtual ~INetworkState() = default;
  virtual engine::net::NetState& NetworkState() = 0;
  virtual const engine::net::NetState& NetworkState() const = 0;

  bool AddCallback(std::string_view property, engine::net::NetState::Callback callback) {
    return NetworkState().AddCallback(property, callback);
  }
  void RemoveCallback(std::string_view property, const engine::net::NetState::Callback& callback) {
    NetworkState().RemoveCallback(property, callback);
  }
};

// Implements INetworkState on a state class.
#define NET_STATE_BODY(Class)                                                  \
 public:                                                                       \
  explicit Class(const engine::net::TypeDescriptor& meta) : NetState(meta) {}  \
  engine::net::NetState& NetworkState() override { return *this; }             \
  const engine::net::NetState& NetworkState() const override { return *this; } \
  using NetState::AddCallback;                                                 \
  using NetState::RemoveCallback;

// Value types of each kind, as getters return and setters take them.
#define NET_GET_Bool bool
#define NET_SET_Bool bool
#define NET_GET_Int std::int32_t
#define NET_SET_Int std::int32_t
#define NET_GET_Float float
#define NET_SET_Float float
#define NET_GET_Vector engine::Vector3
#define NET_SET_Vector const engine::Vector3&
#define NET_GET_Quaternion engine::Quaternion
#define NET_SET_Quaternion const engine::Quaternion&
#define NET_GET_String const std::string&
#define NET_SET_String const std::string&
#define NET_GET_NetworkId engine::net::NetworkId
#define NET_SET_NetworkId engine::net::NetworkId
#define NET_GET_Token engine::net::IProtocolToken*
#define NET_SET_Token engine::net::TokenPtr

// The package's property kind of each accessor kind.
#define NET_KIND_Bool engine::net::PropertyKind::Bool
#define NET_KIND_Int engine::net::PropertyKind::Int
#define NET_KIND_Float engine::net::PropertyKind::Float
#define NET_KIND_Vector engine::net::PropertyKind::Vector
#define NET_KIND_Quaternion engine::net::PropertyKind::Quaternion
#define NET_KIND_String engine::net::PropertyKind::String
#define NET_KIND_NetworkId engine::net::PropertyKind::NetworkId
#define NET_KIND_Token engine::net::PropertyKind::ProtocolToken

#define NET_DECLARE_ACCESSOR(Kind, Name, Index) \
  virtual NET_GET_##Kind Name() const = 0;      \
  virtual void Set##Name(NET_SET_##Kind value) = 0;

#define NET_DEFINE_ACCESSOR(Kind, Name, Index)                      \
  NET_GET_##Kind Name() const override { return Get##Kind(Index); } \
  void Set##Name(NET_SET_##Kind value) override { Set##Kind(Index, value); }

#define NET_INLINE_ACCESSOR(Kind, Name, Index)             \
  NET_GET_##Kind Name() const { return Get##Kind(Index); } \
  void Set##Name(NET_SET_##Kind value) { Set##Kind(Index, value); }

#define NET_DECLARE_ACCESSORS(TABLE) TABLE(NET_DECLARE_ACCESSOR)
#define NET_DEFINE_ACCESSORS(TABLE) TABLE(NET_DEFINE_ACCESSOR)
#define NET_INLINE_ACCESSORS(TABLE) TABLE(NET_INLINE_ACCESSOR)

// A transform slot: getter only.
#define NET_DECLARE_TRANSFORM(Name) virtual NetTransform Name() = 0;
#define NET_DEFINE_TRANSFORM(Name, Index) \
  NetTransform Name() override { return NetTransform(*this, Index); }

// The 16 bytes of a type key, byte 0 first.
constexpr engine::net::TypeKey NetKey(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
                                      std::uint8_t b4, std::uint8_t b5, std::uint8_t b6, std::uint8_t b7,
                                      std::uint8_t b8, std::uint8_t b9, std::uint8_t b10, std::uint8_t b11,
                                      std::uint8_t b12, std::uint8_t b13, std::uint8_t b14, std::uint8_t b15) {
  return {b0, b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11, b12, b13, b14, b15};
}
