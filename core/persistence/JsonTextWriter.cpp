#include "core/persistence/JsonTextWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

JsonTextWriter::JsonTextWriter(bool indented) : _indented(indented) {
  _out.reserve(4096);
  _inArray.reserve(16);
}

void JsonTextWriter::newLine() {
  _out += '\n';
  _out.append(2 * _inArray.size(), ' ');
}

void JsonTextWriter::beforeValue() {
  if (_inArray.empty() || !_inArray.back()) return;  // top level, or right after a key
  if (!_first) _out += ',';
  if (_indented) newLine();
  _first = false;
}

void JsonTextWriter::Key(std::string_view name) {
  if (!_first) _out += ',';
  if (_indented) newLine();
  _first = false;
  quoted(name);
  _out += _indented ? ": " : ":";
}

void JsonTextWriter::BeginObject() {
  beforeValue();
  _out += '{';
  _inArray.push_back(false);
  _first = true;
}

void JsonTextWriter::BeginArray() {
  beforeValue();
  _out += '[';
  _inArray.push_back(true);
  _first = true;
}

void JsonTextWriter::EndObject() {
  _inArray.pop_back();
  if (!_first && _indented) newLine();
  _out += '}';
  _first = false;
}

void JsonTextWriter::EndArray() {
  _inArray.pop_back();
  if (!_first && _indented) newLine();
  _out += ']';
  _first = false;
}

void JsonTextWriter::Null() {
  beforeValue();
  _out += "null";
}

void JsonTextWriter::Bool(bool value) {
  beforeValue();
  _out += value ? "true" : "false";
}

void JsonTextWriter::Int(std::int64_t value) {
  beforeValue();
  char buffer[24];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  _out.append(buffer, static_cast<std::size_t>(end - buffer));
}

void JsonTextWriter::UInt(std::uint64_t value) {
  beforeValue();
  char buffer[24];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  _out.append(buffer, static_cast<std::size_t>(end - buffer));
}

void JsonTextWriter::Float(double value) {
  beforeValue();
  if (!std::isfinite(value)) {
    _out += "null";
    return;
  }
  // The library's own shortest round-trip form, so numbers match its dump.
  char buffer[64];
  const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
  _out.append(buffer, static_cast<std::size_t>(end - buffer));
}

double JsonTextWriter::ShortestSingle(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return static_cast<double>(value);
  double shortest = 0.0;
  std::from_chars(buffer, end, shortest);
  return shortest;
}

namespace {

// The text Single last printed for a few values: animation and level data
// repeat the same components (a held coordinate, 0, 1, a step) over and over,
// and each new value takes three conversions.
struct SingleText {
  std::uint32_t bits = 0;
  std::uint8_t length = 0;  // 0: empty
  char text[27] = {};
};
constexpr std::size_t SingleTextSlots = 256;

SingleText& singleTextSlot(std::uint32_t bits) {
  thread_local std::array<SingleText, SingleTextSlots> slots;
  return slots[(bits * 2654435761u) >> 24];
}

}  // namespace

void JsonTextWriter::Single(float value) {
  if (!std::isfinite(value)) return Float(static_cast<double>(value));
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  SingleText& slot = singleTextSlot(bits);
  if (slot.length == 0 || slot.bits != bits) {
    char buffer[64];
    const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, ShortestSingle(value));
    const auto length = static_cast<std::size_t>(end - buffer);
    if (length > sizeof slot.text) return Float(ShortestSingle(value));
    slot.bits = bits;
    slot.length = static_cast<std::uint8_t>(length);
    std::memcpy(slot.text, buffer, length);
  }
  beforeValue();
  _out.append(slot.text, slot.length);
}

void JsonTextWriter::String(std::string_view value) {
  beforeValue();
  quoted(value);
}

namespace {

// Whether the byte is written as it stands inside quotes.
constexpr bool isPlain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

}  // namespace

void JsonTextWriter::quoted(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  const std::size_t start = _out.size();
  _out += '"';
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    // The run of bytes that need no escape goes in at once.
    std::size_t end = i;
    while (end < size && isPlain(static_cast<unsigned char>(data[end]))) ++end;
    _out.append(data + i, end - i);
    if (end == size) break;
    const char c = data[end];
    if (static_cast<unsigned char>(c) >= 0x80) {
      // Multi-byte text: let the library check and write it (it throws on
      // malformed UTF-8 exactly as a dump of the tree would).
      _out.resize(start);
      _out += nlohmann::ordered_json(std::string(text)).dump();
      return;
    }
    switch (c) {
      case '"': _out += "\\\""; break;
      case '\\': _out += "\\\\"; break;
      case '\b': _out += "\\b"; break;
      case '\f': _out += "\\f"; break;
      case '\n': _out += "\\n"; break;
      case '\r': _out += "\\r"; break;
      case '\t': _out += "\\t"; break;
      default: {
        const auto u = static_cast<unsigned char>(c);
        _out += "\\u00";
        _out += hex[u >> 4];
        _out += hex[u & 0xF];
      }
    }
    i = end + 1;
  }
  _out += '"';
}
