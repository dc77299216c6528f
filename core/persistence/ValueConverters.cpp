#include "core/persistence/ValueConverters.h"

#include <cctype>
#include <charconv>
#include <string>
#include <system_error>

namespace {

// A floating-point number in the invariant form: optional surrounding white
// space, sign, decimal point and exponent. Locale-independent.
bool parseInvariantFloat(std::string_view text, float& out) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// One vector component: lower-case name first, then upper case.
float vectorComponent(const OrderedJson& in, char lower, const char* type) {
  const std::string lowerName(1, lower);
  const std::string upperName(1, static_cast<char>(std::toupper(static_cast<unsigned char>(lower))));
  auto found = in.find(lowerName);
  if (found == in.end()) found = in.find(upperName);
  if (found == in.end()) jsonmap::Fail("Missing '" + lowerName + "' component for " + type + ".");
  if (found->is_number()) return found->get<float>();
  float value = 0.0f;
  if (found->is_string() && parseInvariantFloat(found->get_ref<const std::string&>(), value)) return value;
  jsonmap::Fail("Invalid '" + lowerName + "' component type for " + type + ".");
}

float colorComponent(const OrderedJson& in, const char* name) {
  const auto found = in.find(name);
  if (found == in.end()) jsonmap::Fail(std::string("Missing '") + name + "' component for Color.");
  if (found->is_number()) return found->get<float>();
  float value = 0.0f;
  if (found->is_string() && parseInvariantFloat(found->get_ref<const std::string&>(), value)) return value;
  jsonmap::Fail(std::string("Invalid '") + name + "' component type for Color.");
}

void requireObject(const OrderedJson& in, const char* type) {
  if (in.is_null()) jsonmap::Fail(std::string("Cannot convert null to ") + type + ".");
  if (!in.is_object()) jsonmap::Fail(std::string("Expected an object for ") + type + ".");
}

}  // namespace

const Vector3Converter& Vector3Converter::Instance() {
  static const Vector3Converter instance;
  return instance;
}

bool Vector3Converter::CanConvert(std::type_index type) const { return type == typeid(engine::Vector3); }

void Vector3Converter::Write(OrderedJson& out, const void* value) const {
  const auto& v = *static_cast<const engine::Vector3*>(value);
  out = OrderedJson::object();
  out["x"] = v.x;
  out["y"] = v.y;
  out["z"] = v.z;
}

void Vector3Converter::Read(const OrderedJson& in, void* value) const {
  requireObject(in, "Vector3");
  *static_cast<engine::Vector3*>(value) = engine::Vector3(
      vectorComponent(in, 'x', "Vector3"), vectorComponent(in, 'y', "Vector3"), vectorComponent(in, 'z', "Vector3"));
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
  requireObject(in, "Vector2");
  *static_cast<engine::Vector2*>(value) =
      engine::Vector2(vectorComponent(in, 'x', "Vector2"), vectorComponent(in, 'y', "Vector2"));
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
  requireObject(in, "Color");
  *static_cast<engine::Color*>(value) =
      engine::Color(colorComponent(in, "r"), colorComponent(in, "g"), colorComponent(in, "b"), colorComponent(in, "a"));
}
