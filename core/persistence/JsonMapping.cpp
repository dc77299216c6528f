#include "core/persistence/JsonMapping.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_set>

#include "core/persistence/JsonCustomSettings.h"
#include "core/persistence/ValueConverters.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A text parsed in place, as the reader's own in-place stream, with a
// whitespace skip of its own: an indented save is mostly indents, which it
// passes sixteen bytes at a time. The text ends in TextPadding zero bytes.
struct InPlaceText : rapidjson::InsituStringStream {
  explicit InPlaceText(char* text) : rapidjson::InsituStringStream(text) {}
};

constexpr bool isJsonSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// A run of whitespace from where the text stands (at least one byte).
__attribute__((noinline)) void skipBlankRun(InPlaceText& text) {
  char* at = text.src_;
#if defined(__SSE2__)
  // Whitespace goes on at most to the zero byte that ends the text, and
  // sixteen bytes from any place before it lie inside the padding.
  const __m128i space = _mm_set1_epi8(' '), newline = _mm_set1_epi8('\n'), ret = _mm_set1_epi8('\r'),
                tab = _mm_set1_epi8('\t');
  for (;; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, space), _mm_cmpeq_epi8(bytes, newline)),
                                       _mm_or_si128(_mm_cmpeq_epi8(bytes, ret), _mm_cmpeq_epi8(bytes, tab)));
    const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xffffu;
    if (other != 0) {
      text.src_ = at + __builtin_ctz(other);
      return;
    }
  }
#else
  while (isJsonSpace(*at)) ++at;
  text.src_ = at;
#endif
}

// Found by the reader's calls through the stream's type, ahead of its own:
// between the tokens of a compact text there is nothing to skip.
[[maybe_unused]] inline __attribute__((always_inline)) void SkipWhitespace(InPlaceText& text) {
  if (isJsonSpace(*text.src_)) skipBlankRun(text);
}

}  // namespace

namespace rapidjson {
template <>
struct StreamTraits<InPlaceText> {
  enum { copyOptimization = 1 };
};
}  // namespace rapidjson

namespace jsonmap {

namespace {
std::mutex gRegistryMutex;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(TypeEntry entry) {
  const std::lock_guard<std::mutex> lock(gRegistryMutex);
  for (const TypeEntry& e : _entries) {
    if (e.type == entry.type) return;
    if (e.tag == entry.tag) Fail("Two record types share the tag '" + entry.tag + "'.");
  }
  _entries.push_back(std::move(entry));
}

namespace {

// The entries a thread found last: a read or a write of many records asks
// for the same few over and over. Entries are never removed or moved, so a
// remembered one stays valid without the lock.
struct RecentEntries {
  static constexpr std::size_t Size = 4;
  const TypeRegistry* registry = nullptr;
  std::array<const TypeEntry*, Size> entries{};
  std::size_t next = 0;

  template <class Matches>
  const TypeEntry* find(const TypeRegistry* owner, Matches matches) const {
    if (registry != owner) return nullptr;
    for (const TypeEntry* e : entries)
      if (e != nullptr && matches(*e)) return e;
    return nullptr;
  }
  // The entry of the very type object asked for: telling two different
  // types apart compares their names, which a look at the objects skips.
  const TypeEntry* findSame(const TypeRegistry* owner, std::type_index type) const {
    if (registry != owner) return nullptr;
    for (const TypeEntry* e : entries)
      if (e != nullptr && e->type.name() == type.name()) return e;
    return nullptr;
  }
  void remember(const TypeRegistry* owner, const TypeEntry* e) {
    if (registry != owner) {
      registry = owner;
      entries.fill(nullptr);
    }
    entries[next] = e;
    next = (next + 1) % Size;
  }
};

}  // namespace

const TypeEntry* TypeRegistry::FindByTag(std::string_view tag) const {
  thread_local RecentEntries recent;
  if (const TypeEntry* e = recent.find(this, [tag](const TypeEntry& entry) { return entry.tag == tag; })) return e;
  const std::lock_guard<std::mutex> lock(gRegistryMutex);
  for (const TypeEntry& e : _entries) {
    if (e.tag == tag) {
      recent.remember(this, &e);
      return &e;
    }
  }
  return nullptr;
}

const TypeEntry* TypeRegistry::FindByType(std::type_index type) const {
  thread_local RecentEntries recent;
  if (const TypeEntry* e = recent.findSame(this, type)) return e;
  if (const TypeEntry* e = recent.find(this, [type](const TypeEntry& entry) { return entry.type == type; })) return e;
  const std::lock_guard<std::mutex> lock(gRegistryMutex);
  for (const TypeEntry& e : _entries) {
    if (e.type == type) {
      recent.remember(this, &e);
      return &e;
    }
  }
  return nullptr;
}

std::string ModuleTag(std::string_view name) {
  std::string tag;
  tag.reserve(name.size() + 8);
  // Qualified C++ names read as dotted names.
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      tag += '.';
      ++i;
    } else {
      tag += name[i];
    }
  }
  // Element tags inside collection tags already carry the module.
  if (tag.size() > 8 && tag.compare(tag.size() - 8, 8, ", Vornak") == 0) return tag;
  return tag + ", Vornak";
}

void Fail(const std::string& message) { throw JsonReadError(message); }

void FailIn(std::string_view member, const std::exception& inner) {
  throw JsonReadError(std::string(member) + ": " + inner.what());
}

namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool tagIsFirst(const OrderedJson& in) { return in.is_object() && !in.empty() && in.items().begin().key() == "$type"; }

// Whether a member's name is this name: the first letters told apart before
// a call compares the rest (a name of one letter needs none).
bool sameName(std::string_view key, std::string_view name) {
  return key.size() == name.size() &&
         (name.empty() || (key[0] == name[0] &&
                           (name.size() == 1 || std::memcmp(key.data() + 1, name.data() + 1, name.size() - 1) == 0)));
}

