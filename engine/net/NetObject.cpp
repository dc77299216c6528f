#include "engine/net/NetObject.h"

#include <cmath>

#include "engine/Format.h"

namespace engine::net {

bool VectorChanged(const Vector3& before, const Vector3& after) {
  const float dx = after.x - before.x;
  const float dy = after.y - before.y;
  const float dz = after.z - before.z;
  return dx * dx + dy * dy + dz * dz >= 9.9999994e-11f;
}

bool QuaternionChanged(const Quaternion& before, const Quaternion& after) {
  const float dot = before.x * after.x + before.y * after.y + before.z * after.z + before.w * after.w;
  return dot <= 0.999999f;
}

NetObject::NetObject(const TypeDescriptor& meta)
    : _meta(&meta), _slots(static_cast<std::size_t>(meta.propertyCount())) {}

NetObject::~NetObject() = default;

void NetObject::SetBool(int index, bool value) {
  PropertySlot& s = slot(index);
  const std::int32_t stored = value ? 1 : 0;
  if (s.i == stored) return;
  s.i = stored;
  PropertyChanged(index);
}

void NetObject::SetInt(int index, std::int32_t value) {
  PropertySlot& s = slot(index);
  value = _meta->property(index).intSettings.Clamp(value);
  if (s.i == value) return;
  s.i = value;
  PropertyChanged(index);
}

void NetObject::SetFloat(int index, float value) {
  PropertySlot& s = slot(index);
  value = _meta->property(index).axis[0].Clamp(value);
  const float old = s.f;
  s.f = value;
  if (!(old == value)) PropertyChanged(index);
}

void NetObject::SetVector(int index, const Vector3& value) {
  PropertySlot& s = slot(index);
  const auto& axis = _meta->property(index).axis;
  const Vector3 clamped(axis[0].Clamp(value.x), axis[1].Clamp(value.y), axis[2].Clamp(value.z));
  const Vector3 old = s.v;
  s.v = clamped;
  if (VectorChanged(old, clamped)) PropertyChanged(index);
}

void NetObject::SetQuaternion(int index, const Quaternion& value) {
  PropertySlot& s = slot(index);
  const Quaternion old = s.q;
  s.q = value;
  if (QuaternionChanged(old, value)) PropertyChanged(index);
}

void NetObject::SetString(int index, const std::string& value) {
  PropertySlot& s = slot(index);
  if (&value == &s.s) return;
  s.s = value;
  PropertyChanged(index);
}

void NetObject::SetNetworkId(int index, NetworkId value) {
  PropertySlot& s = slot(index);
  if (s.id == value.Packed()) return;
  s.id = value.Packed();
  PropertyChanged(index);
}

void NetObject::SetToken(int index, TokenPtr token) {
  PropertySlot& s = slot(index);
  if (s.token == token) return;
  s.token = std::move(token);  // the replaced token is released with its last holder
  PropertyChanged(index);
}

void NetObject::ClearValues() {
  for (auto& s : _slots) {
    s.i = 0;
    s.f = 0.0f;
    s.id = 0;
    s.v = Vector3(0.0f, 0.0f, 0.0f);
    s.q = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    s.s.clear();
    s.token.reset();
  }
}

namespace {

void WriteFloatValue(Packet& packet, const FloatSettings& settings, float value) {
  if (settings.quantised)
    packet.WriteUInt(settings.Quantise(value), settings.bits);
  else
    packet.WriteFloat(value);
}

float ReadFloatValue(Packet& packet, const FloatSettings& settings) {
  return settings.quantised ? settings.Dequantise(packet.ReadUInt(settings.bits)) : packet.ReadFloat();
}

bool Narrowed(const IntSettings& settings, bool narrows) { return narrows && settings.ranged && settings.bits < 32; }

}  // namespace

void NetObject::WriteProperty(Packet& packet, int index) const {
  const PropertyDescriptor& d = _meta->property(index);
  const PropertySlot& s = slot(index);
  switch (d.kind) {
    case PropertyKind::Bool: packet.WriteBool(s.i != 0); break;
    case PropertyKind::Int:
      if (Narrowed(d.intSettings, _meta->narrowsInts()))
        packet.WriteUInt(
            static_cast<std::uint32_t>(d.intSettings.Clamp(s.i)) - static_cast<std::uint32_t>(d.intSettings.minimum),
            d.intSettings.bits);
      else
        packet.WriteInt(s.i);
      break;
    case PropertyKind::Float: WriteFloatValue(packet, d.axis[0], s.f); break;
    case PropertyKind::Vector:
      WriteFloatValue(packet, d.axis[0], s.v.x);
      WriteFloatValue(packet, d.axis[1], s.v.y);
      WriteFloatValue(packet, d.axis[2], s.v.z);
      break;
    case PropertyKind::Quaternion:
      packet.WriteFloat(s.q.x);
      packet.WriteFloat(s.q.y);
      packet.WriteFloat(s.q.z);
      packet.WriteFloat(s.q.w);
      break;
    case PropertyKind::Transform:
      packet.WriteFloat(s.v.x);
      packet.WriteFloat(s.v.y);
      packet.WriteFloat(s.v.z);
      if (d.transformRotation) {
        packet.WriteFloat(s.q.x);
        packet.WriteFloat(s.q.y);
        packet.WriteFloat(s.q.z);
        packet.WriteFloat(s.q.w);
      }
      break;
    case PropertyKind::String: packet.WriteString(s.s); break;
    case PropertyKind::NetworkId: packet.WriteNetworkId(NetworkId::FromPacked(s.id)); break;
    case PropertyKind::ProtocolToken: WriteToken(packet, s.token.get()); break;
  }
}

bool NetObject::ReadProperty(Packet& packet, int index) {
  const PropertyDescriptor& d = _meta->property(index);
  PropertySlot& s = slot(index);
  switch (d.kind) {
    case PropertyKind::Bool: s.i = packet.ReadBool() ? 1 : 0; break;
    case PropertyKind::Int:
      if (Narrowed(d.intSettings, _meta->narrowsInts()))
        s.i = d.intSettings.Clamp(static_cast<std::int32_t>(packet.ReadUInt(d.intSettings.bits) +
                                                            static_cast<std::uint32_t>(d.intSettings.minimum)));
      else
        s.i = packet.ReadInt();
      break;
    case PropertyKind::Float: s.f = ReadFloatValue(packet, d.axis[0]); break;
    case PropertyKind::Vector: {
      const float x = ReadFloatValue(packet, d.axis[0]);
      const float y = ReadFloatValue(packet, d.axis[1]);
      const float z = ReadFloatValue(packet, d.axis[2]);
      s.v = Vector3(x, y, z);
      break;
    }
    case PropertyKind::Quaternion:
    case PropertyKind::Transform: {
      if (d.kind == PropertyKind::Transform) {
        const float x = packet.ReadFloat();
        const float y = packet.ReadFloat();
        const float z = packet.ReadFloat();
        s.v = Vector3(x, y, z);
        if (!d.transformRotation) break;
      }
      const float x = packet.ReadFloat();
      const float y = packet.ReadFloat();
      const float z = packet.ReadFloat();
      const float w = packet.ReadFloat();
      s.q = Quaternion(x, y, z, w);
      break;
    }
    case PropertyKind::String: packet.ReadString(s.s); break;
    case PropertyKind::NetworkId: s.id = packet.ReadNetworkId().Packed(); break;
    case PropertyKind::ProtocolToken: s.token = ReadToken(packet); break;
  }
  return packet.ok();
}

void NetObject::WriteAll(Packet& packet) const {
  for (int i = 0; i < propertyCount(); ++i) WriteProperty(packet, i);
}

bool NetObject::ReadAll(Packet& packet) {
  for (int i = 0; i < propertyCount(); ++i)
    if (!ReadProperty(packet, i)) return false;
  return true;
}

int NetObject::PropertyBits(int index) const {
  const PropertyDescriptor& d = _meta->property(index);
  const PropertySlot& s = slot(index);
  const auto floatBits = [](const FloatSettings& f) { return f.quantised ? f.bits : 32; };
  switch (d.kind) {
    case PropertyKind::Bool: return 1;
    case PropertyKind::Int: return Narrowed(d.intSettings, _meta->narrowsInts()) ? d.intSettings.bits : 32;
    case PropertyKind::Float: return floatBits(d.axis[0]);
    case PropertyKind::Vector: return floatBits(d.axis[0]) + floatBits(d.axis[1]) + floatBits(d.axis[2]);
    case PropertyKind::Quaternion: return 128;
    case PropertyKind::Transform: return d.transformRotation ? 224 : 96;
    case PropertyKind::String: return 16 + static_cast<int>(s.s.size()) * 8;
    case PropertyKind::NetworkId: {
      return Packet::NetworkIdBits(NetworkId::FromPacked(s.id));
    }
    case PropertyKind::ProtocolToken: {
      if (!s.token) return 1;
      static Packet scratch(Packet::kMaxBytes);  // main thread only, like the rest of the package
      scratch.Reset();
      WriteToken(scratch, s.token.get());
      return scratch.bitPosition();
    }
  }
  return 0;
}

std::string NetObject::ValueText(int index) const {
  const PropertyDescriptor& d = _meta->property(index);
  const PropertySlot& s = slot(index);
  switch (d.kind) {
    case PropertyKind::Bool: return s.i ? "True" : "False";
    case PropertyKind::Int: return std::to_string(s.i);
    case PropertyKind::Float: return Format("{}", s.f);
    case PropertyKind::Vector:
    case PropertyKind::Transform: return Format("({}, {}, {})", s.v.x, s.v.y, s.v.z);
    case PropertyKind::Quaternion: return Format("({}, {}, {}, {})", s.q.x, s.q.y, s.q.z, s.q.w);
    case PropertyKind::String: return s.s;
    case PropertyKind::NetworkId: return std::to_string(s.id);
    case PropertyKind::ProtocolToken: return s.token ? "[Token]" : "";
  }
  return {};
}

}  // namespace engine::net
