#pragma once
// Achievement progress; its members come with the achievement code.

#include "core/persistence/JsonMapping.h"

struct GameplayAchievementsData {};

template <>
struct JsonRecordTraits<GameplayAchievementsData> {
  static constexpr std::string_view name = "GameplayAchievementsData";
  template <class V>
  static void members(V&) {}
};
