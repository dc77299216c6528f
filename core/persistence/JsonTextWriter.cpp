#include "core/persistence/JsonTextWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

namespace {

// The buffer a thread's outermost writer borrows, kept up to this size.
constexpr std::size_t KeptBufferLimit = 8u * 1024 * 1024;
constexpr std::size_t FirstBufferBytes = 4096;

struct KeptBuffer {
  std::string bytes;
  bool lent = false;
};

KeptBuffer& keptBuffer() {
  thread_local KeptBuffer kept;
  return kept;
}

}  // namespace

JsonTextWriter::JsonTextWriter(bool indented) : _indented(indented) {
  KeptBuffer& kept = keptBuffer();
  if (!kept.lent) {
    kept.lent = true;
    _borrowed = true;
    _out.swap(kept.bytes);
  }
  _inArray.reserve(16);
}

JsonTextWriter::~JsonTextWriter() {
  if (!_borrowed) return;
  KeptBuffer& kept = keptBuffer();
  if (_out.capacity() <= KeptBufferLimit) kept.bytes.swap(_out);
  kept.lent = false;
}

std::string JsonTextWriter::Take() {
  if (!_borrowed) {
    _out.resize(_size);
    _size = 0;
    return std::move(_out);
  }
  std::string text(_out.data(), _size);
  _size = 0;
  return text;
}

void JsonTextWriter::grow(std::size_t bytes) {
  const std::size_t needed = _size + bytes;
  std::size_t size = std::max(_out.size(), FirstBufferBytes);
  while (size < needed) size *= 2;
  // Within the kept capacity this reallocates nothing.
  _out.resize(size);
}

void JsonTextWriter::newLine() {
  const std::size_t indent = 2 * _inArray.size();
  char* out = room(indent + 1);
  out[0] = '\n';
  std::memset(out + 1, ' ', indent);
  _size += indent + 1;
}

void JsonTextWriter::beforeValue() {
  if (_inArray.empty() || !_inArray.back()) return;  // top level, or right after a key
  if (!_first) put(',');
  if (_indented) newLine();
  _first = false;
}

void JsonTextWriter::Key(std::string_view name) {
  if (!_first) put(',');
  if (_indented) newLine();
  _first = false;
  quoted(name);
  put(_indented ? std::string_view(": ") : std::string_view(":"));
}

void JsonTextWriter::BeginObject() {
  beforeValue();
  put('{');
  _inArray.push_back(false);
  _first = true;
}

void JsonTextWriter::BeginArray() {
  beforeValue();
  put('[');
  _inArray.push_back(true);
  _first = true;
}

void JsonTextWriter::EndObject() {
  _inArray.pop_back();
  if (!_first && _indented) newLine();
  put('}');
  _first = false;
}

void JsonTextWriter::EndArray() {
  _inArray.pop_back();
  if (!_first && _indented) newLine();
  put(']');
  _first = false;
}

void JsonTextWriter::Null() {
  beforeValue();
  put("null");
}

void JsonTextWriter::Bool(bool value) {
  beforeValue();
  put(value ? std::string_view("true") : std::string_view("false"));
}

void JsonTextWriter::Int(std::int64_t value) {
  beforeValue();
  char* out = room(24);
  _size += static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - out);
}

void JsonTextWriter::UInt(std::uint64_t value) {
  beforeValue();
  char* out = room(24);
  _size += static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - out);
}

void JsonTextWriter::Float(double value) {
  beforeValue();
  if (!std::isfinite(value)) {
    put("null");
    return;
  }
  // The library's own shortest round-trip form, so numbers match its dump.
  char* out = room(64);
  _size += static_cast<std::size_t>(nlohmann::detail::to_chars(out, out + 64, value) - out);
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
// and each new one takes three conversions.
struct SingleText {
  std::uint32_t bits = 0;
  std::uint8_t length = 0;  // 0: empty
  char text[27] = {};
};
constexpr std::size_t SingleTextSlots = 1024;

SingleText& singleTextSlot(std::uint32_t bits) {
  thread_local std::array<SingleText, SingleTextSlots> slots;
  return slots[(bits * 2654435761u) >> 22];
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
  put(std::string_view(slot.text, slot.length));
}

void JsonTextWriter::String(std::string_view value) {
  beforeValue();
  quoted(value);
}

namespace {

// Whether the byte is written as it stands inside quotes.
constexpr bool isPlain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

}  // namespace

namespace {

// Where the run of plain bytes from i ends: eight bytes at a time while none
// of them can need an escape, then byte by byte.
std::size_t plainRunEnd(const char* data, std::size_t i, std::size_t size) {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t highs = 0x8080808080808080u;
  // Whether a byte of the word is below n (n at most 128).
  const auto hasBelow = [](std::uint64_t word, std::uint64_t n) { return ((word - ones * n) & ~word & highs) != 0; };
  while (i + 8 <= size) {
    std::uint64_t word = 0;
    std::memcpy(&word, data + i, sizeof word);
    if ((word & highs) != 0 || hasBelow(word, 0x20) || hasBelow(word ^ (ones * '"'), 1) ||
        hasBelow(word ^ (ones * '\\'), 1))
      break;
    i += 8;
  }
  while (i < size && isPlain(static_cast<unsigned char>(data[i]))) ++i;
  return i;
}

}  // namespace

void JsonTextWriter::quoted(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  const std::size_t start = _size;
  const char* const data = text.data();
  const std::size_t size = text.size();
  // Room for the text as it stands and both quotes; escapes ask for more.
  char* out = room(size + 2);
  *out++ = '"';
  std::size_t i = 0;
  while (i < size) {
    // The run of bytes that need no escape goes in at once.
    std::size_t end = plainRunEnd(data, i, size);
    std::memcpy(out, data + i, end - i);
    out += end - i;
    if (end == size) break;
    const char c = data[end];
    if (static_cast<unsigned char>(c) >= 0x80) {
      // Multi-byte text: let the library check and write it (it throws on
      // malformed UTF-8 exactly as a dump of the tree would).
      _size = start;
      put(nlohmann::ordered_json(std::string(text)).dump());
      return;
    }
    // An escape is at most six bytes for the one it replaces, and the rest of
    // the text still needs its room and the closing quote.
    _size = static_cast<std::size_t>(out - _out.data());
    out = room(6 + (size - end - 1) + 1);
    switch (c) {
      case '"': std::memcpy(out, "\\\"", 2), out += 2; break;
      case '\\': std::memcpy(out, "\\\\", 2), out += 2; break;
      case '\b': std::memcpy(out, "\\b", 2), out += 2; break;
      case '\f': std::memcpy(out, "\\f", 2), out += 2; break;
      case '\n': std::memcpy(out, "\\n", 2), out += 2; break;
      case '\r': std::memcpy(out, "\\r", 2), out += 2; break;
      case '\t': std::memcpy(out, "\\t", 2), out += 2; break;
      default: {
        const auto u = static_cast<unsigned char>(c);
        std::memcpy(out, "\\u00", 4);
        out[4] = hex[u >> 4];
        out[5] = hex[u & 0xF];
        out += 6;
      }
    }
    i = end + 1;
  }
  *out++ = '"';
  _size = static_cast<std::size_t>(out - _out.data());
}
