#include "platform/BinaryObjectStream.h"

#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <utility>

using Json = nlohmann::ordered_json;

namespace {

// Record kinds.
constexpr std::uint8_t kHeader = 0;
constexpr std::uint8_t kClassWithId = 1;
constexpr std::uint8_t kSystemClassWithMembersAndTypes = 4;
constexpr std::uint8_t kClassWithMembersAndTypes = 5;
constexpr std::uint8_t kBinaryObjectString = 6;
constexpr std::uint8_t kMemberPrimitiveTyped = 8;
constexpr std::uint8_t kObjectNull = 10;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::uint8_t kBinaryLibrary = 12;
constexpr std::uint8_t kArraySingleObject = 16;

// Member kinds.
constexpr std::uint8_t kPrimitive = 0;
constexpr std::uint8_t kString = 1;
constexpr std::uint8_t kObject = 2;

// Primitive kinds.
constexpr std::uint8_t kBoolean = 1;
constexpr std::uint8_t kDouble = 6;
constexpr std::uint8_t kInt32 = 8;
constexpr std::uint8_t kInt64 = 9;
constexpr std::uint8_t kSingle = 11;
constexpr std::uint8_t kUInt64 = 16;

constexpr int kLibraryId = 2;
constexpr std::string_view kModule = ", Vornak";
constexpr std::string_view kListClass = "System.Collections.Generic.List`1[[";
constexpr std::string_view kArrayClass = "System.Array[[";
constexpr std::string_view kDictionaryClass = "System.Collections.Generic.Dictionary`2[[";
constexpr std::string_view kPairClass = "System.Collections.Generic.KeyValuePair`2[[";
constexpr std::string_view kVectorClass = "Vector2";

[[noreturn]] void refuse(const std::string& why) { throw BinaryObjectStreamError("Cloud payload refused: " + why); }

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

struct Member {
  std::string name;
  std::uint8_t kind = kObject;
  std::uint8_t primitive = 0;
};

struct ClassShape {
  std::string name;
  bool system = false;
  std::vector<Member> members;
};

// --- writing -----------------------------------------------------------------

class Writer {
 public:
  std::vector<std::uint8_t> out;

  void byte(std::uint8_t value) { out.push_back(value); }
  void int32(std::int32_t value) { raw(&value, 4); }
  void raw(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
  }
  void text(std::string_view value) {
    if (value.size() > BinaryObjectStream::MaxStringBytes) refuse("a text is longer than 1 MB");
    std::uint32_t length = static_cast<std::uint32_t>(value.size());
    do {
      std::uint8_t part = length & 0x7F;
      length >>= 7;
      if (length != 0) part |= 0x80;
      byte(part);
    } while (length != 0);
    raw(value.data(), value.size());
  }

  void stream(const Json& root) {
    byte(kHeader);
    int32(1);
    int32(-1);
    int32(1);
    int32(0);
    byte(kBinaryLibrary);
    int32(kLibraryId);
    text(BinaryObjectStream::LibraryName);
    record(root, 1);
    byte(kMessageEnd);
  }

 private:
  static Member memberOf(const std::string& name, const Json& value, bool single) {
    Member member{name};
    if (value.is_boolean()) {
      member.kind = kPrimitive;
      member.primitive = kBoolean;
    } else if (value.is_number_float() || (single && value.is_number())) {
      member.kind = kPrimitive;
      member.primitive = single ? kSingle : kDouble;
    } else if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()) {
      member.kind = kPrimitive;
      member.primitive = kUInt64;
    } else if (value.is_number_integer()) {
      const std::int64_t number = value.get<std::int64_t>();
      member.kind = kPrimitive;
      member.primitive =
          number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()
              ? kInt32
              : kInt64;
    } else if (value.is_string()) {
      member.kind = kString;
    }
    return member;
  }