// The member of that exact name, or none; of a repeated name the last one
// (as FastJson::member finds it).
std::optional<FastJson> lastMemberNamed(const FastJson& in, std::string_view name) {
  for (std::size_t i = in.size(); i-- > 0;) {
    if (sameName(in.nameAt(i), name)) return in.valueAt(i);
  }
  return std::nullopt;
}

}  // namespace

std::optional<FastJson> FindMember(const FastJson& in, std::string_view name, const JsonSettings& s) {
  if (!in.is_object()) return std::nullopt;
  if (std::optional<FastJson> found = lastMemberNamed(in, name)) return found;
  if (!s.caseInsensitiveKeys) return std::nullopt;
  for (const auto& [key, item] : in.items()) {
    if (equalIgnoringCase(key, name)) return item;
  }
  return std::nullopt;
}

std::optional<FastJson> FindMember(const FastJson& in, std::string_view name, const JsonSettings& s, MemberHint& hint) {
  // A small object is searched whole; so is one with a repeated name (whose
  // last member of that name is the one).
  constexpr std::size_t SmallObject = 8;
  if (!in.is_object() || in.size() <= SmallObject) return FindMember(in, name, s);
  if (hint.uniqueNames < 0) hint.uniqueNames = in.hasUniqueNames() ? 1 : 0;
  if (hint.uniqueNames == 0) return FindMember(in, name, s);
  const std::size_t count = in.size();
  for (std::size_t tried = 0, i = hint.next; tried < count; ++tried, i = i + 1 == count ? 0 : i + 1) {
    if (sameName(in.nameAt(i), name)) {
      hint.next = i + 1 == count ? 0 : i + 1;
      return in.valueAt(i);
    }
  }
  // No member of that exact name.
  return s.caseInsensitiveKeys ? FindMember(in, name, s) : std::nullopt;
}

bool HasTypeTag(const FastJson& in, const JsonSettings& s) {
  if (!in.is_object() || in.empty()) return false;
  if (s.typeTagFirstOnly) return (*in.items().begin()).first == "$type";
  return in.member("$type").has_value();
}

const TypeEntry* CheckTag(const FastJson& in, std::type_index declared, std::string_view declaredName,
                          bool firstKeyOnly) {
  if (!in.is_object()) return nullptr;
  const std::optional<FastJson> tag = in.member("$type");
  if (!tag) return nullptr;
  if (firstKeyOnly && (*in.items().begin()).first != "$type") return nullptr;
  if (!tag->is_string()) Fail("A \"$type\" tag must be a string.");
  const std::string_view text = tag->string_view();
  const TypeEntry* entry = TypeRegistry::Get().FindByTag(text);
  if (entry == nullptr) Fail("Unknown type tag '" + std::string(text) + "'.");
  // The same type objects first: telling different types apart compares names.
  if (entry->type.name() == declared.name()) return entry;
  for (const std::type_index& base : entry->bases)
    if (base.name() == declared.name()) return entry;
  if (entry->type == declared) return entry;
  for (const std::type_index& base : entry->bases)
    if (base == declared) return entry;
  Fail("Type tag '" + std::string(text) + "' does not name a '" + std::string(declaredName) + "'.");
}

FastJson ListValues(const FastJson& in, const JsonSettings& s, const std::string& expectedTag) {
  if (in.is_array()) return in;
  if (in.is_object()) {
    const std::optional<FastJson> values = in.member("$values");
    if (values && values->is_array()) {
      if (s.typed && HasTypeTag(in, s)) {
        const std::optional<FastJson> tag = in.member("$type");
        if (!tag->is_string() || tag->string_view() != expectedTag) {
          Fail("Unexpected type tag for a list: expected '" + expectedTag + "'.");
        }
      }
      return *values;
    }
  }
  Fail("Expected a list.");
}

const OrderedJson* FindMember(const OrderedJson& in, std::string_view name, const JsonSettings& s) {
  const auto found = in.find(name);
  if (found != in.end()) return &*found;
  if (!s.caseInsensitiveKeys || !in.is_object()) return nullptr;
  for (const auto& [key, item] : in.items()) {
    if (equalIgnoringCase(key, name)) return &item;
  }
  return nullptr;
}

bool SameKey(std::string_view key, std::string_view name, const JsonSettings& s) {
  return key == name || (s.caseInsensitiveKeys && equalIgnoringCase(key, name));
}

bool HasTypeTag(const OrderedJson& in, const JsonSettings& s) {
  if (s.typeTagFirstOnly) return tagIsFirst(in);
  return in.is_object() && in.contains("$type");
}

const TypeEntry* CheckTag(const OrderedJson& in, std::type_index declared, std::string_view declaredName,
                          bool firstKeyOnly) {
  const auto tag = in.find("$type");
  if (tag == in.end()) return nullptr;
  if (firstKeyOnly && !tagIsFirst(in)) return nullptr;
  if (!tag->is_string()) Fail("A \"$type\" tag must be a string.");
  const std::string text = tag->get<std::string>();
  const TypeEntry* entry = TypeRegistry::Get().FindByTag(text);
  if (entry == nullptr) Fail("Unknown type tag '" + text + "'.");
  if (entry->type == declared) return entry;
  for (const std::type_index& base : entry->bases)
    if (base == declared) return entry;
  Fail("Type tag '" + text + "' does not name a '" + std::string(declaredName) + "'.");
}

const OrderedJson& ListValues(const OrderedJson& in, const JsonSettings& s, const std::string& expectedTag) {
  if (in.is_array()) return in;
  if (in.is_object()) {
    const auto values = in.find("$values");
    if (values != in.end() && values->is_array()) {
      if (s.typed && HasTypeTag(in, s)) {
        const auto tag = in.find("$type");
        if (!tag->is_string() || tag->get<std::string>() != expectedTag) {
          Fail("Unexpected type tag for a list: expected '" + expectedTag + "'.");
        }
      }
      return *values;
    }
  }
  Fail("Expected a list.");
}

