#pragma once
// How the game's records map onto JSON: every saved record, container and level
// file goes through here, so what is written reads back and stored data keeps
// its shape.
//
//   struct HighScoreData { int Score = 0; std::string Name; };
//   VORNAK_JSON_RECORD(HighScoreData, Score, Name)
//
//   std::string text = JsonMapping::Serialize(record, JsonSettings::Typed());
//   HighScoreData back = JsonMapping::Deserialize<HighScoreData>(text, JsonSettings::Typed());
//
// Members are written in the order they are declared to the macro, under their
// own names. Typed JSON gives every object a first member "$type" ("Name,
// Vornak") and writes every list as {"$type", "$values"}; a "$type" is resolved
// only through the registry of the game's own record types, so an unknown or
// unexpected tag is a read failure, never a constructed object. Untyped reads
// skip "$type" and accept both list forms. Reading fills a freshly constructed
// object: missing members keep their constructor values, unknown ones are
// ignored, property setters run.
//
// Records with properties (a getter and a setter) or a base record declare
// their members by hand:
//
//   template <> struct JsonRecordTraits<SaveDataContainer> {
//     static constexpr std::string_view name = "SaveDataContainer";
//     template <class V> static void members(V& v) {
//       v.field("Version", &SaveDataContainer::Version);
//       v.property("Settings", &SaveDataContainer::GetSettings, &SaveDataContainer::SetSettings);
//     }
//   };
//
// A record written by a newer build may carry members this build does not
// know. A record that must hand them back unchanged names one JSON object
// member last, `v.unknownMembers(&Record::Unknown)`: reading keeps every
// member no other entry names (the type tag aside), writing puts them back
// after the known ones.

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <rapidjson/document.h>
#include <nlohmann/json.hpp>

#include "core/persistence/JsonTextWriter.h"
#include "engine/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

using OrderedJson = nlohmann::ordered_json;

// A number read into a single. Beyond a single's range the cast is undefined
// (and in practice infinite, which writes as null and never reads back): it is
// clamped to the range, as numbers read into integers are.
inline float NarrowToSingle(double number) {
  constexpr double most = static_cast<double>(std::numeric_limits<float>::max());
  if (number >= most) return std::numeric_limits<float>::max();
  if (number <= -most) return std::numeric_limits<float>::lowest();
  return static_cast<float>(number);
}

// A read-only view of a value of a parsed document (JsonDocument): the reading
// side of the mapping works on these as on trees, without building one.
class FastJson {
 public:
  FastJson() = default;
  explicit FastJson(const rapidjson::Value* value) : _value(value) {}

  bool is_null() const { return _value->IsNull(); }
  bool is_object() const { return _value->IsObject(); }
  bool is_array() const { return _value->IsArray(); }
  bool is_string() const { return _value->IsString(); }
  bool is_boolean() const { return _value->IsBool(); }
  bool is_number() const { return _value->IsNumber(); }
  bool is_number_integer() const { return _value->IsNumber() && !_value->IsDouble(); }
  bool is_number_float() const { return _value->IsDouble(); }
  bool empty() const {
    return _value->IsObject() ? _value->MemberCount() == 0 : _value->IsArray() ? _value->Size() == 0 : false;
  }
  std::size_t size() const {
    return _value->IsArray() ? _value->Size() : _value->IsObject() ? _value->MemberCount() : (_value->IsNull() ? 0 : 1);
  }
  FastJson operator[](std::size_t i) const { return FastJson(&(*_value)[static_cast<rapidjson::SizeType>(i)]); }
  std::string_view string_view() const { return {_value->GetString(), _value->GetStringLength()}; }

  // As the tree converts: any number to any arithmetic type by a cast.
  template <class T>
  T get() const {
    if constexpr (std::is_same_v<T, std::string>) {
      return std::string(_value->GetString(), _value->GetStringLength());
    } else if constexpr (std::is_same_v<T, bool>) {
      return _value->GetBool();
    } else {
      if (_value->IsDouble()) {
        const double number = _value->GetDouble();
        if constexpr (std::is_integral_v<T>) {
          // Beyond the type's range a cast is undefined: clamp to the range.
          if (number != number) return T{};
          if (number <= static_cast<double>(std::numeric_limits<T>::lowest())) return std::numeric_limits<T>::lowest();
          if (number >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
        }
        if constexpr (std::is_same_v<T, float>) return NarrowToSingle(number);
        return static_cast<T>(number);
      }
      if (_value->IsUint64()) return static_cast<T>(_value->GetUint64());
      return static_cast<T>(_value->GetInt64());
    }
  }

  // The member of that exact name, or none; of a repeated name the last one,
  // as the tree keeps it.
  std::optional<FastJson> member(std::string_view name) const {
    const auto begin = _value->MemberBegin();
    for (auto it = _value->MemberEnd(); it != begin;) {
      --it;
      if (it->name.GetStringLength() == name.size() &&
          std::memcmp(it->name.GetString(), name.data(), name.size()) == 0) {
        return FastJson(&it->value);
      }
    }
    return std::nullopt;
  }

  // Of an object: the name and the value of its member at index i.
  std::string_view nameAt(std::size_t i) const {
    const auto& member = _value->MemberBegin()[static_cast<std::ptrdiff_t>(i)];
    return {member.name.GetString(), member.name.GetStringLength()};
  }
  FastJson valueAt(std::size_t i) const {
    return FastJson(&_value->MemberBegin()[static_cast<std::ptrdiff_t>(i)].value);
  }
  // Of an object: whether no two members share a name.
  bool hasUniqueNames() const;

  // Members as (key, value) pairs, in their order.
  class MemberIterator {
   public:
    explicit MemberIterator(rapidjson::Value::ConstMemberIterator it) : _it(it) {}
    std::pair<std::string_view, FastJson> operator*() const {
      return {std::string_view(_it->name.GetString(), _it->name.GetStringLength()), FastJson(&_it->value)};
    }
    MemberIterator& operator++() {
      ++_it;
      return *this;
    }
    bool operator!=(const MemberIterator& other) const { return _it != other._it; }

   private:
    rapidjson::Value::ConstMemberIterator _it;
  };
  struct Members {
    const rapidjson::Value* value;
    MemberIterator begin() const { return MemberIterator(value->MemberBegin()); }
    MemberIterator end() const { return MemberIterator(value->MemberEnd()); }
  };
  Members items() const { return Members{_value}; }

  // Elements of an array.
  class ElementIterator {
   public:
    explicit ElementIterator(const rapidjson::Value* it) : _it(it) {}
    FastJson operator*() const { return FastJson(_it); }
    ElementIterator& operator++() {
      ++_it;
      return *this;
    }
    bool operator!=(const ElementIterator& other) const { return _it != other._it; }

   private:
    const rapidjson::Value* _it;
  };
  ElementIterator begin() const { return ElementIterator(_value->Begin()); }
  ElementIterator end() const { return ElementIterator(_value->End()); }

  // The same value as a tree (for converters and kept members).
  OrderedJson ToTree() const;

 private:
  const rapidjson::Value* _value = nullptr;
};

// A parsed document whose values FastJson views. Parsing into it again
// reuses its buffers (the text's copy, the values' pool, the parse stack),
// grown to the largest text parsed, so a reader that keeps one takes no
// memory from the system for a text no larger than the last.
class JsonDocument {
 public:
  JsonDocument();
  ~JsonDocument();
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

