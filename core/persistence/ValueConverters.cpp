/*
 * Turns engine vectors and colours into JSON objects and back. Both Read overloads of a converter
 * end in the same template reader, which works on a tree or a parsed document through the
 * overloaded findMember and stringOf helpers. A reader first checks that it has an object, then
 * fetches and converts its components one by one, and bad input ends in jsonmap::Fail. The
 * converters hold no state, so one shared constant instance of each is enough.
 */
#include "core/persistence/ValueConverters.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// A floating-point number in the invariant form: optional surrounding white
// space, sign, decimal point and exponent. Locale-independent.
bool parseInvariantFloat(std::string_view text, float& out) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // std::from_chars takes a leading minus but no plus, so one plus is dropped here: " +1.5 " is
  // trimmed to "+1.5" and parsed as "1.5".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up: "1.5abc" stops at "a" and "1,5" at the comma, so both are
  // refused, as is a number out of float's range.
  return ec == std::errc() && end == text.data() + text.size();
}

// A member of either a tree or a parsed document's view, by exact name.
const OrderedJson* findMember(const OrderedJson& in, std::string_view name) {
  const auto found = in.find(std::string(name));
  return found == in.end() ? nullptr : &*found;
}
// Returns an optional where the tree overload returns a pointer; the templates below rely on both
// supporting a test for absence and dereferencing.
std::optional<FastJson> findMember(const FastJson& in, std::string_view name) { return in.member(name); }

// The view borrows the element's own string, so it must not outlive that element. Callers check
// is_string() first.
std::string_view stringOf(const OrderedJson& in) { return in.get_ref<const std::string&>(); }
std::string_view stringOf(const FastJson& in) { return in.string_view(); }

// A component's value: a number, or a number written as text.
template <class J>
float componentValue(const J& found, std::string_view name, const char* type) {
  if (found.is_number()) return found.template get<float>();
  float value = 0.0f;
  if (found.is_string() && parseInvariantFloat(stringOf(found), value)) return value;
  // Nothing is returned after this call, so Fail must not come back.
  jsonmap::Fail("Invalid '" + std::string(name) + "' component type for " + type + ".");
}

// One vector component: lower-case name first, then upper case.
template <class J>
float vectorComponent(const J& in, char lower, const char* type) {
  const char lowerName[1] = {lower};
  const char upperName[1] = {static_cast<char>(std::toupper(static_cast<unsigned char>(lower)))};
  auto found = findMember(in, std::string_view(lowerName, 1));
  // Upper case is tried only when the lower-case name is absent. {"X":2} gives 2, but
  // {"x":"abc","X":2} fails on "x" and never looks at "X".
  if (!found) found = findMember(in, std::string_view(upperName, 1));
  if (!found) jsonmap::Fail("Missing '" + std::string(1, lower) + "' component for " + type + ".");
  return componentValue(*found, std::string_view(lowerName, 1), type);
}

// Unlike the vector components there is no upper-case fallback, and a missing "a" fails too
// instead of defaulting to opaque. Values are passed on without clamping.
template <class J>
float colorComponent(const J& in, const char* name) {
  const auto found = findMember(in, std::string_view(name));
  if (!found) jsonmap::Fail("Missing '" + std::string(name) + "' component for Color.");
  return componentValue(*found, name, "Color");
}

template <class J>
void requireObject(const J& in, const char* type) {
  // Null is not an object either, so it has to be tested first to get its own message.
  if (in.is_null()) jsonmap::Fail(std::string("Cannot convert null to ") + type + ".");
  if (!in.is_object()) jsonmap::Fail(std::string("Expected an object for ") + type + ".");
}

template <class J>
engine::Vector3 readVector3(const J& in) {
  requireObject(in, "Vector3");
  // C++ leaves the evaluation order of these arguments open, so with several bad components the
  // one named in the message may vary.
  return engine::Vector3(vectorComponent(in, 'x', "Vector3"), vectorComponent(in, 'y', "Vector3"),
                         vectorComponent(in, 'z', "Vector3"));
}

template <class J>
engine::Vector2 readVector2(const J& in) {
  requireObject(in, "Vector2");
  return engine::Vector2(vectorComponent(in, 'x', "Vector2"), vectorComponent(in, 'y', "Vector2"));
}

template <class J>
engine::Color readColor(const J& in) {
  requireObject(in, "Color");
  return engine::Color(colorComponent(in, "r"), colorComponent(in, "g"), colorComponent(in, "b"),
                       colorComponent(in, "a"));
}

}  // namespace

const Vector3Converter& Vector3Converter::Instance() {
  static const Vector3Converter instance;
  return instance;
}

// Matches the exact type only; a class derived from it would not be accepted.
bool Vector3Converter::CanConvert(std::type_index type) const { return type == typeid(engine::Vector3); }

void Vector3Converter::Write(OrderedJson& out, const void* value) const {
  // The cast is unchecked: value must really point to an engine::Vector3.
  const auto& v = *static_cast<const engine::Vector3*>(value);
  // Replaces whatever out held before, so no earlier members survive beside the components.
  out = OrderedJson::object();
  out["x"] = v.x;
  out["y"] = v.y;
  out["z"] = v.z;
}

// The vector is built completely before it is assigned, so a failed read leaves the target as it
// was.
void Vector3Converter::Read(const OrderedJson& in, void* value) const {
  *static_cast<engine::Vector3*>(value) = readVector3(in);
}

void Vector3Converter::Read(const FastJson& in, void* value) const {
  *static_cast<engine::Vector3*>(value) = readVector3(in);
}

const Vector2Converter& Vector2Converter::Instance() {
  static const Vector2Converter instance;
  return instance;
}

bool Vector2Converter::CanConvert(std::type_index type) const { return type == typeid(engine::Vector2); }

void Vector2Converter::Write(OrderedJson& out, const void* value) const {
  const auto& v = *static_cast<const engine::Vector2*>(value);
  out = OrderedJson::object();
  out["x"] = v.x;
  out["y"] = v.y;
}

void Vector2Converter::Read(const OrderedJson& in, void* value) const {
  *static_cast<engine::Vector2*>(value) = readVector2(in);
}

void Vector2Converter::Read(const FastJson& in, void* value) const {
  *static_cast<engine::Vector2*>(value) = readVector2(in);
}

const ColorConverter& ColorConverter::Instance() {
  static const ColorConverter instance;
  return instance;
}

bool ColorConverter::CanConvert(std::type_index type) const { return type == typeid(engine::Color); }

void ColorConverter::Write(OrderedJson& out, const void* value) const {
  const auto& c = *static_cast<const engine::Color*>(value);
  out = OrderedJson::object();
  out["r"] = c.r;
  out["g"] = c.g;
  out["b"] = c.b;
  out["a"] = c.a;
}

void ColorConverter::Read(const OrderedJson& in, void* value) const {
  *static_cast<engine::Color*>(value) = readColor(in);
}

void ColorConverter::Read(const FastJson& in, void* value) const {
  *static_cast<engine::Color*>(value) = readColor(in);
}