namespace {

const JsonValueConverter* converterFor(const JsonSettings& s, std::type_index type) {
  for (const JsonValueConverter* c : s.converters)
    if (c != nullptr && c->CanConvert(type)) return c;
  return nullptr;
}

}  // namespace

// Without an installed converter the value types keep the converters' written
// form and are read strictly (numbers only, exact names).
namespace {

// The standard converters write floats widened to doubles; under the
// shortest-float rule each component becomes its shortest single form.
void shortenComponents(OrderedJson& out, const JsonSettings& s) {
  if (!s.shortestFloats || !out.is_object()) return;
  for (auto& [key, item] : out.items()) {
    if (item.is_number_float()) item = JsonTextWriter::ShortestSingle(static_cast<float>(item.get<double>()));
  }
}

}  // namespace

void WriteVector3(OrderedJson& out, const engine::Vector3& v, const JsonSettings& s) {
  const JsonValueConverter* c = converterFor(s, typeid(engine::Vector3));
  (c != nullptr ? c : &Vector3Converter::Instance())->Write(out, &v);
  if (c == nullptr || dynamic_cast<const Vector3Converter*>(c) != nullptr) shortenComponents(out, s);
}

void WriteVector2(OrderedJson& out, const engine::Vector2& v, const JsonSettings& s) {
  const JsonValueConverter* c = converterFor(s, typeid(engine::Vector2));
  (c != nullptr ? c : &Vector2Converter::Instance())->Write(out, &v);
  if (c == nullptr || dynamic_cast<const Vector2Converter*>(c) != nullptr) shortenComponents(out, s);
}

void WriteColor(OrderedJson& out, const engine::Color& color, const JsonSettings& s) {
  const JsonValueConverter* c = converterFor(s, typeid(engine::Color));
  (c != nullptr ? c : &ColorConverter::Instance())->Write(out, &color);
  if (c == nullptr || dynamic_cast<const ColorConverter*>(c) != nullptr) shortenComponents(out, s);
}

namespace {

// The standard converters' layout as text; an installed converter of another
// kind writes through the tree.
template <class Standard, class V>
void writeComponentsText(JsonTextWriter& w, const V& value, const JsonSettings& s,
                         std::initializer_list<std::pair<const char*, float V::*>> components) {
  const JsonValueConverter* c = converterFor(s, typeid(V));
  if (c != nullptr && dynamic_cast<const Standard*>(c) == nullptr) return w.MarkUnsupported();
  w.BeginObject();
  for (const auto& [name, member] : components) {
    w.Key(name);
    if (s.shortestFloats)
      w.Single(value.*member);
    else
      w.Float(static_cast<double>(value.*member));
  }
  w.EndObject();
}

}  // namespace

void WriteVector3Text(JsonTextWriter& w, const engine::Vector3& v, const JsonSettings& s) {
  using V = engine::Vector3;
  writeComponentsText<Vector3Converter>(w, v, s, {{"x", &V::x}, {"y", &V::y}, {"z", &V::z}});
}

void WriteVector2Text(JsonTextWriter& w, const engine::Vector2& v, const JsonSettings& s) {
  using V = engine::Vector2;
  writeComponentsText<Vector2Converter>(w, v, s, {{"x", &V::x}, {"y", &V::y}});
}

void WriteColorText(JsonTextWriter& w, const engine::Color& c, const JsonSettings& s) {
  using C = engine::Color;
  writeComponentsText<ColorConverter>(w, c, s, {{"r", &C::r}, {"g", &C::g}, {"b", &C::b}, {"a", &C::a}});
}

namespace {

const OrderedJson* componentOf(const OrderedJson& in, const char* name) {
  const auto found = in.find(name);
  return found == in.end() ? nullptr : &*found;
}
std::optional<FastJson> componentOf(const FastJson& in, const char* name) { return in.member(name); }

template <class J>
float strictComponent(const J& in, const char* name, const char* type) {
  const auto found = componentOf(in, name);
  if (!found || !found->is_number()) {
    Fail(std::string("Missing '") + name + "' component for " + type + ".");
  }
  return found->template get<float>();
}

template <class J>
void readVector3(const J& in, engine::Vector3& v) {
  if (!in.is_object()) Fail("Cannot convert null to Vector3.");
  v = engine::Vector3(strictComponent(in, "x", "Vector3"), strictComponent(in, "y", "Vector3"),
                      strictComponent(in, "z", "Vector3"));
}

template <class J>
void readVector2(const J& in, engine::Vector2& v) {
  if (!in.is_object()) Fail("Cannot convert null to Vector2.");
  v = engine::Vector2(strictComponent(in, "x", "Vector2"), strictComponent(in, "y", "Vector2"));
}

template <class J>
void readColor(const J& in, engine::Color& c) {
  if (!in.is_object()) Fail("Cannot convert null to Color.");
  c = engine::Color(strictComponent(in, "r", "Color"), strictComponent(in, "g", "Color"),
                    strictComponent(in, "b", "Color"), strictComponent(in, "a", "Color"));
}

// A parsed document's value through the settings' converter: the standard
// ones read the view directly, any other is given the value as a tree.
template <class Standard, class T>
bool readThroughConverter(const FastJson& in, T& value, const JsonSettings& s) {
  const JsonValueConverter* c = converterFor(s, typeid(T));
  if (c == nullptr) return false;
  if (const auto* standard = dynamic_cast<const Standard*>(c))
    standard->Read(in, &value);
  else
    c->Read(in.ToTree(), &value);
  return true;
}

}  // namespace

void ReadVector3(const OrderedJson& in, engine::Vector3& v, const JsonSettings& s) {
  if (const auto* c = converterFor(s, typeid(engine::Vector3))) return c->Read(in, &v);
  readVector3(in, v);
}

