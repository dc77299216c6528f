/*
 * Turns a JSON tree into the binary object record format of .NET and back. Writer walks the tree
 * recursively and picks a record by the kind of value and by its "$type" tag; Reader consumes the
 * records in the same order and rebuilds the tree with the same tags. On both sides a class is
 * described in full once and later named by the id of the object that first described it, so ids
 * and shapes are state that lasts for the whole stream. Input that breaks a rule ends in a
 * BinaryObjectStreamError, thrown through refuse.
 */
#include "platform/BinaryObjectStream.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/persistence/JsonMapping.h"

using Value = rapidjson::Value;

namespace {

// Record kinds.
constexpr std::uint8_t kHeader = 0;
// These codes are bytes of the stored payloads, so changing one makes existing payloads
// unreadable.
constexpr std::uint8_t kClassWithId = 1;
constexpr std::uint8_t kSystemClassWithMembersAndTypes = 4;
// Unlike the system class record, this one carries a library id after its member types.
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
// The ending of every class tag in the JSON tree, as in "Foo, Vornak". The writer cuts it off and
// the reader puts it back, so class names in the stream stand without it.
constexpr std::string_view kModule = ", Vornak";
// The reader tells the collections apart by these prefixes, and the writer builds full names as
// prefix, type arguments and "]]". Both sides must keep to the same texts.
constexpr std::string_view kListClass = "System.Collections.Generic.List`1[[";
constexpr std::string_view kArrayClass = "System.Array[[";
constexpr std::string_view kDictionaryClass = "System.Collections.Generic.Dictionary`2[[";
constexpr std::string_view kPairClass = "System.Collections.Generic.KeyValuePair`2[[";
// Vectors are the one class whose JSON object has no "$type": the writer knows them by having
// exactly the members x and y.
constexpr std::string_view kVectorClass = "Vector2";

// Being noreturn, it may end a function that returns a value, and code after a failed check can
// rely on the check.
[[noreturn]] void refuse(const std::string& why) { throw BinaryObjectStreamError("Cloud payload refused: " + why); }

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
// substr stops at the end of the text, so a text shorter than start simply compares unequal.
bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// Goes by the stored length, so a zero character inside a text does not cut it short.
std::string_view view(const Value& text) { return {text.GetString(), text.GetStringLength()}; }

// One member of a class shape. The name is a view, into the JSON tree when writing and into the
// payload when reading, so it must not outlive either. The primitive code has meaning only when
// kind is kPrimitive.
struct Member {
  std::string_view name;
  std::uint8_t kind = kObject;
  std::uint8_t primitive = 0;
};

// --- writing -----------------------------------------------------------------

class Writer {
 public:
  std::vector<std::uint8_t> out;

  Writer() { out.reserve(64u * 1024u); }