  FastJson Root() const { return FastJson(&*_document); }
  const rapidjson::Value& document() const { return *_document; }

  // The bytes of the buffers kept for the next parse.
  std::size_t KeptBytes() const;
  // Hands every buffer back (the document holds null afterwards).
  void Release();

 private:
  friend class JsonMapping;
  // An empty document on the kept buffers, grown to what the last parse took.
  rapidjson::Document& prepare(std::size_t textBytes);

  // The document's own copy of the text, parsed in place: its strings are
  // views into it.
  std::vector<char> _text;
  std::unique_ptr<char[]> _pool;
  std::size_t _poolBytes = 0;
  std::size_t _stackBytes = 0;
  rapidjson::CrtAllocator _chunks;
  std::optional<rapidjson::MemoryPoolAllocator<>> _values;
  std::optional<rapidjson::Document> _document;
};

// The document a thread's readers parse into, one read after another, so
// that its buffers stay with them (up to KeptLimit bytes; a larger text's are
// handed back after its read). A read inside a read gets a document of its
// own. What it views is valid while it is held.
class KeptJsonDocument {
 public:
  static constexpr std::size_t KeptLimit = 32u * 1024 * 1024;

  KeptJsonDocument();
  ~KeptJsonDocument();
  KeptJsonDocument(const KeptJsonDocument&) = delete;
  KeptJsonDocument& operator=(const KeptJsonDocument&) = delete;

  JsonDocument& operator*() const { return *_document; }
  JsonDocument* operator->() const { return _document; }

 private:
  std::unique_ptr<JsonDocument> _own;
  JsonDocument* _document;
};

// A read that cannot fill the requested record. The message names what failed.
class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonValueConverter;

// Per-operation settings: typed or untyped, compact or indented, and the value
// converters (installed program-wide by JsonCustomSettings).
struct JsonSettings {
  bool typed = false;
  bool indented = false;
  std::vector<const JsonValueConverter*> converters;
  // The text rules of level, catalogue and editor-settings files, off for
  // saves (whose bytes stay as they are):
  // single-precision numbers written in their shortest form (0.1f as 0.1,
  // 3 as 3.0) instead of the double they widen to;
  bool shortestFloats = false;
  // a member found by its exact name, else by its name ignoring case;
  bool caseInsensitiveKeys = false;
  // "$type" a type tag only as an object's first key (elsewhere an ordinary
  // key: ignored on a record, an entry of a dictionary).
  bool typeTagFirstOnly = false;

