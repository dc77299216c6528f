#pragma once
// The player's saved progress through the story's metagame. What is here so
// far: the record and the progress steps; the steps' effects come with the
// game-flow code.

#include "core/persistence/JsonMapping.h"

enum class MetagameProgress {
  P0_None = 0,
  P10_ConqueredBattlecruiser = 10,
  P12_DefeatedStoryMode = 12,
};

struct MetagameData {};

template <>
struct JsonRecordTraits<MetagameData> {
  static constexpr std::string_view name = "MetagameProgressManager+MetagameData";
  template <class V>
  static void members(V&) {}
};