  // The header announces 1 as the root's id. That holds because nextId starts at 1 and the root
  // record takes the first id; an id handed out before record(root, 1) would make Reader::stream
  // refuse the payload.
  void stream(const Value& root) {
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
  // Deep enough for a pair two below the deepest record (refused past it).
  static constexpr std::size_t kLevels = BinaryObjectStream::MaxDepth + 4;

  void byte(std::uint8_t value) { out.push_back(value); }
  void int32(std::int32_t value) { raw(&value, 4); }
  // Copies the bytes in the machine's own order. The format is little-endian, so this relies on a
  // little-endian machine, as Reader::fixed does.
  void raw(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
  }
  void text(std::string_view value) {
    if (value.size() > BinaryObjectStream::MaxStringBytes) refuse("a text is longer than 1 MB");
    std::uint32_t length = static_cast<std::uint32_t>(value.size());
    // The length goes out seven bits at a time, lowest first, with the top bit saying that more
    // follows. A length of 300 gives 0xAC (44 plus the flag) and then 0x02, since 2 * 128 + 44 =
    // 300. An empty text still writes one zero byte.
    do {
      std::uint8_t part = length & 0x7F;
      length >>= 7;
      if (length != 0) part |= 0x80;
      byte(part);
    } while (length != 0);
    raw(value.data(), value.size());
  }

  // Chooses the type a member is declared with. Null, arrays and objects fall through to the
  // default kObject. With single set, whole numbers become floats too, so a vector of 1 and 2.5
  // has the same shape as one of 1.5 and 2.5.
  static Member memberOf(std::string_view name, const Value& value, bool single) {
    Member member{name};
    if (value.IsBool()) {
      member.kind = kPrimitive;
      member.primitive = kBoolean;
    } else if (value.IsDouble() || (single && value.IsNumber())) {
      member.kind = kPrimitive;
      member.primitive = single ? kSingle : kDouble;
    } else if (value.IsUint64() && !value.IsInt64()) {
      member.kind = kPrimitive;
      member.primitive = kUInt64;
    } else if (value.IsInt64()) {
      const std::int64_t number = value.GetInt64();
      member.kind = kPrimitive;
      // The smallest fitting type is taken from the value itself: 5 is written as kInt32,
      // 3000000000 as kInt64. Two objects of one class can therefore have different shapes.
      member.primitive =
          number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()
              ? kInt32
              : kInt64;
    } else if (value.IsString()) {
      member.kind = kString;
    }
    return member;
  }

  // The kind must come from memberOf for this same value, since the getters below expect the
  // matching JSON type.
  void primitive(std::uint8_t kind, const Value& value) {
    switch (kind) {
      case kBoolean: byte(value.GetBool() ? 1 : 0); return;
      case kSingle: {
        const float number = value.IsDouble()  ? NarrowToSingle(value.GetDouble())
                             : value.IsInt64() ? static_cast<float>(value.GetInt64())
                                               : static_cast<float>(value.GetUint64());
        raw(&number, 4);
        return;
      }
      case kDouble: {
        const double number = value.GetDouble();
        raw(&number, 8);
        return;
      }
      case kInt32: int32(static_cast<std::int32_t>(value.GetInt64())); return;
      case kInt64: {
        const std::int64_t number = value.GetInt64();
        raw(&number, 8);
        return;
      }
      case kUInt64: {
        const std::uint64_t number = value.GetUint64();
        raw(&number, 8);
        return;
      }
    }
  }

  // A value written as a record of its own (an object member, an array element).
  void record(const Value& value, int depth) {
    // The root is at depth 1 and each array or object level adds one, which bounds the recursion
    // on a deep tree.
    if (depth > BinaryObjectStream::MaxDepth) refuse("the graph is nested deeper than 16");
    if (value.IsNull()) {
      byte(kObjectNull);
    } else if (value.IsString()) {
      byte(kBinaryObjectString);
      int32(nextId());
      text(view(value));
    } else if (value.IsArray()) {
      byte(kArraySingleObject);
      int32(nextId());
      int32(static_cast<std::int32_t>(value.Size()));
      for (const Value& item : value.GetArray()) record(item, depth + 1);
    } else if (value.IsObject()) {
      object(value, depth);
    } else {
      // A bare number or truth value has no member declaration to give its type, so the type goes
      // in front of it: 5 in a list becomes kMemberPrimitiveTyped, kInt32 and four bytes. It takes
      // no object id.
      const Member member = memberOf({}, value, false);
      byte(kMemberPrimitiveTyped);
      byte(member.primitive);
      primitive(member.primitive, value);
    }
  }

  // A member's value: in place when primitive, else as a record of its own.
  void memberValue(const Member& member, const Value& value, int depth) {
    if (member.kind == kPrimitive)
      primitive(member.primitive, value);
    else
      record(value, depth + 1);
  }

  // Sorts an object by its tag: no tag means a vector, "$values" a list or array,
  // "Dictionary<...>" a dictionary, and anything else with the game's ending a plain class.
  void object(const Value& value, int depth) {
    const auto tag = value.FindMember("$type");
    if (tag == value.MemberEnd()) {
      const auto x = value.FindMember("x");
      const auto y = value.FindMember("y");
      if (value.MemberCount() == 2 && x != value.MemberEnd() && y != value.MemberEnd()) {
        const std::array<Member, 2> members{memberOf("x", x->value, true), memberOf("y", y->value, true)};
        beginClass(kVectorClass, false, members, depth);
        memberValue(members[0], x->value, depth);
        memberValue(members[1], y->value, depth);
        return;
      }
      refuse("an object without a class");
    }
    if (!tag->value.IsString()) refuse("a class tag that is not a text");
    const std::string_view full = view(tag->value);
    if (!endsWith(full, kModule)) refuse("the class \"" + std::string(full) + "\" is not the game's");
    const std::string_view name = full.substr(0, full.size() - kModule.size());
    const auto items = value.FindMember("$values");
    if (items != value.MemberEnd()) {
      if (!items->value.IsArray()) refuse("a list without items");
      // "List<Foo>" is 9 characters long; dropping the 5 of "List<" and the closing ">" leaves
      // "Foo", and the stream name becomes "System.Collections.Generic.List`1[[Foo]]". "Foo[]"
      // becomes "System.Array[[Foo]]" in the same way.
      if (startsWith(name, "List<") && endsWith(name, ">"))
        systemName(kListClass, name.substr(5, name.size() - 6));
      else if (endsWith(name, "[]"))
        systemName(kArrayClass, name.substr(0, name.size() - 2));
      else
        refuse("the collection \"" + std::string(full) + "\"");
      static constexpr std::array<Member, 3> kListMembers{
          Member{"_items", kObject, 0}, Member{"_size", kPrimitive, kInt32}, Member{"_version", kPrimitive, kInt32}};
      // The three values must follow in the order of kListMembers: the items as an array record,
      // then the size in place, then version 0.
      beginClass(_name, true, kListMembers, depth);
      record(items->value, depth + 1);
      int32(static_cast<std::int32_t>(items->value.Size()));
      int32(0);
      return;
    }
    if (startsWith(name, "Dictionary<") && endsWith(name, ">")) {
      dictionary(value, name.substr(11, name.size() - 12), depth);
      return;
    }
    // Nested objects are written while these lists are still in use, and they use the lists of
    // deeper levels. Siblings at one depth reuse the same lists, which are cleared first.
    std::vector<Member>& members = level(_members, depth);
    std::vector<const Value*>& values = level(_values, depth);
    members.clear();
    values.clear();
    for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
      const std::string_view key = view(it->name);
      // The tag already went into the class name, so it is no member of the record.
      if (key == "$type") continue;
      members.push_back(memberOf(key, it->value, false));
      values.push_back(&it->value);
    }
    beginClass(name, false, members, depth);
    for (std::size_t i = 0; i < members.size(); ++i) memberValue(members[i], *values[i], depth);
  }