  // The program-wide default with the given flags applied over it.
  static JsonSettings Typed(bool indented = false);
  static JsonSettings Untyped(bool indented = false);
  // Typed, with the three level-text rules on.
  static JsonSettings LevelText(bool indented = false);
};

// Specialised per record type (by VORNAK_JSON_RECORD or by hand).
template <class T>
struct JsonRecordTraits;

// Specialised per enumeration whose values are used as dictionary keys.
template <class E>
struct JsonEnumNames;

namespace jsonmap {

template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(JsonRecordTraits<T>::name)>> : std::true_type {};

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(JsonEnumNames<E>::names)>> : std::true_type {};

// An enumeration whose names declare `skipUnknownKeys = true`: a dictionary
// key naming none of its members is dropped (with a warning) instead of
// failing the whole read.
template <class E, class = void>
struct SkipsUnknownKeys : std::false_type {};
template <class E>
struct SkipsUnknownKeys<E, std::void_t<decltype(JsonEnumNames<E>::skipUnknownKeys)>>
    : std::bool_constant<JsonEnumNames<E>::skipUnknownKeys> {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsUnique : std::false_type {};
template <class T>
struct IsUnique<std::unique_ptr<T>> : std::true_type {};

// The type-tag registry. Records register on first use; derived records also
// register their base so a tag can be checked against the declared type.
struct TypeEntry {
  std::string tag;
  std::type_index type;
  std::vector<std::type_index> bases;                   // every registered ancestor
  std::function<void*()> create;                        // a fresh instance (as the most derived type)
  std::function<std::shared_ptr<void>()> createShared;  // the same, shared, in one allocation
  std::function<void*(void*, std::type_index)> upcast;  // derived* -> ancestor*
  std::function<void(OrderedJson&, const void*, const JsonSettings&)> write;  // members only
  std::function<void(const OrderedJson&, void*, const JsonSettings&)> read;
  std::function<void(const FastJson&, void*, const JsonSettings&)> readFast;
  std::function<void(JsonTextWriter&, const void*, const JsonSettings&)> writeText;  // members only
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  void Add(TypeEntry entry);
  const TypeEntry* FindByTag(std::string_view tag) const;
  const TypeEntry* FindByType(std::type_index type) const;

 private:
  std::deque<TypeEntry> _entries;  // stable addresses: lookups hand out pointers
};

std::string ModuleTag(std::string_view name);  // "Name, Vornak"
float ReadFloatComponent(const OrderedJson& value, std::string_view component, std::string_view typeName, bool lenient);
[[noreturn]] void Fail(const std::string& message);

template <class T>
std::string TypeTag();
template <class T>
void Write(OrderedJson& out, const T& value, const JsonSettings& s);
template <class T, class J>
void Read(const J& in, T& value, const JsonSettings& s);
template <class T>
void WriteText(JsonTextWriter& w, const T& value, const JsonSettings& s);

// Visitors that walk a record's member list.
struct WriteVisitor {
  OrderedJson& out;
  const void* object;
  const JsonSettings& s;
  template <class C, class M>
  void field(const char* name, M C::*member) {
    Write(out[name], static_cast<const C*>(object)->*member, s);
  }
  template <class C, class G, class S>
  void property(const char* name, G (C::*getter)() const, S) {
    Write(out[name], std::decay_t<G>((static_cast<const C*>(object)->*getter)()), s);
  }
  template <class C>
  void unknownMembers(OrderedJson C::*member) {
    const OrderedJson& kept = static_cast<const C*>(object)->*member;
    if (!kept.is_object()) return;
    for (const auto& [key, item] : kept.items())
      if (!out.contains(key)) out[key] = item;
  }
};

template <class C>
const std::vector<std::string_view>& KnownMemberNames();

// A failure inside a member names the member: "PlayerUpgrades: 3: Expected a number."
[[noreturn]] void FailIn(std::string_view member, const std::exception& inner);

// The member of an object by its exact name, else (with the settings' rule)
// by its name ignoring case; null when absent.
const OrderedJson* FindMember(const OrderedJson& in, std::string_view name, const JsonSettings& s);
std::optional<FastJson> FindMember(const FastJson& in, std::string_view name, const JsonSettings& s);
// Where the reading of one object's fields stands: fields are read in the
// order they are written, so the member after the last one found is tried
// first (in an object whose names are all different).
struct MemberHint {
  std::size_t next = 0;
  int uniqueNames = -1;  // not known yet
};
inline const OrderedJson* FindMember(const OrderedJson& in, std::string_view name, const JsonSettings& s, MemberHint&) {
  return FindMember(in, name, s);
}
std::optional<FastJson> FindMember(const FastJson& in, std::string_view name, const JsonSettings& s, MemberHint& hint);
inline const OrderedJson& ToTree(const OrderedJson& in) { return in; }
inline OrderedJson ToTree(const FastJson& in) { return in.ToTree(); }
// Whether key names the member, as FindMember matches it.
bool SameKey(std::string_view key, std::string_view name, const JsonSettings& s);
// Whether the object's "$type" (if any) is its type tag under the settings.
bool HasTypeTag(const OrderedJson& in, const JsonSettings& s);
bool HasTypeTag(const FastJson& in, const JsonSettings& s);

template <class J>
struct ReadVisitor {
  const J& in;
  void* object;
  const JsonSettings& s;
  MemberHint hint{};
  template <class C, class M>
  void field(const char* name, M C::*member) {
    const auto found = FindMember(in, name, s, hint);
    if (!found) return;
    try {
      Read(*found, static_cast<C*>(object)->*member, s);
    } catch (const std::exception& e) {
      FailIn(name, e);
    }
  }
  template <class C, class G, class A>
  void property(const char* name, G (C::*)() const, void (C::*setter)(A)) {
    const auto found = FindMember(in, name, s, hint);
    if (!found) return;
    std::decay_t<A> value{};
    try {
      Read(*found, value, s);
    } catch (const std::exception& e) {
      FailIn(name, e);
    }
    (static_cast<C*>(object)->*setter)(std::move(value));
  }
  template <class C>
  void unknownMembers(OrderedJson C::*member) {
    OrderedJson& kept = static_cast<C*>(object)->*member;
    kept = OrderedJson::object();
    const std::vector<std::string_view>& known = KnownMemberNames<C>();
    bool first = true;
    for (const auto& [key, item] : in.items()) {
      const bool tag = key == "$type" && (first || !s.typeTagFirstOnly);
      first = false;
      if (tag) continue;
      bool isKnown = false;
      for (const std::string_view name : known) isKnown = isKnown || SameKey(key, name, s);
      if (!isKnown) kept[std::string(key)] = ToTree(item);
    }
  }
};

inline void WriteTypeTagText(JsonTextWriter& w, const std::string& tag) {
  w.Key("$type");
  w.String(tag);
}

// Writes a record's members straight as text.
struct TextWriteVisitor {
  JsonTextWriter& w;
  const void* object;
  const JsonSettings& s;
  template <class C, class M>
  void field(const char* name, M C::*member) {
    w.Key(name);
    WriteText(w, static_cast<const C*>(object)->*member, s);
  }
  template <class C, class G, class S>
  void property(const char* name, G (C::*getter)() const, S) {
    w.Key(name);
    WriteText(w, std::decay_t<G>((static_cast<const C*>(object)->*getter)()), s);
  }
  // Kept members are trees: such a record is written through the tree.
  template <class C>
  void unknownMembers(OrderedJson C::*member) {
    const OrderedJson& kept = static_cast<const C*>(object)->*member;
    if (kept.is_object() && !kept.empty()) w.MarkUnsupported();
  }
};

// Collects a record's member names.
struct MemberNameVisitor {
  std::vector<std::string_view> names;
  template <class C, class M>
  void field(const char* name, M C::*) {
    names.emplace_back(name);
  }
  template <class C, class G, class S>
  void property(const char* name, G (C::*)() const, S) {
    names.emplace_back(name);
  }
  template <class C>
  void unknownMembers(OrderedJson C::*) {}
};

template <class C>
const std::vector<std::string_view>& KnownMemberNames() {
  static const std::vector<std::string_view> names = [] {
    MemberNameVisitor v;
    JsonRecordTraits<C>::members(v);
    return v.names;
  }();
  return names;
}

// A tree keeps one entry per name (a repeated name, or a member called
// "$type" next to the type tag, overwrites in place), so such records are
// written through the tree.
template <class T>
bool MembersWriteAsText(bool typed) {
  static const std::pair<bool, bool> plainUntypedTyped = [] {
    MemberNameVisitor v;
    JsonRecordTraits<T>::members(v);
    bool unique = true;
    bool typeKey = false;
    for (std::size_t i = 0; i < v.names.size(); ++i) {
      if (v.names[i] == "$type") typeKey = true;
      for (std::size_t j = i + 1; j < v.names.size(); ++j)
        if (v.names[i] == v.names[j]) unique = false;
    }
    return std::pair<bool, bool>(unique, unique && !typeKey);
  }();
  return typed ? plainUntypedTyped.second : plainUntypedTyped.first;
}

template <class T>
void WriteMembersText(JsonTextWriter& w, const T& value, const JsonSettings& s) {
  if (!MembersWriteAsText<T>(s.typed)) {
    w.MarkUnsupported();
    return;
  }
  TextWriteVisitor v{w, &value, s};
  JsonRecordTraits<T>::members(v);
}

template <class T>
void RegisterRecord();

template <class T>
void WriteMembers(OrderedJson& out, const T& value, const JsonSettings& s) {
  WriteVisitor v{out, &value, s};
  JsonRecordTraits<T>::members(v);
}

template <class T, class J>
void ReadMembers(const J& in, T& value, const JsonSettings& s) {
  ReadVisitor<J> v{in, &value, s};
  JsonRecordTraits<T>::members(v);
}

template <class T, class = void>
struct BaseOf {
  using type = void;
};
template <class T>
struct BaseOf<T, std::void_t<typename JsonRecordTraits<T>::Base>> {
  using type = typename JsonRecordTraits<T>::Base;
};

template <class T>
void collectBases(std::vector<std::type_index>& bases) {
  using B = typename BaseOf<T>::type;
  if constexpr (!std::is_void_v<B>) {
    bases.emplace_back(typeid(B));
    collectBases<B>(bases);
  }
}

template <class T, class B>
void* upcastTo(T* derived, std::type_index target) {
  if constexpr (std::is_void_v<B>) {
    return nullptr;
  } else {
    B* base = derived;
    if (std::type_index(typeid(B)) == target) return base;
    return upcastTo<B, typename BaseOf<B>::type>(base, target);
  }
}

template <class T>
void RegisterRecord() {
  static const bool once = [] {
    TypeEntry e{ModuleTag(JsonRecordTraits<T>::name), std::type_index(typeid(T)), {}, {}, {}, {}, {}, {}, {}, {}};
    collectBases<T>(e.bases);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      e.create = [] { return static_cast<void*>(new T()); };
      e.createShared = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    e.upcast = [](void* p, std::type_index target) -> void* {
      if (std::type_index(typeid(T)) == target) return p;
      return upcastTo<T, typename BaseOf<T>::type>(static_cast<T*>(p), target);
    };
    e.write = [](OrderedJson& out, const void* p, const JsonSettings& s) {
      WriteMembers(out, *static_cast<const T*>(p), s);
    };
    e.read = [](const OrderedJson& in, void* p, const JsonSettings& s) { ReadMembers(in, *static_cast<T*>(p), s); };
    e.readFast = [](const FastJson& in, void* p, const JsonSettings& s) { ReadMembers(in, *static_cast<T*>(p), s); };
    e.writeText = [](JsonTextWriter& w, const void* p, const JsonSettings& s) {
      WriteMembersText(w, *static_cast<const T*>(p), s);
    };
    TypeRegistry::Get().Add(std::move(e));
    return true;
  }();
  (void)once;
}

template <class T>
std::string TypeTag() {
  if constexpr (IsRecord<T>::value) {
    return ModuleTag(JsonRecordTraits<T>::name);
  } else if constexpr (IsVector<T>::value) {
    return ModuleTag("List<" + TypeTag<typename T::value_type>() + ">");
  } else if constexpr (IsArray<T>::value) {
    return ModuleTag(TypeTag<typename T::value_type>() + "[]");
  } else if constexpr (IsMap<T>::value) {
    return ModuleTag("Dictionary<" + TypeTag<typename T::key_type>() + "," + TypeTag<typename T::mapped_type>() + ">");
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "String";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "Boolean";
  } else if constexpr (std::is_enum_v<T>) {
    return "Enum";
  } else if constexpr (std::is_integral_v<T>) {
    return sizeof(T) > 4 ? "Int64" : "Int32";
  } else if constexpr (std::is_floating_point_v<T>) {
    return sizeof(T) > 4 ? "Double" : "Single";
  } else {
    return "Value";
  }
}

// Checks the "$type" of an object (typed reads only) against the declared type.
// Returns the registry entry of the tagged type, or null for an untagged object.
const TypeEntry* CheckTag(const OrderedJson& in, std::type_index declared, std::string_view declaredName,
                          bool firstKeyOnly = false);
const TypeEntry* CheckTag(const FastJson& in, std::type_index declared, std::string_view declaredName,
                          bool firstKeyOnly = false);

// The elements of a list in either form.
const OrderedJson& ListValues(const OrderedJson& in, const JsonSettings& s, const std::string& expectedTag);
FastJson ListValues(const FastJson& in, const JsonSettings& s, const std::string& expectedTag);

template <class E>
std::string EnumKey(E e) {
  if constexpr (HasEnumNames<E>::value) {
    for (const auto& [value, name] : JsonEnumNames<E>::names)
      if (value == e) return std::string(name);
  }
  return std::to_string(static_cast<long long>(e));
}

template <class E>
E EnumFromKey(const std::string& key) {
  if constexpr (HasEnumNames<E>::value) {
    for (const auto& [value, name] : JsonEnumNames<E>::names)
      if (name == key) return value;
  }
  try {
    std::size_t used = 0;
    const long long v = std::stoll(key, &used);
    if (used == key.size()) return static_cast<E>(v);
  } catch (const std::exception&) {
  }
  Fail("Unknown enumeration key '" + key + "'.");
}

// Whether a key text names a member: its name or the number of a listed value.
template <class E>
bool IsNamedKey(std::string_view key) {
  for (const auto& [value, name] : JsonEnumNames<E>::names) {
    if (name == key || key == std::to_string(static_cast<long long>(value))) return true;
  }
  return false;
}

template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>)
    return key;
  else if constexpr (std::is_enum_v<K>)
    return EnumKey(key);
  else
    return std::to_string(key);
}

template <class K>
K KeyFrom(std::string_view view) {
  if constexpr (std::is_same_v<K, std::string>) {
    return std::string(view);
  } else if constexpr (std::is_enum_v<K>) {
    return EnumFromKey<K>(std::string(view));
  } else {
    const std::string text(view);
    OrderedJson number;
    try {
      number = OrderedJson::parse(text);
    } catch (const std::exception&) {
      Fail("Invalid dictionary key '" + text + "'.");
    }
    if (!number.is_number()) Fail("Invalid dictionary key '" + text + "'.");
    return number.get<K>();
  }
}

void WriteVector3(OrderedJson& out, const engine::Vector3& v, const JsonSettings& s);
void WriteVector2(OrderedJson& out, const engine::Vector2& v, const JsonSettings& s);
void WriteColor(OrderedJson& out, const engine::Color& c, const JsonSettings& s);
void WriteVector3Text(JsonTextWriter& w, const engine::Vector3& v, const JsonSettings& s);
void WriteVector2Text(JsonTextWriter& w, const engine::Vector2& v, const JsonSettings& s);
void WriteColorText(JsonTextWriter& w, const engine::Color& c, const JsonSettings& s);
void ReadVector3(const OrderedJson& in, engine::Vector3& v, const JsonSettings& s);
void ReadVector2(const OrderedJson& in, engine::Vector2& v, const JsonSettings& s);
void ReadColor(const OrderedJson& in, engine::Color& c, const JsonSettings& s);
void ReadVector3(const FastJson& in, engine::Vector3& v, const JsonSettings& s);
void ReadVector2(const FastJson& in, engine::Vector2& v, const JsonSettings& s);
void ReadColor(const FastJson& in, engine::Color& c, const JsonSettings& s);

template <class T>
void WritePointee(OrderedJson& out, const T* p, const JsonSettings& s) {
  if (p == nullptr) {
    out = nullptr;
    return;
  }
  if constexpr (IsRecord<T>::value && std::is_polymorphic_v<T>) {
    RegisterRecord<T>();
    const TypeEntry* dynamic = TypeRegistry::Get().FindByType(typeid(*p));
    if (dynamic != nullptr && dynamic->type != std::type_index(typeid(T))) {
      out = OrderedJson::object();
      if (s.typed) out["$type"] = dynamic->tag;
      dynamic->write(out, dynamic_cast<const void*>(p), s);
      return;
    }
  }
  Write(out, *p, s);
}

template <class T>
void WritePointeeText(JsonTextWriter& w, const T* p, const JsonSettings& s) {
  if (p == nullptr) {
    w.Null();
    return;
  }
  if constexpr (IsRecord<T>::value && std::is_polymorphic_v<T>) {
    RegisterRecord<T>();
    const TypeEntry* dynamic = TypeRegistry::Get().FindByType(typeid(*p));
    if (dynamic != nullptr && dynamic->type != std::type_index(typeid(T))) {
      w.BeginObject();
      if (s.typed) WriteTypeTagText(w, dynamic->tag);
      dynamic->writeText(w, dynamic_cast<const void*>(p), s);
      w.EndObject();
      return;
    }
  }
  WriteText(w, *p, s);
}

template <class Ptr, class T, class J>
void ReadPointee(const J& in, Ptr& ptr, const JsonSettings& s) {
  if (in.is_null()) {
    ptr.reset();
    return;
  }
  if constexpr (IsRecord<T>::value) {
    RegisterRecord<T>();
    if (s.typed && in.is_object()) {
      const TypeEntry* tagged = CheckTag(in, typeid(T), JsonRecordTraits<T>::name, s.typeTagFirstOnly);
      if (tagged != nullptr && tagged->type != std::type_index(typeid(T))) {
        if (!tagged->create) Fail("Type '" + tagged->tag + "' cannot be constructed.");
        // Own the new object through its declared type before reading, so a
        // failed read frees it.
        void* made = nullptr;
        if constexpr (IsShared<Ptr>::value) {
          std::shared_ptr<void> owner = tagged->createShared();
          made = owner.get();
          ptr = std::shared_ptr<T>(std::move(owner), static_cast<T*>(tagged->upcast(made, typeid(T))));
        } else {
          made = tagged->create();
          ptr.reset(static_cast<T*>(tagged->upcast(made, typeid(T))));
        }
        if constexpr (std::is_same_v<J, FastJson>)
          tagged->readFast(in, made, s);
        else
          tagged->read(in, made, s);
        return;
      }
    }
  }
  if constexpr (std::is_abstract_v<T>) {
    Fail("An untagged object cannot fill an abstract type.");
  } else {
    auto fresh = std::make_unique<T>();
    Read(in, *fresh, s);
    ptr.reset(fresh.release());
  }
}

template <class T>
void Write(OrderedJson& out, const T& value, const JsonSettings& s) {
  if constexpr (std::is_same_v<T, engine::Vector3>) {
    WriteVector3(out, value, s);
  } else if constexpr (std::is_same_v<T, engine::Vector2>) {
    WriteVector2(out, value, s);
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    WriteColor(out, value, s);
  } else if constexpr (IsRecord<T>::value) {
    RegisterRecord<T>();
    out = OrderedJson::object();
    if (s.typed) out["$type"] = TypeTag<T>();
    WriteMembers(out, value, s);
  } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
    OrderedJson items = OrderedJson::array();
    for (const auto& item : value) {
      items.push_back(nullptr);
      Write(items.back(), item, s);
    }
    if (s.typed) {
      out = OrderedJson::object();
      out["$type"] = TypeTag<T>();
      out["$values"] = std::move(items);
    } else {
      out = std::move(items);
    }
  } else if constexpr (IsMap<T>::value) {
    out = OrderedJson::object();
    if (s.typed) out["$type"] = TypeTag<T>();
    for (const auto& [key, item] : value) Write(out[KeyText(key)], item, s);
  } else if constexpr (IsOptional<T>::value) {
    if (value)
      Write(out, *value, s);
    else
      out = nullptr;
  } else if constexpr (IsShared<T>::value || IsUnique<T>::value) {
    WritePointee(out, value.get(), s);
  } else if constexpr (std::is_enum_v<T>) {
    out = static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_same_v<T, float>) {
    out = s.shortestFloats ? JsonTextWriter::ShortestSingle(value) : static_cast<double>(value);
  } else {
    static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>, "no JSON mapping for this type");
    out = value;
  }
}