void ReadVector2(const OrderedJson& in, engine::Vector2& v, const JsonSettings& s) {
  if (const auto* c = converterFor(s, typeid(engine::Vector2))) return c->Read(in, &v);
  readVector2(in, v);
}

void ReadColor(const OrderedJson& in, engine::Color& c, const JsonSettings& s) {
  if (const auto* conv = converterFor(s, typeid(engine::Color))) return conv->Read(in, &c);
  readColor(in, c);
}

void ReadVector3(const FastJson& in, engine::Vector3& v, const JsonSettings& s) {
  if (!readThroughConverter<Vector3Converter>(in, v, s)) readVector3(in, v);
}

void ReadVector2(const FastJson& in, engine::Vector2& v, const JsonSettings& s) {
  if (!readThroughConverter<Vector2Converter>(in, v, s)) readVector2(in, v);
}

void ReadColor(const FastJson& in, engine::Color& c, const JsonSettings& s) {
  if (!readThroughConverter<ColorConverter>(in, c, s)) readColor(in, c);
}

}  // namespace jsonmap

JsonSettings JsonSettings::Typed(bool indented) {
  JsonSettings s = JsonCustomSettings::CreateDefaultSettings();
  s.typed = true;
  s.indented = indented;
  return s;
}

JsonSettings JsonSettings::LevelText(bool indented) {
  JsonSettings s = Typed(indented);
  s.shortestFloats = true;
  s.caseInsensitiveKeys = true;
  s.typeTagFirstOnly = true;
  return s;
}

JsonSettings JsonSettings::Untyped(bool indented) {
  JsonSettings s = JsonCustomSettings::CreateDefaultSettings();
  s.typed = false;
  s.indented = indented;
  return s;
}

namespace {

// Whether a number's text that does not fit a double is too large for one
// (else it is too small to be told from zero): the power of ten of its first
// non-zero digit, plus its exponent.
bool isTooLargeForADouble(const char* text, const char* end) {
  const char* c = text;
  if (c != end && *c == '-') ++c;
  bool pointSeen = false;
  bool digitSeen = false;
  long leadingPower = 0;
  for (; c != end && *c != 'e' && *c != 'E'; ++c) {
    if (*c == '.') {
      pointSeen = true;
    } else if (!digitSeen && *c == '0') {
      if (pointSeen) --leadingPower;
    } else {
      digitSeen = true;
      if (!pointSeen) ++leadingPower;
    }
  }
  if (!digitSeen) return false;
  long exponent = 0;
  bool negative = false;
  if (c != end) ++c;
  if (c != end && (*c == '+' || *c == '-')) negative = *c++ == '-';
  for (; c != end && *c >= '0' && *c <= '9'; ++c) exponent = std::min(exponent * 10 + (*c - '0'), 1'000'000'000L);
  return leadingPower + (negative ? -exponent : exponent) > 0;
}

// Whether every byte of a text is plain ASCII, a word at a time.
bool isPlainAscii(std::string_view text) {
  std::uint64_t high = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixty-four bytes at a time, their top bits gathered at the end.
  __m128i seen = _mm_setzero_si128();
  for (; i + 64 <= text.size(); i += 64) {
    const auto* at = reinterpret_cast<const __m128i*>(text.data() + i);
    seen = _mm_or_si128(seen, _mm_or_si128(_mm_or_si128(_mm_loadu_si128(at), _mm_loadu_si128(at + 1)),
                                           _mm_or_si128(_mm_loadu_si128(at + 2), _mm_loadu_si128(at + 3))));
  }
  if (_mm_movemask_epi8(seen) != 0) return false;
#endif
  for (; i + sizeof(high) <= text.size(); i += sizeof(high)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, sizeof(word));
    high |= word;
  }
  for (; i < text.size(); ++i) high |= static_cast<unsigned char>(text[i]);
  return (high & 0x8080808080808080ull) == 0;
}

// The reader stops when a handler refuses a value; ours refuse only a number
// too large for a double, or nesting past the limit.
std::string readErrorOf(const rapidjson::ParseResult& result, bool tooDeep) {
  if (tooDeep) return "nested deeper than " + std::to_string(JsonMapping::MaxNestingDepth) + " levels";
  if (result.Code() == rapidjson::kParseErrorTermination) return "number too large for a double";
  return rapidjson::GetParseError_En(result.Code());
}

// Reads a number's text the slow way (see readNumberText): every case the
// one-pass reading leaves to it.
template <class Sink>
bool readNumberTextInFull(const char* text, const char* end, Sink& sink) {
  bool integral = true;
  for (const char* c = text; c != end; ++c) {
    if (*c == '.' || *c == 'e' || *c == 'E') {
      integral = false;
      break;
    }
  }
  if (integral) {
    if (text != end && *text == '-') {
      std::int64_t i = 0;
      const auto [at, error] = std::from_chars(text, end, i);
      if (error == std::errc() && at == end) return sink.number(i);
    } else {
      std::uint64_t u = 0;
      const auto [at, error] = std::from_chars(text, end, u);
      if (error == std::errc() && at == end) return sink.number(u);
    }
  }
  double d = 0.0;
  const auto [at, error] = std::from_chars(text, end, d);
  if (at != end) return false;
  if (error == std::errc::result_out_of_range) {
    if (isTooLargeForADouble(text, end)) return false;
    d = (text != end && *text == '-') ? -0.0 : 0.0;
  } else if (error != std::errc()) {
    return false;
  }
  return sink.number(d);
}

// A number's text read once: its digits (up to 19 significant ones), the
// power of ten they stand at, and its kind.
struct NumberDigits {
  static constexpr int MaxDigits = 19;  // any 19 digits fit 64 bits
  std::uint64_t digits = 0;
  int taken = 0;      // significant digits in `digits`
  bool whole = true;  // no digit left out
  int power = 0;
  bool negative = false;
  bool integral = true;