  // A dictionary: its version, its entry count and the array of its entries,
  // each a key/value pair class of the dictionary's types.
  void dictionary(const Value& value, std::string_view inner, int depth) {
    systemName(kDictionaryClass, inner);
    static constexpr std::array<Member, 3> kDictionaryMembers{Member{"Version", kPrimitive, kInt32},
                                                              Member{"HashSize", kPrimitive, kInt32},
                                                              Member{"KeyValuePairs", kObject, 0}};
    beginClass(_name, true, kDictionaryMembers, depth);
    int32(0);
    // The tag is one of the JSON members but no entry: a tag and two keys give 2. The number is
    // written twice, as HashSize and as the array's length, and must match the pairs that follow.
    const std::int32_t entries = static_cast<std::int32_t>(value.MemberCount() - 1);
    int32(entries);
    byte(kArraySingleObject);
    int32(nextId());
    int32(entries);
    // The entry array takes the level between the dictionary and its pairs, just as the reader
    // counts it.
    const int pairDepth = depth + 2;
    for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
      if (view(it->name) == "$type") continue;
      // The value's kind is part of the pair's shape, so entries holding 5 and "five" get a shape
      // each.
      const std::array<Member, 2> members{Member{"key", kString, 0}, memberOf("value", it->value, false)};
      // Built again for every entry, because a collection inside the previous value may have
      // overwritten _name.
      systemName(kPairClass, inner);
      beginClass(_name, true, members, pairDepth);
      memberValue(members[0], it->name, pairDepth);
      memberValue(members[1], it->value, pairDepth);
    }
  }