// The tag of T, worked out once.
template <class T>
const std::string& CachedTypeTag() {
  static const std::string tag = TypeTag<T>();
  return tag;
}

// Writes what Write() would put in a tree, as the tree's dump would print it.
template <class T>
void WriteText(JsonTextWriter& w, const T& value, const JsonSettings& s) {
  if constexpr (std::is_same_v<T, engine::Vector3>) {
    WriteVector3Text(w, value, s);
  } else if constexpr (std::is_same_v<T, engine::Vector2>) {
    WriteVector2Text(w, value, s);
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    WriteColorText(w, value, s);
  } else if constexpr (IsRecord<T>::value) {
    RegisterRecord<T>();
    w.BeginObject();
    if (s.typed) WriteTypeTagText(w, CachedTypeTag<T>());
    WriteMembersText(w, value, s);
    w.EndObject();
  } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
    if (s.typed) {
      w.BeginObject();
      WriteTypeTagText(w, CachedTypeTag<T>());
      w.Key("$values");
    }
    w.BeginArray();
    for (const auto& item : value) WriteText(w, item, s);
    w.EndArray();
    if (s.typed) w.EndObject();
  } else if constexpr (IsMap<T>::value) {
    using K = typename T::key_type;
    if constexpr (std::is_enum_v<K> && HasEnumNames<K>::value) {
      // Two values may share a written name; a tree would merge them.
      std::vector<std::string> keys;
      keys.reserve(value.size());
      for (const auto& entry : value) keys.push_back(KeyText(entry.first));
      for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j)
          if (keys[i] == keys[j]) return w.MarkUnsupported();
    }
    w.BeginObject();
    if (s.typed) WriteTypeTagText(w, CachedTypeTag<T>());
    for (const auto& [key, item] : value) {
      const std::string text = KeyText(key);
      if (s.typed && text == "$type") return w.MarkUnsupported();
      w.Key(text);
      WriteText(w, item, s);
    }
    w.EndObject();
  } else if constexpr (IsOptional<T>::value) {
    if (value)
      WriteText(w, *value, s);
    else
      w.Null();
  } else if constexpr (IsShared<T>::value || IsUnique<T>::value) {
    WritePointeeText(w, value.get(), s);
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    if constexpr (std::is_signed_v<U>)
      w.Int(static_cast<std::int64_t>(value));
    else
      w.UInt(static_cast<std::uint64_t>(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    w.Bool(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    if constexpr (std::is_same_v<T, float>) {
      if (s.shortestFloats) return w.Single(value);
    }
    w.Float(static_cast<double>(value));
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>)
      w.Int(static_cast<std::int64_t>(value));
    else
      w.UInt(static_cast<std::uint64_t>(value));
  } else {
    static_assert(std::is_same_v<T, std::string>, "no JSON mapping for this type");
    w.String(value);
  }
}

template <class T, class J>
void Read(const J& in, T& value, const JsonSettings& s) {
  if constexpr (std::is_same_v<T, engine::Vector3>) {
    ReadVector3(in, value, s);
  } else if constexpr (std::is_same_v<T, engine::Vector2>) {
    ReadVector2(in, value, s);
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    ReadColor(in, value, s);
  } else if constexpr (IsRecord<T>::value) {
    RegisterRecord<T>();
    if (in.is_null()) return;  // a value record cannot be null: keep it as constructed
    if (!in.is_object()) Fail(std::string("Expected an object for '") + std::string(JsonRecordTraits<T>::name) + "'.");
    if (s.typed) {
      const TypeEntry* tagged = CheckTag(in, typeid(T), JsonRecordTraits<T>::name, s.typeTagFirstOnly);
      if (tagged != nullptr && tagged->type != std::type_index(typeid(T))) {
        Fail("Type '" + tagged->tag + "' cannot fill a member of type '" + TypeTag<T>() + "'.");
      }
    }
    ReadMembers(in, value, s);
  } else if constexpr (IsVector<T>::value) {
    value.clear();
    if (in.is_null()) return;
    const auto& items = ListValues(in, s, CachedTypeTag<T>());
    value.reserve(items.size());
    for (const auto& item : items) {
      typename T::value_type element{};
      Read(item, element, s);
      value.push_back(std::move(element));
    }
  } else if constexpr (IsArray<T>::value) {
    if (in.is_null()) return;
    const auto& items = ListValues(in, s, CachedTypeTag<T>());
    if (items.size() != value.size()) Fail("Expected " + std::to_string(value.size()) + " elements.");
    for (std::size_t i = 0; i < value.size(); ++i) Read(items[i], value[i], s);
  } else if constexpr (IsMap<T>::value) {
    value.clear();
    if (in.is_null()) return;
    if (!in.is_object()) Fail("Expected an object for a dictionary.");
    const bool tagged = HasTypeTag(in, s);
    if (s.typed && tagged) {
      const auto tag = FindMember(in, "$type", JsonSettings{});
      if (!tag->is_string() || tag->template get<std::string>() != CachedTypeTag<T>()) {
        Fail("Unexpected type tag for a dictionary.");
      }
    }
    bool first = true;
    for (const auto& [key, item] : in.items()) {
      const bool isTag = key == "$type" && (first || !s.typeTagFirstOnly);
      first = false;
      if (isTag) continue;
      if constexpr (std::is_enum_v<typename T::key_type> && SkipsUnknownKeys<typename T::key_type>::value) {
        if (!IsNamedKey<typename T::key_type>(key)) {
          engine::Debug::LogWarning("Skipped the unknown dictionary key '{}'", key);
          continue;
        }
      }
      typename T::mapped_type element{};
      try {
        Read(item, element, s);
      } catch (const std::exception& e) {
        FailIn(key, e);
      }
      value.insert_or_assign(KeyFrom<typename T::key_type>(key), std::move(element));
    }
  } else if constexpr (IsOptional<T>::value) {
    if (in.is_null()) {
      value.reset();
    } else {
      typename T::value_type inner{};
      Read(in, inner, s);
      value = std::move(inner);
    }
  } else if constexpr (IsShared<T>::value || IsUnique<T>::value) {
    ReadPointee<T, typename T::element_type, J>(in, value, s);
  } else if constexpr (std::is_enum_v<T>) {
    if (in.is_string() && HasEnumNames<T>::value) {
      value = EnumFromKey<T>(in.template get<std::string>());  // a member name reads too
      return;
    }
    if (!in.is_number_integer()) Fail("Expected an integer for an enumeration.");
    value = static_cast<T>(in.template get<std::int64_t>());
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!in.is_boolean()) Fail("Expected true or false.");
    value = in.template get<bool>();
  } else if constexpr (std::is_same_v<T, float>) {
    if (!in.is_number()) Fail("Expected a number.");
    value = NarrowToSingle(in.template get<double>());
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (!in.is_number()) Fail("Expected a number.");
    value = in.template get<T>();
  } else {
    static_assert(std::is_same_v<T, std::string>, "no JSON mapping for this type");
    if (in.is_null())
      value.clear();
    else if (!in.is_string())
      Fail("Expected a string.");
    else
      value = in.template get<std::string>();
  }
}

}  // namespace jsonmap