  void take(unsigned digit) {
    if (digits == 0 && digit == 0) return;  // a leading zero
    if (taken == MaxDigits) {
      whole = false;
      return;
    }
    digits = digits * 10 + digit;
    ++taken;
  }
};

// The value of a number's text from its digits, as readNumberText says; the
// text itself when they do not settle it.
template <class Sink>
bool numberFromDigits(const NumberDigits& n, const char* text, const char* end, Sink& sink) {
  constexpr int MaxExactPower = 22;
  static constexpr double Powers[MaxExactPower + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (!n.whole) return readNumberTextInFull(text, end, sink);
  const std::uint64_t digits = n.digits;
  const int power = n.power;
  const bool negative = n.negative;
  if (n.integral) {
    if (!negative) return sink.number(digits);
    constexpr std::uint64_t Lowest = std::uint64_t{1} << 63;  // the magnitude of the lowest int64
    if (digits < Lowest) return sink.number(-static_cast<std::int64_t>(digits));
    if (digits == Lowest) return sink.number(std::numeric_limits<std::int64_t>::min());
    return readNumberTextInFull(text, end, sink);
  }
  if (power < -MaxExactPower || power > MaxExactPower) return readNumberTextInFull(text, end, sink);
  constexpr std::uint64_t MaxExactDigits = std::uint64_t{1} << 53;
  if (digits <= MaxExactDigits) {
    const double magnitude =
        power < 0 ? static_cast<double>(digits) / Powers[-power] : static_cast<double>(digits) * Powers[power];
    return sink.number(negative ? -magnitude : magnitude);
  }
  // More digits than a double holds (a double's full 17): with a 64-bit
  // significand, the digits and the power of ten are exact and the result is
  // rounded once to it; rounding that to a double is the nearest double
  // unless the first rounding landed exactly halfway between two doubles.
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    const long double wide = power < 0 ? static_cast<long double>(digits) / static_cast<long double>(Powers[-power])
                                       : static_cast<long double>(digits) * static_cast<long double>(Powers[power]);
    std::uint64_t significand = 0;
    std::memcpy(&significand, &wide, sizeof significand);  // the low 8 bytes of the x87 format
    constexpr std::uint64_t DroppedBits = (std::uint64_t{1} << 11) - 1;
    constexpr std::uint64_t Halfway = std::uint64_t{1} << 10;
    if ((significand & DroppedBits) != Halfway) {
      const double magnitude = static_cast<double>(wide);
      return sink.number(negative ? -magnitude : magnitude);
    }
  }
  return readNumberTextInFull(text, end, sink);
}

// Reads a number's text as the reader hands it over: an integer that fits
// 64 bits stays an integer (signed only when negative), anything else is the
// nearest double, a number too small for one is zero, and one too large for
// one is refused. Hands the value to sink.number(...).
//
// The text is read once: its digits (up to 19 significant ones), point and
// exponent. An integer is then whole; a number of at most 2^53 in its digits
// and a power of ten of at most 22 either way is one exact multiplication or
// division of two doubles, so the nearest double (what nearly every saved
// number is). Everything else is read in full.
template <class Sink>
bool readNumberText(const char* text, const char* end, Sink& sink) {
  NumberDigits n;
  const char* c = text;
  n.negative = c != end && *c == '-';
  if (n.negative) ++c;
  for (; c != end && static_cast<unsigned>(*c - '0') < 10; ++c) n.take(static_cast<unsigned>(*c - '0'));
  if (c != end && *c == '.') {
    n.integral = false;
    for (++c; c != end && static_cast<unsigned>(*c - '0') < 10; ++c) {
      n.take(static_cast<unsigned>(*c - '0'));
      --n.power;
    }
  }
  if (c != end && (*c == 'e' || *c == 'E')) {
    n.integral = false;
    ++c;
    const bool negativeExponent = c != end && *c == '-';
    if (c != end && (*c == '-' || *c == '+')) ++c;
    int exponent = 0;
    for (; c != end && static_cast<unsigned>(*c - '0') < 10; ++c) {
      if (exponent < 100000) exponent = exponent * 10 + (*c - '0');
    }
    n.power += negativeExponent ? -exponent : exponent;
  }
  if (c != end) return readNumberTextInFull(text, end, sink);
  return numberFromDigits(n, text, end, sink);
}

}  // namespace

namespace {

// Builds the tree from the fast reader's events, as the tree's own parser
// would: integers stay integers (unsigned when not negative), every other
// number is a double read to the nearest value, and a repeated key keeps its
// first place with the last value.
class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
 public:
  static constexpr int MaxDepth = JsonMapping::MaxNestingDepth;

  OrderedJson root;
  bool tooDeep = false;