  // A system class's name: the generic's prefix, its type arguments and the closing brackets.
  void systemName(std::string_view prefix, std::string_view inner) {
    _name.assign(prefix);
    _name.append(inner);
    _name.append("]]");
  }

  // The class record of an object: its shape the first time the shape is
  // met, a reference to that first record afterwards. The values follow.
  void beginClass(std::string_view name, bool system, std::span<const Member> members, int depth) {
    // Checked here as well because the pairs of a dictionary come straight to this method and not
    // through record.
    if (depth > BinaryObjectStream::MaxDepth) refuse("the graph is nested deeper than 16");
    // The key spells out the whole shape: system or game class, name, then each member's name,
    // kind and primitive code. The zero byte marks where a member starts. Objects share a
    // description only when all of it agrees, since the values are then read by that description.
    _key.assign(1, system ? 'S' : 'C');
    _key.append(name);
    for (const Member& member : members) {
      _key += '\0';
      _key.append(member.name);
      _key += static_cast<char>(member.kind);
      _key += static_cast<char>(member.primitive);
    }
    // An object needs an id of its own even when its shape is known. If object 5 described a
    // class, a later object 9 of that shape writes kClassWithId, 9 and 5, and then its values.
    const std::int32_t id = nextId();
    const auto known = _shapes.find(_key);
    if (known != _shapes.end()) {
      byte(kClassWithId);
      int32(id);
      int32(known->second);
      return;
    }
    _shapes.emplace(_key, id);
    byte(system ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
    int32(id);
    text(name);
    int32(static_cast<std::int32_t>(members.size()));
    // The format groups the description: all names, then all kinds, then the codes of the
    // primitive members alone. That is why there are three loops instead of one.
    for (const Member& member : members) text(member.name);
    for (const Member& member : members) byte(member.kind);
    for (const Member& member : members)
      if (member.kind == kPrimitive) byte(member.primitive);
    if (!system) int32(kLibraryId);
  }

  template <class T>
  static T& level(std::array<T, kLevels>& levels, int depth) {
    if (depth < 0 || static_cast<std::size_t>(depth) >= kLevels) refuse("the graph is nested deeper than 16");
    return levels[static_cast<std::size_t>(depth)];
  }

  std::int32_t nextId() { return _nextId++; }

  std::int32_t _nextId = 1;
  // From a shape's key to the id of the object that described it first.
  std::unordered_map<std::string, std::int32_t> _shapes;
  std::string _key;
  std::string _name;
  // A class's members and values, one list per nesting level.
  std::array<std::vector<Member>, kLevels> _members;
  // Pointers into the tree being written, which must not change until Write is done.
  std::array<std::vector<const Value*>, kLevels> _values;
};

// --- reading -----------------------------------------------------------------

// A text kept in the document's allocator, for as long as its values.
struct KeptName {
  const char* text = nullptr;
  rapidjson::SizeType length = 0;
  // Points at the kept text instead of copying it, so a key that many objects carry is stored
  // once.
  Value value() const { return Value(rapidjson::StringRef(text, length)); }
};

// A class as its first record described it; names are views into the bytes,
// with the object keys and the type tag the values will carry copied once
// into the document.
struct ClassShape {
  std::string_view name;
  bool system = false;
  std::vector<Member> members;
  std::vector<KeptName> keys;
  std::optional<KeptName> tag;
  // Why an object of this class is refused, once its values are read.
  std::optional<std::string> refusal;
};

// Reads the payload front to back with one cursor, checking lengths before the bytes are touched.
// Finished values wait on _stack until their object is complete, and build then turns them into
// JSON. The first broken rule throws, so no partly read tree is returned.
class Reader {
 public:
  // The bytes and the filter are held by view and by reference, so both must outlive the reader.
  // Values are made with the target document's allocator, which lets Read swap the finished tree
  // in without a copy.
  Reader(std::span<const std::uint8_t> bytes, const BinaryObjectStream::ClassFilter& allowed,
         rapidjson::Document& document)
      : _bytes(bytes), _allowed(allowed), _alloc(document.GetAllocator()) {
    _ids.reserve(1024);
  }

