#pragma once
// One property of a network type as the schema declares it: name, kind and the
// kind's encoding settings, priority, replication flags, angle flag and
// interpolation. A type's descriptors are kept in wire order; the position in
// that list is the property's wire index. Array elements are declared one by
// one under the array's name followed by "[]", each with its element index.
//
// The factory functions read like the schema's property tables:
//   PropertyDescriptor::Bool("IsAIControlled")
//   PropertyDescriptor::Int("FireType", 4, 0, 10)          // 4 bits, clamped to 0..10
//   PropertyDescriptor::QuantisedFloat("Energy", 14, 0, 100)
//   PropertyDescriptor::Transform("Transform", /*rotation*/ true, /*interpolate*/ true)

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace engine::net {

enum class PropertyKind : std::uint8_t {
  Bool,
  Int,
  Float,
  Vector,
  Quaternion,
  Transform,
  String,
  NetworkId,
  ProtocolToken,
};

// An int: 32 bits with no range, or a bit count with a minimum and maximum that
// setters clamp to (the maximum may lie below what the bits can hold).
struct IntSettings {
  int bits = 32;
  std::int32_t minimum = INT32_MIN;
  std::int32_t maximum = INT32_MAX;
  bool ranged = false;

  std::int32_t Clamp(std::int32_t value) const { return ranged ? std::clamp(value, minimum, maximum) : value; }
};

// A float: the raw 32-bit single, or quantised to a bit count above a lower
// bound in steps (the wire carries the integer part of (value - lower) / step).
struct FloatSettings {
  bool quantised = false;
  int bits = 32;
  float minimum = 0.0f;
  float maximum = 0.0f;
  float step = 0.01f;

  float Clamp(float value) const { return quantised ? std::clamp(value, minimum, maximum) : value; }
  // The wire integer of a quantised value (clamped to what the bits hold).
  std::uint32_t Quantise(float value) const;
  float Dequantise(std::uint32_t wire) const { return static_cast<float>(wire) * step + minimum; }
};

enum class StringEncoding : std::uint8_t { ASCII, UTF8 };

struct PropertyDescriptor {
  std::string name;
  PropertyKind kind = PropertyKind::Int;
  int wireIndex = 0;      // set by TypeDescriptor when added
  int elementIndex = -1;  // array element position, -1 outside arrays
  int object = 0;         // sub-object of a command (1 input, 2 result, 3 local result)
  int priority = 1;       // 1..100
  bool replicateToProxies = true;
  bool replicateToController = true;
  bool isAngle = false;  // floats in degrees: smoothed the short way round
  bool interpolate = false;
  float snapMagnitude = 10.0f;
  IntSettings intSettings;
  FloatSettings axis[3];  // a float uses axis[0]; a vector one per axis
  StringEncoding encoding = StringEncoding::ASCII;
  bool transformRotation = false;  // transform slots: rotation replicated too

  PropertyDescriptor& WithPriority(int value) {
    priority = std::clamp(value, 1, 100);
    return *this;
  }
  PropertyDescriptor& Angle() {
    isAngle = true;
    return *this;
  }
  PropertyDescriptor& Interpolated(float snap = 10.0f) {
    interpolate = true;
    snapMagnitude = snap;
    return *this;
  }

  static PropertyDescriptor Make(std::string name, PropertyKind kind) {
    PropertyDescriptor d;
    d.name = std::move(name);
    d.kind = kind;
    return d;
  }
  static PropertyDescriptor Bool(std::string name) { return Make(std::move(name), PropertyKind::Bool); }
  static PropertyDescriptor Int(std::string name) { return Make(std::move(name), PropertyKind::Int); }
  static PropertyDescriptor Int(std::string name, int bits, std::int32_t minimum, std::int32_t maximum) {
    auto d = Make(std::move(name), PropertyKind::Int);
    d.intSettings = IntSettings{std::clamp(bits, 1, 32), minimum, maximum, true};
    return d;
  }
  static PropertyDescriptor Float(std::string name) { return Make(std::move(name), PropertyKind::Float); }
  static PropertyDescriptor QuantisedFloat(std::string name, int bits, float minimum, float maximum,
                                           float step = 0.01f) {
    auto d = Make(std::move(name), PropertyKind::Float);
    d.axis[0] = FloatSettings{true, std::clamp(bits, 1, 32), minimum, maximum, step};
    return d;
  }
  static PropertyDescriptor Vector(std::string name) { return Make(std::move(name), PropertyKind::Vector); }
  static PropertyDescriptor QuantisedVector(std::string name, int bits, float minimum, float maximum,
                                            float step = 0.01f) {
    auto d = Make(std::move(name), PropertyKind::Vector);
    for (auto& a : d.axis) a = FloatSettings{true, std::clamp(bits, 1, 32), minimum, maximum, step};
    return d;
  }
  static PropertyDescriptor Quaternion(std::string name) { return Make(std::move(name), PropertyKind::Quaternion); }
  static PropertyDescriptor Transform(std::string name, bool rotation, bool interpolate) {
    auto d = Make(std::move(name), PropertyKind::Transform);
    d.transformRotation = rotation;
    d.interpolate = interpolate;
    return d;
  }
  static PropertyDescriptor String(std::string name, StringEncoding encoding = StringEncoding::ASCII) {
    auto d = Make(std::move(name), PropertyKind::String);
    d.encoding = encoding;
    return d;
  }
  static PropertyDescriptor Id(std::string name) { return Make(std::move(name), PropertyKind::NetworkId); }
  static PropertyDescriptor Token(std::string name) { return Make(std::move(name), PropertyKind::ProtocolToken); }
};

// The number of bits needed to write a count: 1 for 1, 2 for 2-3, ..., 10 for 1023.
constexpr int BitsForCount(int count) {
  int bits = 0;
  while (count > 0) {
    ++bits;
    count >>= 1;
  }
  return bits == 0 ? 1 : bits;
}

}  // namespace engine::net