// Text in and out of records.
class JsonMapping {
 public:
  // A run of more digits than this in a text makes the reader convert its
  // numbers at normal precision (its full-precision conversion fails on them).
  static constexpr std::size_t MaxFullPrecisionDigits = 250;
  static bool ContainsOverlongDigitRun(std::string_view text);

  // Written straight as text; the few shapes a tree would merge go through
  // the tree, so the text is the same either way.
  template <class T>
  static std::string Serialize(const T& value, const JsonSettings& settings) {
    JsonTextWriter writer(settings.indented);
    jsonmap::WriteText(writer, value, settings);
    if (!writer.Unsupported()) return writer.Take();
    return SerializeViaTree(value, settings);
  }

  // Builds the JSON tree and prints it.
  template <class T>
  static std::string SerializeViaTree(const T& value, const JsonSettings& settings) {
    OrderedJson out;
    jsonmap::Write(out, value, settings);
    return settings.indented ? out.dump(2) : out.dump();
  }

  // Throws JsonReadError for malformed text or a value that cannot fill T.
  template <class T>
  static T Deserialize(std::string_view text, const JsonSettings& settings) {
    T value{};
    DeserializeInto(text, value, settings);
    return value;
  }

  template <class T>
  static void DeserializeInto(std::string_view text, T& value, const JsonSettings& settings) {
    const KeptJsonDocument document;
    ParseInto(text, *document);
    try {
      jsonmap::Read(document->Root(), value, settings);
    } catch (const JsonReadError&) {
      throw;
    } catch (const std::exception& e) {
      throw JsonReadError(e.what());
    }
  }