  Value stream() {
    if (_bytes.size() > BinaryObjectStream::MaxBytes) refuse("the payload is larger than 8 MB");
    if (_bytes.empty()) refuse("the slot is empty");
    if (byte() != kHeader) refuse("no stream header");
    const std::int32_t rootId = int32();
    // The header id is read past and not checked.
    int32();
    if (int32() != 1 || int32() != 0) refuse("an unknown stream version");
    Value root = record(1, Context::Any);
    // Records with an id read it before their contents, so the first id seen is the root's. A root
    // that is null or a bare number has no id and is refused here too.
    if (!_rootSeen || _firstObjectId != rootId) refuse("the root is not the first object");
    if (byte() != kMessageEnd) refuse("no end after the root");
    if (_pos != _bytes.size()) refuse("bytes after the end");
    return root;
  }

 private:
  // Pairs is set for the "KeyValuePairs" member of a dictionary and passes through its array to
  // the elements. It lets build refuse a pair outside a dictionary and any other class inside one.
  enum class Context { Any, Pairs };

  std::size_t left() const { return _bytes.size() - _pos; }
  void need(std::size_t count) const {
    // Comparing with what is left avoids adding count to _pos, a sum that could wrap around for a
    // huge count.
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
    // Copied byte by byte because a number can start at any offset and need not be aligned for its
    // type.
    std::memcpy(&value, _bytes.data() + _pos, sizeof(T));
    _pos += sizeof(T);
    return value;
  }
  std::int32_t int32() { return fixed<std::int32_t>(); }
  std::size_t count() {
    const std::int32_t value = int32();
    // Every counted item takes at least one byte, so with 10 bytes left a count of 1000000 cannot
    // be true. Refusing it here comes before anything is allocated for it.
    if (value < 0 || static_cast<std::size_t>(value) > left()) refuse("a count larger than the bytes left");
    return static_cast<std::size_t>(value);
  }
  std::string_view text() {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      // Shifts of 0, 7, 14, 21 and 28 allow five length bytes; a sixth is refused. 0xAC and 0x02
      // give 44 + 2 * 128 = 300.
      if (shift > 28) refuse("a malformed text length");
      const std::uint8_t part = byte();
      length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
      if ((part & 0x80) == 0) break;
    }
    if (length > BinaryObjectStream::MaxStringBytes) refuse("a text longer than 1 MB");
    need(length);
    const std::string_view value(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
    _pos += length;
    return value;
  }
  void objectId(std::int32_t id) {
    // Ids must be positive and new. Class records are looked up by these ids, so a repeated one
    // would make a later reference ambiguous.
    if (id <= 0 || !_ids.insert(id).second) refuse("a repeated or invalid object id");
    if (!_rootSeen) {
      _rootSeen = true;
      _firstObjectId = id;
    }
  }
  Value string(std::string_view text) {
    return Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), _alloc);
  }
  KeptName intern(std::string_view text) {
    // The extra byte holds the closing zero and also keeps the request above zero for an empty
    // text, for which the allocator would return null.
    char* copy = static_cast<char*>(_alloc.Malloc(text.size() + 1));
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return KeptName{copy, static_cast<rapidjson::SizeType>(text.size())};
  }
  Value primitive(std::uint8_t kind) {
    switch (kind) {
      case kBoolean: {
        const std::uint8_t value = byte();
        if (value > 1) refuse("a malformed truth value");
        return Value(value == 1);
      }
      // A number that is not finite has no text: it would be written as null
      // and never read back.
      case kSingle: {
        const float value = fixed<float>();
        if (!std::isfinite(value)) refuse("a number that is not finite");
        return Value(static_cast<double>(value));
      }
      case kDouble: {
        const double value = fixed<double>();
        if (!std::isfinite(value)) refuse("a number that is not finite");
        return Value(value);
      }
      case kInt32: return Value(int32());
      case kInt64: return Value(fixed<std::int64_t>());
      case kUInt64: return Value(fixed<std::uint64_t>());
    }
    refuse("an unknown primitive kind");
  }

  Value record(int depth, Context context) {
    if (depth > BinaryObjectStream::MaxDepth) refuse("the graph is nested deeper than 16");
    std::uint8_t kind = byte();
    // Library records may stand before any record. They are noted and skipped, and the record that
    // was asked for follows.
    while (kind == kBinaryLibrary) {
      const std::int32_t id = int32();
      const std::string_view name = text();
      if (!startsWith(name, "Vornak, Version=")) refuse("the library \"" + std::string(name) + "\" is not the game's");
      _libraries.insert(id);
      kind = byte();
    }
    switch (kind) {
      case kObjectNull: return Value();
      case kBinaryObjectString: {
        objectId(int32());
        return string(text());
      }
      case kMemberPrimitiveTyped: return primitive(byte());
      case kArraySingleObject: {
        objectId(int32());
        const std::size_t length = count();
        Value items(rapidjson::kArrayType);
        // Reserves at most 1024 elements up front. A longer array grows as its elements are really
        // read, so a large count alone does not claim much memory.
        items.Reserve(static_cast<rapidjson::SizeType>(std::min<std::size_t>(length, 1024)), _alloc);
        for (std::size_t i = 0; i < length; ++i) items.PushBack(record(depth + 1, context), _alloc);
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
        // The library must have been announced earlier in the stream; system classes carry no
        // library id.
        if (!shape.system && _libraries.count(int32()) == 0) refuse("a class of an unknown library");
        describe(shape);
        // The id is new (checked above), so the shape goes in as it is.
        const ClassShape& kept = _shapes.emplace(id, std::move(shape)).first->second;
        // The shape is stored before the values are read, because a member may be another object
        // of the same class. The reference stays valid while nested records add shapes, since
        // unordered_map does not move its elements.
        return values(kept, depth, context);
      }
      case kClassWithId: {
        objectId(int32());
        // The first id belongs to this object, the second to the object that described the class.
        const auto shape = _shapes.find(int32());
        if (shape == _shapes.end()) refuse("a class reused before it was described");
        return values(shape->second, depth, context);
      }
    }
    refuse("an unexpected record kind " + std::to_string(kind));
  }

  // What every object of a newly described class carries: its keys and type
  // tag, and whether its member names can make an object at all.
  void describe(ClassShape& shape) {
    // Undoes the writer's naming: "System.Collections.Generic.List`1[[Foo]]" becomes the tag
    // "List<Foo>, Vornak".
    if (shape.system) {
      const bool list = startsWith(shape.name, kListClass);
      const std::string_view prefix = list                                       ? kListClass
                                      : startsWith(shape.name, kArrayClass)      ? kArrayClass
                                      : startsWith(shape.name, kDictionaryClass) ? kDictionaryClass
                                                                                 : std::string_view();
      // Pairs, unknown system classes and names without the closing brackets get no tag. In build,
      // a pair needs none and the others are refused before a tag is used.
      if (prefix.empty() || !endsWith(shape.name, "]]")) return;
      // The prefix ends in "[[" and the name in "]]", so the two cannot overlap and the length
      // cannot go below zero.
      const std::string_view inner = shape.name.substr(prefix.size(), shape.name.size() - prefix.size() - 2);
      std::string tag = prefix == kDictionaryClass ? "Dictionary<" + std::string(inner) + ">"
                        : list                     ? "List<" + std::string(inner) + ">"
                                                   : std::string(inner) + "[]";
      tag += kModule;
      shape.tag.emplace(intern(tag));
      return;
    }
    if (shape.name == kVectorClass) return;
    shape.tag.emplace(intern(std::string(shape.name) + std::string(kModule)));
    shape.keys.reserve(shape.members.size());
    for (std::size_t i = 0; i < shape.members.size() && !shape.refusal; ++i) {
      const std::string_view key = shape.members[i].name;
      // The writer would take a member of this name for a class tag or a list, so such an object
      // could not be written back as it was.
      if (key == "$type" || key == "$values") {
        shape.refusal = "a reserved member name";
        break;
      }
      for (std::size_t j = 0; j < i; ++j)
        if (shape.members[j].name == key) shape.refusal = "a repeated member \"" + std::string(key) + "\"";
    }
    // A refused shape keeps its keys empty, so build has to look at the refusal before it uses
    // them.
    if (!shape.refusal)
      for (const Member& member : shape.members) shape.keys.push_back(intern(member.name));
  }

  Value values(const ClassShape& shape, int depth, Context context) {
    // The members' values go on the reader's stack, above those of the
    // objects that hold this one.
    const std::size_t base = _stack.size();
    const bool pairs = shape.system && startsWith(shape.name, kDictionaryClass);
    // A nested object takes its own values off the stack before it returns, so member i of this
    // object ends up at base + i. The place is kept as an index because the stack may move when it
    // grows.
    for (const Member& member : shape.members) {
      if (member.kind == kPrimitive) {
        _stack.push_back(primitive(member.primitive));
      } else if (member.kind == kString) {
        Value value = record(depth + 1, Context::Any);
        // A text member may be null, but no other record is accepted in its place.
        if (!value.IsNull() && !value.IsString()) refuse("a text member holds no text");
        _stack.push_back(std::move(value));
      } else {
        _stack.push_back(record(depth + 1, pairs && member.name == "KeyValuePairs" ? Context::Pairs : Context::Any));
      }
    }
    Value out = build(shape, base, context);
    _stack.resize(base);
    return out;
  }

  static Value typeKey() { return Value(rapidjson::StringRef("$type")); }

  Value build(const ClassShape& shape, std::size_t base, Context context) {
    const std::size_t count = shape.members.size();
    // The pointers stay valid through build, which pushes nothing on the stack. Of repeated names
    // the first is found.
    auto find = [&](std::string_view name) -> Value* {
      for (std::size_t i = 0; i < count; ++i)
        if (shape.members[i].name == name) return &_stack[base + i];
      return nullptr;
    };
    if (!shape.system) {
      if (context == Context::Pairs) refuse("a dictionary entry that is no pair");
      if (shape.name == kVectorClass) {
        Value* x = find("x");
        Value* y = find("y");
        // Two members in all with both x and y found means that neither is repeated and nothing
        // else is present.
        if (count != 2 || x == nullptr || y == nullptr || !x->IsNumber() || !y->IsNumber())
          refuse("a malformed vector");
        Value vector(rapidjson::kObjectType);
        vector.AddMember(Value(rapidjson::StringRef("x")), std::move(*x), _alloc);
        vector.AddMember(Value(rapidjson::StringRef("y")), std::move(*y), _alloc);
        return vector;
      }
      // An empty filter refuses every game class. Vectors have returned by now and are not put to
      // the filter.
      if (!_allowed || !_allowed(shape.name))
        refuse("the class \"" + std::string(shape.name) + "\" is not one the save holds");
      if (shape.refusal) refuse(*shape.refusal);
      Value object(rapidjson::kObjectType);
      // The tag goes in first, and the members follow in the order of the stream.
      object.AddMember(typeKey(), shape.tag->value(), _alloc);
      for (std::size_t i = 0; i < count; ++i)
        object.AddMember(shape.keys[i].value(), std::move(_stack[base + i]), _alloc);
      return object;
    }
    if (startsWith(shape.name, kPairClass)) {
      if (context != Context::Pairs) refuse("a dictionary entry outside a dictionary");
      Value* key = find("key");
      Value* value = find("value");
      if (count != 2 || key == nullptr || value == nullptr || !key->IsString()) refuse("a malformed dictionary entry");
      // A pair becomes a plain array of key and value, a form that lives just until the dictionary
      // holding it unpacks it below.
      Value pair(rapidjson::kArrayType);
      pair.Reserve(2, _alloc);
      pair.PushBack(std::move(*key), _alloc);
      pair.PushBack(std::move(*value), _alloc);
      return pair;
    }
    // The collections below are no pairs, so none of them may stand directly in a dictionary's
    // entry array.
    if (context == Context::Pairs) refuse("a dictionary entry that is no pair");
    const auto collection = [&] {
      if (!endsWith(shape.name, "]]")) refuse("a malformed collection name");
    };
    if (startsWith(shape.name, kListClass) || startsWith(shape.name, kArrayClass)) {
      collection();
      Value* items = find("_items");
      Value* size = find("_size");
      // The item array may be longer than the list: with 4 items and a size of 3, the first 3 are
      // kept and the spare slot is dropped. A size above the number of items is refused.
      if (count != 3 || items == nullptr || size == nullptr || find("_version") == nullptr || !items->IsArray() ||
          !size->IsInt64() || size->GetInt64() < 0 || size->GetInt64() > static_cast<std::int64_t>(items->Size()))
        refuse("a malformed list");
      Value out(rapidjson::kObjectType);
      out.AddMember(typeKey(), shape.tag->value(), _alloc);
      Value kept(rapidjson::kArrayType);
      const auto keep = static_cast<rapidjson::SizeType>(size->GetInt64());
      kept.Reserve(keep, _alloc);
      for (rapidjson::SizeType i = 0; i < keep; ++i) kept.PushBack(std::move((*items)[i]), _alloc);
      out.AddMember(Value(rapidjson::StringRef("$values")), std::move(kept), _alloc);
      return out;
    }
    if (startsWith(shape.name, kDictionaryClass)) {
      collection();
      Value* entries = find("KeyValuePairs");
      // Version and HashSize need only be present; the entries themselves decide how many keys
      // there are.
      if (count != 3 || entries == nullptr || !entries->IsArray() || find("Version") == nullptr ||
          find("HashSize") == nullptr)
        refuse("a malformed dictionary");
      Value out(rapidjson::kObjectType);
      out.AddMember(typeKey(), shape.tag->value(), _alloc);
      // The keys seen are views into the entries, which stay where they are
      // (a moved value keeps its characters) until the dictionary is built.
      _keys.clear();
      // One key set serves all dictionaries, because a nested dictionary is finished before the
      // build of the one around it begins.
      for (Value& entry : entries->GetArray()) {
        if (!entry.IsArray() || entry.Size() != 2 || !entry[0].IsString()) refuse("a malformed dictionary entry");
        const std::string_view key = view(entry[0]);
        // Entries become members beside the "$type" tag, so a key of that name would clash with
        // it, and a repeated key would give two members of one name.
        if (key == "$type" || !_keys.insert(key).second) refuse("a repeated or reserved dictionary key");
        out.AddMember(std::move(entry[0]), std::move(entry[1]), _alloc);
      }
      return out;
    }
    refuse("the system class \"" + std::string(shape.name) + "\" is not one the save holds");
  }

  std::span<const std::uint8_t> _bytes;
  const BinaryObjectStream::ClassFilter& _allowed;
  rapidjson::Document::AllocatorType& _alloc;
  std::size_t _pos = 0;
  std::unordered_set<std::int32_t> _ids;
  // Kept apart from _ids, so a library may have a number that an object also has.
  std::unordered_set<std::int32_t> _libraries;
  // Classes by the id of the object that first described them, which is what kClassWithId refers
  // to.
  std::unordered_map<std::int32_t, ClassShape> _shapes;
  std::vector<Value> _stack;
  // The keys of the dictionary being built (views into its values).
  std::unordered_set<std::string_view> _keys;
  bool _rootSeen = false;
  std::int32_t _firstObjectId = 0;
};

}  // namespace

std::vector<std::uint8_t> BinaryObjectStream::Write(const Value& root) {
  Writer writer;
  writer.stream(root);
  // The size is known only after the whole tree is written. The limit is the one Reader::stream
  // applies, so a payload that could not be read back is not returned.
  if (writer.out.size() > MaxBytes) refuse("the payload is larger than 8 MB");
  // The move is needed because a member of a local object would otherwise be copied on return.
  return std::move(writer.out);
}

void BinaryObjectStream::Read(std::span<const std::uint8_t> bytes, const ClassFilter& allowed,
                              rapidjson::Document& into) {
  Reader reader(bytes, allowed, into);
  Value root = reader.stream();
  // Reached only when the whole stream was accepted, so a refused payload leaves the document's
  // value as it was. The cast picks the swap of plain values; both trees use the document's own
  // allocator, which stays in place.
  static_cast<Value&>(into).Swap(root);
}