  bool Null() { return value(OrderedJson(nullptr)); }
  bool Bool(bool b) { return value(OrderedJson(b)); }
  bool Int(int i) { return signedValue(i); }
  bool Uint(unsigned u) { return value(OrderedJson(static_cast<std::uint64_t>(u))); }
  bool Int64(std::int64_t i) { return signedValue(i); }
  bool Uint64(std::uint64_t u) { return value(OrderedJson(u)); }
  bool Double(double d) { return value(OrderedJson(d)); }
  // Numbers come as their text: integers that fit stay integers, the rest are
  // read to the nearest double.
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    return readNumberText(text, text + length, *this);
  }
  bool number(std::int64_t i) { return signedValue(i); }
  bool number(std::uint64_t u) { return Uint64(u); }
  bool number(double d) { return Double(d); }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return value(OrderedJson(std::string(text, length)));
  }
  bool StartObject() { return open(OrderedJson::object()); }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    _key.assign(text, length);
    return true;
  }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(OrderedJson::array()); }
  bool EndArray(rapidjson::SizeType) { return close(); }

 private:
  // An open container. Its members (or items) are gathered in the scratch
  // of its depth and go into it, in one allocation, when it closes.
  struct Frame {
    OrderedJson* node;
    bool isObject;
  };
  // Kept from one container to the next of the same depth, for its capacity.
  struct Scratch {
    std::vector<std::pair<std::string, OrderedJson>> members;
    std::vector<OrderedJson> items;
    std::unordered_set<std::string> keys;  // filled once an object is large
  };

  // Integers the reader hands over as signed are negative (or "-0").
  template <class I>
  bool signedValue(I i) {
    return value(OrderedJson(static_cast<std::int64_t>(i)));
  }

  // Where the value went; it stays there while a container it is stays open.
  OrderedJson* place(OrderedJson&& v) {
    if (_stack.empty()) {
      root = std::move(v);
      return &root;
    }
    Scratch& top = _scratch[_stack.size() - 1];
    if (!_stack.back().isObject) {
      top.items.push_back(std::move(v));
      return &top.items.back();
    }
    auto& members = top.members;
    constexpr std::size_t kLinearLimit = 16;
    if (members.size() < kLinearLimit) {
      for (auto& member : members) {
        if (member.first == _key) {
          member.second = std::move(v);
          return &member.second;
        }
      }
    } else {
      if (top.keys.empty()) {
        for (const auto& member : members) top.keys.insert(member.first);
      }
      if (!top.keys.insert(_key).second) {
        for (auto& member : members) {
          if (member.first == _key) {
            member.second = std::move(v);
            return &member.second;
          }
        }
      }
    }
    members.emplace_back(_key, std::move(v));
    return &members.back().second;
  }

  bool value(OrderedJson&& v) {
    place(std::move(v));
    return true;
  }
  bool open(OrderedJson&& container) {
    if (static_cast<int>(_stack.size()) >= MaxDepth) {
      tooDeep = true;
      return false;
    }
    const bool isObject = container.is_object();
    OrderedJson* node = place(std::move(container));
    _stack.push_back(Frame{node, isObject});
    if (_scratch.size() < _stack.size()) _scratch.emplace_back();
    return true;
  }
  bool close() {
    Scratch& top = _scratch[_stack.size() - 1];
    OrderedJson& node = *_stack.back().node;
    if (_stack.back().isObject) {
      auto& members = node.get_ref<OrderedJson::object_t&>();
      members.reserve(top.members.size());
      for (auto& member : top.members) members.emplace_back(std::move(member.first), std::move(member.second));
      top.members.clear();
      top.keys.clear();
    } else {
      auto& items = node.get_ref<OrderedJson::array_t&>();
      items.reserve(top.items.size());
      for (auto& item : top.items) items.push_back(std::move(item));
      top.items.clear();
    }
    _stack.pop_back();
    return true;
  }

  std::vector<Frame> _stack;
  // A deque: a new depth moves none of the others (nor the nodes they hold).
  std::deque<Scratch> _scratch;
  std::string _key;
};

// Line and column (from 1) of a byte offset.
std::string positionOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

}  // namespace

OrderedJson JsonMapping::Parse(std::string_view text) {
  TreeBuilder builder;
  rapidjson::Reader reader;
  rapidjson::MemoryStream stream(text.data(), text.size());
  constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
  // Plain ASCII cannot hold a malformed sequence: only other text is checked.
  const rapidjson::ParseResult result =
      isPlainAscii(text) ? reader.Parse<kFlags>(stream, builder)
                         : reader.Parse<kFlags | rapidjson::kParseValidateEncodingFlag>(stream, builder);
  if (!result) {
    const std::size_t offset = result.Offset();
    throw JsonReadError("Malformed JSON at " + positionOf(text, offset) + ": " + readErrorOf(result, builder.tooDeep));
  }
  // The reader takes a zero byte for the end of the text.
  if (stream.Tell() != text.size()) {
    throw JsonReadError("Malformed JSON at " + positionOf(text, stream.Tell()) + ": content after the document");
  }
  return std::move(builder.root);
}

namespace {

// Hands the reader's events to a document, refusing nesting past the limit.
class DepthLimitedDocument {
 public:
  explicit DepthLimitedDocument(rapidjson::Document& document) : _document(document) {}
  bool tooDeep = false;

  bool Null() { return _document.Null(); }
  bool Bool(bool b) { return _document.Bool(b); }
  bool Int(int i) { return _document.Int(i); }
  bool Uint(unsigned u) { return _document.Uint(u); }
  bool Int64(std::int64_t i) { return _document.Int64(i); }
  bool Uint64(std::uint64_t u) { return _document.Uint64(u); }
  bool Double(double d) { return _document.Double(d); }
  // Numbers come as their text, read here rather than by the reader's own
  // full-precision conversion (which indexes past its power table for some
  // overlong numbers).
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    return readNumberText(text, text + length, *this);
  }
  bool number(std::int64_t i) { return _document.Int64(i); }
  bool number(std::uint64_t u) { return _document.Uint64(u); }
  bool number(double d) { return _document.Double(d); }
  bool String(const char* text, rapidjson::SizeType length, bool copy) { return _document.String(text, length, copy); }
  bool StartObject() { return open() && _document.StartObject(); }
  bool Key(const char* text, rapidjson::SizeType length, bool copy) { return _document.Key(text, length, copy); }
  bool EndObject(rapidjson::SizeType count) {
    --_depth;
    return _document.EndObject(count);
  }
  bool StartArray() { return open() && _document.StartArray(); }
  bool EndArray(rapidjson::SizeType count) {
    --_depth;
    return _document.EndArray(count);
  }