  // Makes a record's type tag known before anything of that type was written,
  // so typed reads can resolve it (derived records read through a base pointer).
  template <class T>
  static void Register() {
    jsonmap::RegisterRecord<T>();
  }

  // Throws JsonReadError naming the line and column for malformed text, and
  // for a document nested deeper than MaxNestingDepth.
  static OrderedJson Parse(std::string_view text);
  // The same checks and errors, into a document that records read from
  // without building a tree.
  static void ParseInto(std::string_view text, JsonDocument& document);
  static constexpr int MaxNestingDepth = 256;
};

// Declares a record whose JSON members are the listed public fields, in order.
#define VORNAK_JSON_RECORD(Type, ...)                             \
  template <>                                                     \
  struct JsonRecordTraits<Type> {                                 \
    static constexpr std::string_view name = #Type;               \
    template <class V>                                            \
    static void members(V& v) {                                   \
      VORNAK_JSON_FOR_EACH(VORNAK_JSON_FIELD_, Type, __VA_ARGS__) \
    }                                                             \
  };

// The same for a record derived from another declared record: the base's
// members come first.
#define VORNAK_JSON_DERIVED_RECORD(Type, BaseType, ...)           \
  template <>                                                     \
  struct JsonRecordTraits<Type> {                                 \
    using Base = BaseType;                                        \
    static constexpr std::string_view name = #Type;               \
    template <class V>                                            \
    static void members(V& v) {                                   \
      JsonRecordTraits<BaseType>::members(v);                     \
      VORNAK_JSON_FOR_EACH(VORNAK_JSON_FIELD_, Type, __VA_ARGS__) \
    }                                                             \
  };

