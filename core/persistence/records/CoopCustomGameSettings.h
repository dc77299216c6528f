#pragma once
// The co-op custom-game settings the player last chose; its members come with the co-op code.

#include "core/persistence/JsonMapping.h"

struct CoopCustomGameSettings {};

template <>
struct JsonRecordTraits<CoopCustomGameSettings> {
  static constexpr std::string_view name = "CoopCustomGameSettings";
  template <class V>
  static void members(V&) {}
};
