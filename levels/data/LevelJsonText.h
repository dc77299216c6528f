#pragma once
// The text form of the level records, the level editor's settings and the
// object catalogue: compact typed JSON with a "$type" tag first in every
// object and every list written as {"$type", "$values"}, through the game's
// one JSON mapping. Settings() is the one place that chooses the mapping's
// options for these texts.

#include <string>
#include <string_view>

#include "core/persistence/JsonMapping.h"

class LevelJsonText {
 public:
  // Built on each call, so it carries the converters installed program-wide.
  static JsonSettings Settings();

  template <class T>
  static std::string Serialize(const T& value) {
    return JsonMapping::Serialize(value, Settings());
  }
  // Throws JsonReadError when the text is malformed or cannot fill T.
  template <class T>
  static T Deserialize(std::string_view text) {
    return JsonMapping::Deserialize<T>(text, Settings());
  }
  template <class T>
  static void DeserializeInto(std::string_view text, T& value) {
    JsonMapping::DeserializeInto(text, value, Settings());
  }
  // As DeserializeInto, but false (value untouched) for the text "null".
  template <class T>
  static bool ReadInto(std::string_view text, T& value) {
    const KeptJsonDocument document;
    JsonMapping::ParseInto(text, *document);
    const FastJson root = document->Root();
    if (root.is_null()) return false;
    try {
      jsonmap::Read(root, value, Settings());
    } catch (const JsonReadError&) {
      throw;
    } catch (const std::exception& e) {
      throw JsonReadError(e.what());
    }
    return true;
  }
};