  void primitive(std::uint8_t kind, const Json& value) {
    switch (kind) {
      case kBoolean: byte(value.get<bool>() ? 1 : 0); return;
      case kSingle: {
        const float number = value.get<float>();
        raw(&number, 4);
        return;
      }
      case kDouble: {
        const double number = value.get<double>();
        raw(&number, 8);
        return;
      }
      case kInt32: int32(static_cast<std::int32_t>(value.get<std::int64_t>())); return;
      case kInt64: {
        const std::int64_t number = value.get<std::int64_t>();
        raw(&number, 8);
        return;
      }
      case kUInt64: {
        const std::uint64_t number = value.get<std::uint64_t>();
        raw(&number, 8);
        return;
      }
    }
  }

  // A value written as a record of its own (an object member, an array element).
  void record(const Json& value, int depth) {
    if (depth > BinaryObjectStream::MaxDepth) refuse("the graph is nested deeper than 16");
    if (value.is_null()) {
      byte(kObjectNull);
    } else if (value.is_string()) {
      byte(kBinaryObjectString);
      int32(nextId());
      text(value.get_ref<const std::string&>());
    } else if (value.is_array()) {
      array(value, depth);
    } else if (value.is_object()) {
      object(value, depth);
    } else {
      const Member member = memberOf({}, value, false);
      byte(kMemberPrimitiveTyped);
      byte(member.primitive);
      primitive(member.primitive, value);
    }
  }

  void array(const Json& items, int depth) {
    byte(kArraySingleObject);
    int32(nextId());
    int32(static_cast<std::int32_t>(items.size()));
    for (const Json& item : items) record(item, depth + 1);
  }

  void object(const Json& value, int depth) {
    const auto tag = value.find("$type");
    if (tag == value.end()) {
      if (value.size() == 2 && value.contains("x") && value.contains("y")) {
        ClassShape shape{std::string(kVectorClass), false, {}};
        std::vector<const Json*> values{&value["x"], &value["y"]};
        shape.members.push_back(memberOf("x", value["x"], true));
        shape.members.push_back(memberOf("y", value["y"], true));
        classRecord(shape, values, depth);
        return;
      }
      refuse("an object without a class");
    }
    if (!tag->is_string()) refuse("a class tag that is not a text");
    const std::string& full = tag->get_ref<const std::string&>();
    if (!endsWith(full, kModule)) refuse("the class \"" + full + "\" is not the game's");
    const std::string name = full.substr(0, full.size() - kModule.size());
    if (value.contains("$values")) {
      const Json& items = value["$values"];
      if (!items.is_array()) refuse("a list without items");
      std::string system;
      if (startsWith(name, "List<") && endsWith(name, ">"))
        system = std::string(kListClass) + name.substr(5, name.size() - 6) + "]]";
      else if (endsWith(name, "[]"))
        system = std::string(kArrayClass) + name.substr(0, name.size() - 2) + "]]";
      else
        refuse("the collection \"" + full + "\"");
      ClassShape shape{
          system,
          true,
          {Member{"_items", kObject, 0}, Member{"_size", kPrimitive, kInt32}, Member{"_version", kPrimitive, kInt32}}};
      const Json size = items.size();
      const Json version = 0;
      classRecord(shape, {&items, &size, &version}, depth);
      return;
    }
    if (startsWith(name, "Dictionary<") && endsWith(name, ">")) {
      const std::string inner = name.substr(11, name.size() - 12);
      Json pairs = Json::array();
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() == "$type") continue;
        Json pair = Json::object();
        pair["$pair"] = inner;
        pair["key"] = it.key();
        pair["value"] = it.value();
        pairs.push_back(std::move(pair));
      }
      ClassShape shape{std::string(kDictionaryClass) + inner + "]]",
                       true,
                       {Member{"Version", kPrimitive, kInt32}, Member{"HashSize", kPrimitive, kInt32},
                        Member{"KeyValuePairs", kObject, 0}}};
      const Json version = 0;
      const Json size = pairs.size();
      classRecord(shape, {&version, &size, &pairs}, depth);
      return;
    }
    ClassShape shape{name, false, {}};
    std::vector<const Json*> values;
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it.key() == "$type") continue;
      shape.members.push_back(memberOf(it.key(), it.value(), false));
      values.push_back(&it.value());
    }
    classRecord(shape, values, depth);
  }

  void pairRecord(const Json& pair, int depth) {
    ClassShape shape{std::string(kPairClass) + pair["$pair"].get<std::string>() + "]]", true, {}};
    shape.members.push_back(Member{"key", kString, 0});
    shape.members.push_back(memberOf("value", pair["value"], false));
    classRecord(shape, {&pair["key"], &pair["value"]}, depth);
  }

  void classRecord(const ClassShape& shape, const std::vector<const Json*>& values, int depth) {
    if (depth > BinaryObjectStream::MaxDepth) refuse("the graph is nested deeper than 16");
    std::string key = (shape.system ? "S" : "C") + shape.name;
    for (const Member& member : shape.members) {
      key += '\0';
      key += member.name;
      key += static_cast<char>(member.kind);
      key += static_cast<char>(member.primitive);
    }
    const std::int32_t id = nextId();
    const auto known = _shapes.find(key);
    if (known != _shapes.end()) {
      byte(kClassWithId);
      int32(id);
      int32(known->second);
    } else {
      _shapes.emplace(key, id);
      byte(shape.system ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
      int32(id);
      text(shape.name);
      int32(static_cast<std::int32_t>(shape.members.size()));
      for (const Member& member : shape.members) text(member.name);
      for (const Member& member : shape.members) byte(member.kind);
      for (const Member& member : shape.members)
        if (member.kind == kPrimitive) byte(member.primitive);
      if (!shape.system) int32(kLibraryId);
    }
    for (std::size_t i = 0; i < shape.members.size(); ++i) {
      const Member& member = shape.members[i];
      const Json& value = *values[i];
      if (member.kind == kPrimitive) {
        primitive(member.primitive, value);
      } else if (member.name == "KeyValuePairs" && shape.system && value.is_array()) {
        byte(kArraySingleObject);
        int32(nextId());
        int32(static_cast<std::int32_t>(value.size()));
        for (const Json& pair : value) pairRecord(pair, depth + 2);
      } else {
        record(value, depth + 1);
      }
    }
  }

  std::int32_t nextId() { return _nextId++; }

  std::int32_t _nextId = 1;
  std::map<std::string, std::int32_t> _shapes;
};