 private:
  bool open() {
    if (++_depth > JsonMapping::MaxNestingDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  }
  rapidjson::Document& _document;
  int _depth = 0;
};

// Whether a text holds a number with more digits than a double can mean
// (the level comparison reads such texts at normal precision).
bool containsOverlongNumber(std::string_view text) {
  // Our writers' numbers have at most 17 significant digits and an exponent
  // of two digits; beyond that the reader's full-precision path is not safe.
  constexpr std::size_t MaxDigits = 20;
  constexpr std::size_t MaxExponentDigits = 2;
  bool overlong = false;
  // Digits in a row (a mantissa split by its point counts whole), and the
  // digits of an exponent after leading zeros.
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (++run > MaxDigits) overlong = true;
      continue;
    }
    if (c == '.' && run > 0) continue;
    if ((c == 'e' || c == 'E') && run > 0) {
      std::size_t j = i + 1;
      if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
      while (j < text.size() && text[j] == '0') ++j;
      std::size_t exponentDigits = 0;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
        ++j;
        if (++exponentDigits > MaxExponentDigits) overlong = true;
      }
      i = j - 1;
    }
    run = 0;
  }
  return overlong;
}

}  // namespace

bool JsonMapping::ContainsOverlongDigitRun(std::string_view text) { return containsOverlongNumber(text); }

namespace {

OrderedJson treeOf(const rapidjson::Value& value) {
  switch (value.GetType()) {
    case rapidjson::kNullType: return OrderedJson(nullptr);
    case rapidjson::kFalseType: return OrderedJson(false);
    case rapidjson::kTrueType: return OrderedJson(true);
    case rapidjson::kStringType: return OrderedJson(std::string(value.GetString(), value.GetStringLength()));
    case rapidjson::kNumberType:
      if (value.IsDouble()) return OrderedJson(value.GetDouble());
      if (value.IsUint64()) return OrderedJson(value.GetUint64());
      return OrderedJson(value.GetInt64());
    case rapidjson::kArrayType: {
      OrderedJson items = OrderedJson::array();
      for (const rapidjson::Value& item : value.GetArray()) items.push_back(treeOf(item));
      return items;
    }
    case rapidjson::kObjectType: {
      OrderedJson members = OrderedJson::object();
      for (const auto& member : value.GetObject()) {
        members[std::string(member.name.GetString(), member.name.GetStringLength())] = treeOf(member.value);
      }
      return members;
    }
  }
  return OrderedJson(nullptr);
}

}  // namespace

OrderedJson FastJson::ToTree() const { return treeOf(*_value); }

bool FastJson::hasUniqueNames() const {
  thread_local std::vector<std::string_view> names;
  names.clear();
  for (std::size_t i = 0, count = size(); i < count; ++i) names.push_back(nameAt(i));
  std::sort(names.begin(), names.end());
  return std::adjacent_find(names.begin(), names.end()) == names.end();
}

namespace {

// The values' pool grows by chunks of this size past what the last parse took.
constexpr std::size_t ValueChunkBytes = 64 * 1024;
// What a parse stack starts with.
constexpr std::size_t FirstStackBytes = 1024;
// Zero bytes after the copy of a text that is parsed in place. The reader's
// encoding check takes every tail byte of a multi-byte sequence before
// judging it, even past the end (four keep a sequence cut off at the end of
// the text inside the copy); the whitespace skip reads sixteen bytes from any
// whitespace before the end.
constexpr std::size_t TextPadding = 16;

}  // namespace

JsonDocument::JsonDocument() {
  _values.emplace(ValueChunkBytes, &_chunks);
  _document.emplace(&*_values, FirstStackBytes);
}

JsonDocument::~JsonDocument() {
  _document.reset();
  _values.reset();
}

std::size_t JsonDocument::KeptBytes() const {
  const std::size_t pool = std::max(_poolBytes, _values->Capacity());
  return _text.capacity() + pool + _stackBytes;
}

void JsonDocument::Release() {
  _document.reset();
  _values.reset();
  _pool.reset();
  _poolBytes = 0;
  _stackBytes = 0;
  std::vector<char>().swap(_text);
  _values.emplace(ValueChunkBytes, &_chunks);
  _document.emplace(&*_values, FirstStackBytes);
}

rapidjson::Document& JsonDocument::prepare(std::size_t textBytes) {
  // What the last parse's values took, the pool included: the pool grows to
  // hold it whole (its chunks are handed back as the allocator goes).
  const std::size_t used = _values->Capacity();
  _document.reset();
  _values.reset();
  if (used > _poolBytes) {
    const std::size_t grown = used + used / 8 + 64;
    _pool.reset();
    _pool = std::make_unique_for_overwrite<char[]>(grown);
    _poolBytes = grown;
  }
  if (_pool) {
    _values.emplace(_pool.get(), _poolBytes, ValueChunkBytes, &_chunks);
  } else {
    _values.emplace(ValueChunkBytes, &_chunks);
  }
  _document.emplace(&*_values, std::max(_stackBytes, FirstStackBytes));
  _text.reserve(textBytes + TextPadding);
  return *_document;
}

namespace {

thread_local bool tKeptDocumentHeld = false;

}  // namespace

KeptJsonDocument::KeptJsonDocument() {
  if (tKeptDocumentHeld) {
    _own = std::make_unique<JsonDocument>();
    _document = _own.get();
    return;
  }
  // Made on first use and kept for the thread's life.
  static thread_local JsonDocument kept;
  tKeptDocumentHeld = true;
  _document = &kept;
}

KeptJsonDocument::~KeptJsonDocument() {
  if (_own) return;
  if (_document->KeptBytes() > KeptLimit) _document->Release();
  tKeptDocumentHeld = false;
}

