#pragma once
// The player's progress through the story's metagame. What is here so far:
// the saved record; the progress steps come with the game-flow code.

#include "core/persistence/JsonMapping.h"

class MetagameProgressManager {
 public:
  struct MetagameData {};
};

template <>
struct JsonRecordTraits<MetagameProgressManager::MetagameData> {
  static constexpr std::string_view name = "MetagameProgressManager+MetagameData";
  template <class V>
  static void members(V&) {}
};
