#pragma once
// The value storage of a network type instance: one slot per property in wire
// order, typed accessors by wire index, the setters' clamping and change tests,
// and the encoding of each property kind into a Packet. States, events, command
// data and network objects all derive from it; generated accessors call the
// typed Get/Set functions with their wire index.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/NetworkId.h"
#include "engine/net/Packet.h"
#include "engine/net/ProtocolToken.h"
#include "engine/net/TypeDescriptor.h"

namespace engine::net {

// The change test of a kind, exposed for tests and the sender's sweep.
bool VectorChanged(const Vector3& before, const Vector3& after);
bool QuaternionChanged(const Quaternion& before, const Quaternion& after);

struct PropertySlot {
  std::int32_t i = 0;  // bool and int
  float f = 0.0f;
  std::uint64_t id = 0;
  Vector3 v{0.0f, 0.0f, 0.0f};           // vector, transform position
  Quaternion q{0.0f, 0.0f, 0.0f, 1.0f};  // quaternion, transform rotation
  std::string s;
  TokenPtr token;
};

class NetObject {
 public:
  explicit NetObject(const TypeDescriptor& meta);
  virtual ~NetObject();
  NetObject(const NetObject&) = delete;
  NetObject& operator=(const NetObject&) = delete;

  const TypeDescriptor& meta() const { return *_meta; }
  int propertyCount() const { return static_cast<int>(_slots.size()); }

  bool GetBool(int index) const { return slot(index).i != 0; }
  std::int32_t GetInt(int index) const { return slot(index).i; }
  virtual float GetFloat(int index) const { return slot(index).f; }
  Vector3 GetVector(int index) const { return slot(index).v; }
  Quaternion GetQuaternion(int index) const { return slot(index).q; }
  const std::string& GetString(int index) const { return slot(index).s; }
  NetworkId GetNetworkId(int index) const { return NetworkId::FromPacked(slot(index).id); }
  IProtocolToken* GetToken(int index) const { return slot(index).token.get(); }
  const TokenPtr& GetTokenPtr(int index) const { return slot(index).token; }

  // Setters: clamp where a range is declared, release a replaced token, store,
  // and report a change (PropertyChanged) only when the kind's test says so.
  void SetBool(int index, bool value);
  void SetInt(int index, std::int32_t value);
  void SetFloat(int index, float value);
  void SetVector(int index, const Vector3& value);
  void SetQuaternion(int index, const Quaternion& value);
  // Identity: assigning the very string already stored is no change.
  void SetString(int index, const std::string& value);
  void SetNetworkId(int index, NetworkId value);
  // Identity: assigning the token already held is no change.
  void SetToken(int index, TokenPtr token);

  // Every slot back to zero, false, empty text, zero id, no token.
  virtual void ClearValues();

  // Encoding of one property / of all properties in wire order.
  void WriteProperty(Packet& packet, int index) const;
  // Reads into the slot (no change test, no PropertyChanged); false on a bad read.
  bool ReadProperty(Packet& packet, int index);
  void WriteAll(Packet& packet) const;
  bool ReadAll(Packet& packet);
  // Bits the property takes on the wire right now.
  int PropertyBits(int index) const;

  // The object this one is a part of (a command's data objects name their command).
  NetObject* owner() const { return _owner; }
  void SetOwner(NetObject* owner) { _owner = owner; }

  PropertySlot& slot(int index) { return _slots[static_cast<std::size_t>(index)]; }
  const PropertySlot& slot(int index) const { return _slots[static_cast<std::size_t>(index)]; }

  // Text form of a property value ("True"/"False" for bools).
  std::string ValueText(int index) const;

 protected:
  virtual void PropertyChanged(int index) {}

 private:
  const TypeDescriptor* _meta;
  std::vector<PropertySlot> _slots;
  NetObject* _owner = nullptr;
};

}  // namespace engine::net