namespace {

// How documents are read: in place, numbers handed over as their text, by
// the reader's recursive descent (quicker than its state machine; the
// handler refuses an object or a list past the nesting limit before the
// reader goes into it, so the descent is never deeper than the limit).
constexpr unsigned kDocumentFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseInsituFlag;
constexpr unsigned kCheckedDocumentFlags = kDocumentFlags | rapidjson::kParseValidateEncodingFlag;

constexpr bool isDigit(char c) { return static_cast<unsigned>(c - '0') < 10; }

// The end of a number's text when it is of the form nearly every saved
// number has, in which the reader finds no fault and hands the text over
// whole: an optional minus, an integer of at most 18 digits (far from the
// reader's 64-bit bounds), an optional fraction, no exponent; its digits are
// read on the way, as readNumberText reads them. Null for any other number,
// which the reader's own scan takes (with its checks). The text ends in a
// zero byte.
const char* scanPlainNumber(const char* c, NumberDigits& n) {
  constexpr std::ptrdiff_t MaxIntegerDigits = 18;
  n.negative = *c == '-';
  if (n.negative) ++c;
  if (*c == '0') {
    ++c;  // the reader takes no digit after a leading zero
  } else if (*c >= '1' && *c <= '9') {
    const char* first = c;
    for (; isDigit(*c); ++c) n.take(static_cast<unsigned>(*c - '0'));
    if (c - first > MaxIntegerDigits) return nullptr;
  } else {
    return nullptr;
  }
  if (*c == '.') {
    n.integral = false;
    ++c;
    if (!isDigit(*c)) return nullptr;
    for (; isDigit(*c); ++c) {
      n.take(static_cast<unsigned>(*c - '0'));
      --n.power;
    }
  }
  if (*c == 'e' || *c == 'E') return nullptr;
  return c;
}

// A run of a string up to its quote, a backslash or a control byte, found
// sixteen bytes at a time and moved down to where the in-place copy stands
// when an escape came before it. The text ends in TextPadding zero bytes
// and a string stops at the first of them at the latest, so every load
// starts before that byte and ends inside the padding.
inline void scanPlainStringRun(InPlaceText& text) {
  char* at = text.src_;
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), control = _mm_set1_epi8(0x1f);
  for (;; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                      _mm_cmpeq_epi8(_mm_max_epu8(bytes, control), control));
    const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(stop));
    if (found != 0) {
      at += __builtin_ctz(found);
      break;
    }
  }
#else
  while (*at != '"' && *at != '\\' && static_cast<unsigned char>(*at) >= 0x20) ++at;
#endif
  const std::size_t length = static_cast<std::size_t>(at - text.src_);
  if (text.dst_ != text.src_) std::memmove(text.dst_, text.src_, length);
  text.dst_ += length;
  text.src_ = at;
}

}  // namespace

// The reader's number and string scans for the document's in-place text.
namespace rapidjson {

using DocumentReader = GenericReader<UTF8<>, UTF8<>, CrtAllocator>;

// A plain number is handed over as the reader would hand it; any other goes
// through the reader's own scan (a flag that only ends a parse at the root
// picks it).
#define VORNAK_PLAIN_NUMBERS_(flags)                                                                           \
  template <>                                                                                                  \
  template <>                                                                                                  \
  void DocumentReader::ParseNumber<flags, InPlaceText, DepthLimitedDocument>(InPlaceText & is,                 \
                                                                             DepthLimitedDocument & handler) { \
    const char* start = is.src_;                                                                               \
    NumberDigits digits;                                                                                       \
    const char* end = scanPlainNumber(start, digits);                                                          \
    if (end == nullptr) return ParseNumber<(flags) | kParseStopWhenDoneFlag>(is, handler);                     \
    const std::size_t startOffset = is.Tell();                                                                 \
    is.src_ += end - start;                                                                                    \
    if (RAPIDJSON_UNLIKELY(!numberFromDigits(digits, start, end, handler)))                                    \
      RAPIDJSON_PARSE_ERROR(kParseErrorTermination, startOffset);                                              \
  }
VORNAK_PLAIN_NUMBERS_(kDocumentFlags)
VORNAK_PLAIN_NUMBERS_(kCheckedDocumentFlags)
#undef VORNAK_PLAIN_NUMBERS_

// Without comments the reader's skip between tokens is the stream's own,
// here kept in the reader's loops rather than called.
template <>
template <>
inline __attribute__((always_inline)) void DocumentReader::SkipWhitespaceAndComments<kDocumentFlags, InPlaceText>(
    InPlaceText& is) {
  SkipWhitespace(is);
}
template <>
template <>
inline __attribute__((always_inline)) void
DocumentReader::SkipWhitespaceAndComments<kCheckedDocumentFlags, InPlaceText>(InPlaceText& is) {
  SkipWhitespace(is);
}

// Called only for text whose encoding is not checked (plain ASCII).
template <>
template <>
inline void DocumentReader::ScanCopyUnescapedString<InPlaceText, InPlaceText>(InPlaceText& is, InPlaceText&) {
  scanPlainStringRun(is);
}

}  // namespace rapidjson

void JsonMapping::ParseInto(std::string_view text, JsonDocument& document) {
  rapidjson::Document& target = document.prepare(text.size());
  DepthLimitedDocument handler(target);
  rapidjson::Reader reader;
  // Parsed in place in the document's copy, so strings are not copied again.
  std::vector<char>& buffer = document._text;
  buffer.assign(text.begin(), text.end());
  buffer.insert(buffer.end(), TextPadding, '\0');
  InPlaceText stream(buffer.data());

  // Checking every character's encoding is most of the reader's time; a
  // text of plain ASCII (nearly every one) cannot hold a malformed sequence.
  const bool ascii = isPlainAscii(text);
  rapidjson::ParseResult result;
  auto generate = [&](rapidjson::Document& parsed) {
    result =
        ascii ? reader.Parse<kDocumentFlags>(stream, handler) : reader.Parse<kCheckedDocumentFlags>(stream, handler);
    // The next parse's stack starts as large as this one's grew.
    document._stackBytes = std::max(document._stackBytes, parsed.GetStackCapacity());
    return !result.IsError();
  };
  target.Populate(generate);
  if (result.IsError()) {
    const std::size_t offset = result.Offset();
    throw JsonReadError("Malformed JSON at " + positionOf(text, offset) + ": " + readErrorOf(result, handler.tooDeep));
  }
  if (stream.Tell() != text.size()) {
    throw JsonReadError("Malformed JSON at " + positionOf(text, stream.Tell()) + ": content after the document");
  }
}
