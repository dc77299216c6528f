#pragma once
// The duel custom-game settings the player last chose; its members come with the duel code.

#include "core/persistence/JsonMapping.h"

struct Multiplayer1v1CustomGameSettings {};

template <>
struct JsonRecordTraits<Multiplayer1v1CustomGameSettings> {
  static constexpr std::string_view name = "Multiplayer1v1CustomGameSettings";
  template <class V>
  static void members(V&) {}
};