// --- reading -----------------------------------------------------------------

class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, const BinaryObjectStream::ClassFilter& allowed)
      : _bytes(bytes), _allowed(allowed) {}

  Json stream() {
    if (_bytes.size() > BinaryObjectStream::MaxBytes) refuse("the payload is larger than 8 MB");
    if (_bytes.empty()) refuse("the slot is empty");
    if (byte() != kHeader) refuse("no stream header");
    const std::int32_t rootId = int32();
    int32();
    if (int32() != 1 || int32() != 0) refuse("an unknown stream version");
    Json root = record(1, Context::Any);
    if (!_rootSeen || _firstObjectId != rootId) refuse("the root is not the first object");
    if (byte() != kMessageEnd) refuse("no end after the root");
    if (_pos != _bytes.size()) refuse("bytes after the end");
    return root;
  }

 private:
  enum class Context { Any, Pairs };

  std::size_t left() const { return _bytes.size() - _pos; }
  void need(std::size_t count) const {
    if (count > left()) refuse("the stream ends early");
  }
  std::uint8_t byte() {
    need(1);
    return _bytes[_pos++];
  }
  template <class T>
  T fixed() {
    need(sizeof(T));
    T value;
    std::memcpy(&value, _bytes.data() + _pos, sizeof(T));
    _pos += sizeof(T);
    return value;
  }
  std::int32_t int32() { return fixed<std::int32_t>(); }
  std::size_t count() {
    const std::int32_t value = int32();
    if (value < 0 || static_cast<std::size_t>(value) > left()) refuse("a count larger than the bytes left");
    return static_cast<std::size_t>(value);
  }
  std::string text() {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) refuse("a malformed text length");
      const std::uint8_t part = byte();
      length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
      if ((part & 0x80) == 0) break;
    }
    if (length > BinaryObjectStream::MaxStringBytes) refuse("a text longer than 1 MB");
    need(length);
    std::string value(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
    _pos += length;
    return value;
  }
  void objectId(std::int32_t id) {
    if (id <= 0 || !_ids.insert(id).second) refuse("a repeated or invalid object id");
    if (!_rootSeen) {
      _rootSeen = true;
      _firstObjectId = id;
    }
  }
  Json primitive(std::uint8_t kind) {
    switch (kind) {
      case kBoolean: {
        const std::uint8_t value = byte();
        if (value > 1) refuse("a malformed truth value");
        return value == 1;
      }
      case kSingle: {
        const float value = fixed<float>();
        return static_cast<double>(value);
      }
      case kDouble: return fixed<double>();
      case kInt32: return int32();
      case kInt64: return fixed<std::int64_t>();
      case kUInt64: return fixed<std::uint64_t>();
    }
    refuse("an unknown primitive kind");
  }

  Json record(int depth, Context context) {
    if (depth > BinaryObjectStream::MaxDepth) refuse("the graph is nested deeper than 16");
    std::uint8_t kind = byte();
    while (kind == kBinaryLibrary) {
      const std::int32_t id = int32();
      const std::string name = text();
      if (!startsWith(name, "Vornak, Version=")) refuse("the library \"" + name + "\" is not the game's");
      _libraries.insert(id);
      kind = byte();
    }
    switch (kind) {
      case kObjectNull: return nullptr;
      case kBinaryObjectString: {
        objectId(int32());
        return text();
      }
      case kMemberPrimitiveTyped: return primitive(byte());
      case kArraySingleObject: {
        objectId(int32());
        const std::size_t length = count();
        Json items = Json::array();
        for (std::size_t i = 0; i < length; ++i) items.push_back(record(depth + 1, context));
        return items;
      }
      case kClassWithMembersAndTypes:
      case kSystemClassWithMembersAndTypes: {
        const std::int32_t id = int32();
        objectId(id);
        ClassShape shape;
        shape.system = kind == kSystemClassWithMembersAndTypes;
        shape.name = text();
        const std::size_t members = count();
        shape.members.resize(members);
        for (Member& member : shape.members) member.name = text();
        for (Member& member : shape.members) {
          member.kind = byte();
          if (member.kind != kPrimitive && member.kind != kString && member.kind != kObject)
            refuse("an unknown member kind");
        }
        for (Member& member : shape.members)
          if (member.kind == kPrimitive) member.primitive = byte();
        if (!shape.system && _libraries.count(int32()) == 0) refuse("a class of an unknown library");
        _shapes[id] = shape;
        return values(shape, depth, context);
      }
      case kClassWithId: {
        objectId(int32());
        const auto shape = _shapes.find(int32());
        if (shape == _shapes.end()) refuse("a class reused before it was described");
        return values(shape->second, depth, context);
      }
    }
    refuse("an unexpected record kind " + std::to_string(kind));
  }

  Json values(const ClassShape& shape, int depth, Context context) {
    std::vector<std::pair<std::string, Json>> members;
    members.reserve(shape.members.size());
    const bool pairs = shape.system && startsWith(shape.name, kDictionaryClass);
    for (const Member& member : shape.members) {
      Json value;
      if (member.kind == kPrimitive) {
        value = primitive(member.primitive);
      } else if (member.kind == kString) {
        value = record(depth + 1, Context::Any);
        if (!value.is_null() && !value.is_string()) refuse("a text member holds no text");
      } else {
        value = record(depth + 1, pairs && member.name == "KeyValuePairs" ? Context::Pairs : Context::Any);
      }
      members.emplace_back(member.name, std::move(value));
    }
    auto find = [&](std::string_view name) -> const Json* {
      for (const auto& [key, value] : members)
        if (key == name) return &value;
      return nullptr;
    };
    if (!shape.system) {
      if (context == Context::Pairs) refuse("a dictionary entry that is no pair");
      if (shape.name == kVectorClass) {
        const Json* x = find("x");
        const Json* y = find("y");
        if (members.size() != 2 || x == nullptr || y == nullptr || !x->is_number() || !y->is_number())
          refuse("a malformed vector");
        Json vector = Json::object();
        vector["x"] = *x;
        vector["y"] = *y;
        return vector;
      }
      if (!_allowed || !_allowed(shape.name)) refuse("the class \"" + shape.name + "\" is not one the save holds");
      Json object = Json::object();
      object["$type"] = shape.name + std::string(kModule);
      for (auto& [key, value] : members) {
        if (key == "$type" || key == "$values") refuse("a reserved member name");
        if (object.contains(key)) refuse("a repeated member \"" + key + "\"");
        object[key] = std::move(value);
      }
      return object;
    }
    const auto inner = [&](std::string_view prefix) {
      if (!endsWith(shape.name, "]]")) refuse("a malformed collection name");
      return shape.name.substr(prefix.size(), shape.name.size() - prefix.size() - 2);
    };
    if (startsWith(shape.name, kPairClass)) {
      if (context != Context::Pairs) refuse("a dictionary entry outside a dictionary");
      const Json* key = find("key");
      const Json* value = find("value");
      if (members.size() != 2 || key == nullptr || value == nullptr || !key->is_string())
        refuse("a malformed dictionary entry");
      return Json::array({*key, *value});
    }
    if (context == Context::Pairs) refuse("a dictionary entry that is no pair");
    if (startsWith(shape.name, kListClass) || startsWith(shape.name, kArrayClass)) {
      const bool list = startsWith(shape.name, kListClass);
      const std::string element = inner(list ? kListClass : kArrayClass);
      const Json* items = find("_items");
      const Json* size = find("_size");
      if (members.size() != 3 || items == nullptr || size == nullptr || find("_version") == nullptr ||
          !items->is_array() || !size->is_number_integer() || size->get<std::int64_t>() < 0 ||
          size->get<std::int64_t>() > static_cast<std::int64_t>(items->size()))
        refuse("a malformed list");
      Json out = Json::object();
      out["$type"] = (list ? "List<" + element + ">" : element + "[]") + std::string(kModule);
      Json kept = Json::array();
      for (std::int64_t i = 0; i < size->get<std::int64_t>(); ++i) kept.push_back((*items)[i]);
      out["$values"] = std::move(kept);
      return out;
    }
    if (startsWith(shape.name, kDictionaryClass)) {
      const std::string types = inner(kDictionaryClass);
      const Json* entries = find("KeyValuePairs");
      if (members.size() != 3 || entries == nullptr || !entries->is_array() || find("Version") == nullptr ||
          find("HashSize") == nullptr)
        refuse("a malformed dictionary");
      Json out = Json::object();
      out["$type"] = "Dictionary<" + types + ">" + std::string(kModule);
      for (const Json& entry : *entries) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) refuse("a malformed dictionary entry");
        const std::string& key = entry[0].get_ref<const std::string&>();
        if (key == "$type" || out.contains(key)) refuse("a repeated or reserved dictionary key");
        out[key] = entry[1];
      }
      return out;
    }
    refuse("the system class \"" + shape.name + "\" is not one the save holds");
  }

  std::span<const std::uint8_t> _bytes;
  const BinaryObjectStream::ClassFilter& _allowed;
  std::size_t _pos = 0;
  std::set<std::int32_t> _ids;
  std::set<std::int32_t> _libraries;
  std::map<std::int32_t, ClassShape> _shapes;
  bool _rootSeen = false;
  std::int32_t _firstObjectId = 0;
};

}  // namespace

std::vector<std::uint8_t> BinaryObjectStream::Write(const Json& root) {
  Writer writer;
  writer.stream(root);
  if (writer.out.size() > MaxBytes) refuse("the payload is larger than 8 MB");
  return std::move(writer.out);
}

Json BinaryObjectStream::Read(std::span<const std::uint8_t> bytes, const ClassFilter& allowed) {
  Reader reader(bytes, allowed);
  return reader.stream();
}