// Names the members of an enumeration used as dictionary keys.
#define VORNAK_JSON_ENUM_NAMES(Enum, ...)                                  \
  template <>                                                              \
  struct JsonEnumNames<Enum> {                                             \
    static constexpr std::pair<Enum, std::string_view> names[] = {         \
        VORNAK_JSON_FOR_EACH(VORNAK_JSON_ENUM_ENTRY_, Enum, __VA_ARGS__)}; \
  };

#define VORNAK_JSON_FIELD_(Type, member) v.field(#member, &Type::member);
#define VORNAK_JSON_ENUM_ENTRY_(Enum, member) std::pair<Enum, std::string_view>{Enum::member, #member},

// A bounded for-each over up to 128 macro arguments.
#define VORNAK_JSON_EXPAND_(x) x
#define VORNAK_JSON_FE_1(m, t, x) m(t, x)
#define VORNAK_JSON_FE_2(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_1(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_3(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_2(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_4(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_3(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_5(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_4(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_6(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_5(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_7(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_6(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_8(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_7(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_9(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_8(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_10(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_9(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_11(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_10(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_12(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_11(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_13(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_12(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_14(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_13(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_15(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_14(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_16(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_15(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_17(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_16(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_18(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_17(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_19(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_18(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_20(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_19(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_21(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_20(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_22(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_21(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_23(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_22(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_24(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_23(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_25(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_24(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_26(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_25(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_27(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_26(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_28(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_27(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_29(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_28(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_30(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_29(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_31(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_30(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_32(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_31(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_33(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_32(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_34(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_33(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_35(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_34(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_36(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_35(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_37(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_36(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_38(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_37(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_39(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_38(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_40(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_39(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_41(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_40(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_42(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_41(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_43(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_42(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_44(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_43(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_45(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_44(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_46(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_45(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_47(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_46(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_48(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_47(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_49(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_48(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_50(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_49(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_51(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_50(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_52(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_51(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_53(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_52(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_54(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_53(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_55(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_54(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_56(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_55(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_57(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_56(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_58(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_57(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_59(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_58(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_60(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_59(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_61(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_60(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_62(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_61(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_63(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_62(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_64(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_63(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_65(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_64(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_66(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_65(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_67(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_66(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_68(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_67(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_69(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_68(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_70(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_69(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_71(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_70(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_72(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_71(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_73(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_72(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_74(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_73(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_75(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_74(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_76(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_75(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_77(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_76(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_78(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_77(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_79(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_78(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_80(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_79(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_81(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_80(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_82(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_81(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_83(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_82(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_84(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_83(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_85(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_84(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_86(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_85(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_87(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_86(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_88(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_87(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_89(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_88(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_90(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_89(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_91(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_90(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_92(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_91(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_93(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_92(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_94(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_93(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_95(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_94(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_96(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_95(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_97(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_96(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_98(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_97(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_99(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_98(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_100(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_99(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_101(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_100(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_102(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_101(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_103(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_102(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_104(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_103(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_105(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_104(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_106(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_105(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_107(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_106(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_108(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_107(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_109(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_108(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_110(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_109(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_111(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_110(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_112(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_111(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_113(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_112(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_114(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_113(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_115(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_114(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_116(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_115(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_117(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_116(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_118(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_117(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_119(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_118(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_120(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_119(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_121(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_120(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_122(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_121(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_123(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_122(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_124(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_123(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_125(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_124(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_126(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_125(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_127(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_126(m, t, __VA_ARGS__))
#define VORNAK_JSON_FE_128(m, t, x, ...) m(t, x) VORNAK_JSON_EXPAND_(VORNAK_JSON_FE_127(m, t, __VA_ARGS__))
#define VORNAK_JSON_PICK_(                                                                                             \
    _1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24,     \
    _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, \
    _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, _62, _63, _64, _65, _66, _67, _68, _69, _70, \
    _71, _72, _73, _74, _75, _76, _77, _78, _79, _80, _81, _82, _83, _84, _85, _86, _87, _88, _89, _90, _91, _92, _93, \
    _94, _95, _96, _97, _98, _99, _100, _101, _102, _103, _104, _105, _106, _107, _108, _109, _110, _111, _112, _113,  \
    _114, _115, _116, _117, _118, _119, _120, _121, _122, _123, _124, _125, _126, _127, _128, NAME, ...)               \
  NAME
