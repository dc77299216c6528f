#pragma once
// The level editor's saved state; its members come with the level editor.

#include "core/persistence/JsonMapping.h"

struct LevelEditorConfigData {};

template <>
struct JsonRecordTraits<LevelEditorConfigData> {
  static constexpr std::string_view name = "LevelEditorConfigData";
  template <class V>
  static void members(V&) {}
};
