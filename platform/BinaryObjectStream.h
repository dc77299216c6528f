#pragma once
// The binary object-graph stream of the cloud save payload ([MS-NRBF]
// records: header, library, classes with member types, strings, arrays of
// objects, nulls, the end). The graph is given and returned as typed JSON
// (the records' own mapping, "$type" on every object), so each record class
// is written with all of its fields under their declared names:
//
//   a record "Name, Vornak"      a class "Name" of the game's library
//   "List<X>, Vornak"            System.Collections.Generic.List`1[[X]] (_items, _size, _version)
//   "X[], Vornak"                System.Array[[X]] (the same members)
//   "Dictionary<K,V>, Vornak"    System.Collections.Generic.Dictionary`2[[K,V]]
//                                (Version, HashSize, KeyValuePairs of KeyValuePair`2 key/value)
//   an untyped {x, y}            the two-component vector's substitute "Vector2" (two Singles)
//
// Reading is strict: every class must be one the caller allows, every
// record kind one this writer makes, the stream at most MaxBytes long,
// strings at most MaxStringBytes, counts no larger than the bytes left and
// nesting at most MaxDepth deep; anything else is a BinaryObjectStreamError
// and nothing is built.
//
// Both directions walk the JSON values once, without a tree of their own:
// class shapes are kept by their members, names are views into the values
// or the bytes, and the scratch the walk needs is reused record to record.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

class BinaryObjectStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BinaryObjectStream {
 public:
  static constexpr std::size_t MaxBytes = 8u * 1024u * 1024u;
  static constexpr std::size_t MaxStringBytes = 1024u * 1024u;
  static constexpr int MaxDepth = 16;
  // The library the game's classes are recorded under.
  static constexpr const char* LibraryName = "Vornak, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

  // Whether a class of the game's library may be read (its name without the library).
  using ClassFilter = std::function<bool(std::string_view className)>;

  static std::vector<std::uint8_t> Write(const rapidjson::Value& root);
  // Fills `into` (whose allocator holds every value) with the stream's root.
  static void Read(std::span<const std::uint8_t> bytes, const ClassFilter& allowed, rapidjson::Document& into);
};