#define VORNAK_JSON_FOR_EACH(m, t, ...)                                                                                \
  VORNAK_JSON_EXPAND_(VORNAK_JSON_PICK_(                                                                               \
      __VA_ARGS__, VORNAK_JSON_FE_128, VORNAK_JSON_FE_127, VORNAK_JSON_FE_126, VORNAK_JSON_FE_125, VORNAK_JSON_FE_124, \
      VORNAK_JSON_FE_123, VORNAK_JSON_FE_122, VORNAK_JSON_FE_121, VORNAK_JSON_FE_120, VORNAK_JSON_FE_119,              \
      VORNAK_JSON_FE_118, VORNAK_JSON_FE_117, VORNAK_JSON_FE_116, VORNAK_JSON_FE_115, VORNAK_JSON_FE_114,              \
      VORNAK_JSON_FE_113, VORNAK_JSON_FE_112, VORNAK_JSON_FE_111, VORNAK_JSON_FE_110, VORNAK_JSON_FE_109,              \
      VORNAK_JSON_FE_108, VORNAK_JSON_FE_107, VORNAK_JSON_FE_106, VORNAK_JSON_FE_105, VORNAK_JSON_FE_104,              \
      VORNAK_JSON_FE_103, VORNAK_JSON_FE_102, VORNAK_JSON_FE_101, VORNAK_JSON_FE_100, VORNAK_JSON_FE_99,               \
      VORNAK_JSON_FE_98, VORNAK_JSON_FE_97, VORNAK_JSON_FE_96, VORNAK_JSON_FE_95, VORNAK_JSON_FE_94,                   \
      VORNAK_JSON_FE_93, VORNAK_JSON_FE_92, VORNAK_JSON_FE_91, VORNAK_JSON_FE_90, VORNAK_JSON_FE_89,                   \
      VORNAK_JSON_FE_88, VORNAK_JSON_FE_87, VORNAK_JSON_FE_86, VORNAK_JSON_FE_85, VORNAK_JSON_FE_84,                   \
      VORNAK_JSON_FE_83, VORNAK_JSON_FE_82, VORNAK_JSON_FE_81, VORNAK_JSON_FE_80, VORNAK_JSON_FE_79,                   \
      VORNAK_JSON_FE_78, VORNAK_JSON_FE_77, VORNAK_JSON_FE_76, VORNAK_JSON_FE_75, VORNAK_JSON_FE_74,                   \
      VORNAK_JSON_FE_73, VORNAK_JSON_FE_72, VORNAK_JSON_FE_71, VORNAK_JSON_FE_70, VORNAK_JSON_FE_69,                   \
      VORNAK_JSON_FE_68, VORNAK_JSON_FE_67, VORNAK_JSON_FE_66, VORNAK_JSON_FE_65, VORNAK_JSON_FE_64,                   \
      VORNAK_JSON_FE_63, VORNAK_JSON_FE_62, VORNAK_JSON_FE_61, VORNAK_JSON_FE_60, VORNAK_JSON_FE_59,                   \
      VORNAK_JSON_FE_58, VORNAK_JSON_FE_57, VORNAK_JSON_FE_56, VORNAK_JSON_FE_55, VORNAK_JSON_FE_54,                   \
      VORNAK_JSON_FE_53, VORNAK_JSON_FE_52, VORNAK_JSON_FE_51, VORNAK_JSON_FE_50, VORNAK_JSON_FE_49,                   \
      VORNAK_JSON_FE_48, VORNAK_JSON_FE_47, VORNAK_JSON_FE_46, VORNAK_JSON_FE_45, VORNAK_JSON_FE_44,                   \
      VORNAK_JSON_FE_43, VORNAK_JSON_FE_42, VORNAK_JSON_FE_41, VORNAK_JSON_FE_40, VORNAK_JSON_FE_39,                   \
      VORNAK_JSON_FE_38, VORNAK_JSON_FE_37, VORNAK_JSON_FE_36, VORNAK_JSON_FE_35, VORNAK_JSON_FE_34,                   \
      VORNAK_JSON_FE_33, VORNAK_JSON_FE_32, VORNAK_JSON_FE_31, VORNAK_JSON_FE_30, VORNAK_JSON_FE_29,                   \
      VORNAK_JSON_FE_28, VORNAK_JSON_FE_27, VORNAK_JSON_FE_26, VORNAK_JSON_FE_25, VORNAK_JSON_FE_24,                   \
      VORNAK_JSON_FE_23, VORNAK_JSON_FE_22, VORNAK_JSON_FE_21, VORNAK_JSON_FE_20, VORNAK_JSON_FE_19,                   \
      VORNAK_JSON_FE_18, VORNAK_JSON_FE_17, VORNAK_JSON_FE_16, VORNAK_JSON_FE_15, VORNAK_JSON_FE_14,                   \
      VORNAK_JSON_FE_13, VORNAK_JSON_FE_12, VORNAK_JSON_FE_11, VORNAK_JSON_FE_10, VORNAK_JSON_FE_9, VORNAK_JSON_FE_8,  \
      VORNAK_JSON_FE_7, VORNAK_JSON_FE_6, VORNAK_JSON_FE_5, VORNAK_JSON_FE_4, VORNAK_JSON_FE_3, VORNAK_JSON_FE_2,      \
      VORNAK_JSON_FE_1)(m, t, __VA_ARGS__))
