#pragma once
// The co-op custom-game settings: the host's last choice in the save, and what
// the server of a co-op game by invite keeps of its host's set-up request.

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/DifficultyTier.h"

struct CoopCustomGameSettings {
  // The endless tier the game starts at.
  DifficultyTier StartingTier = DifficultyTier::None;
  bool FriendlyFire = false;
  // Skill points each player starts with.
  int StartSkillPoints = 0;

  void CopyValuesFrom(const CoopCustomGameSettings& other) {
    StartingTier = other.StartingTier;
    FriendlyFire = other.FriendlyFire;
    StartSkillPoints = other.StartSkillPoints;
  }
};

template <>
struct JsonRecordTraits<CoopCustomGameSettings> {
  static constexpr std::string_view name = "CoopCustomGameSettings";
  template <class V>
  static void members(V& v) {
    v.field("StartingTier", &CoopCustomGameSettings::StartingTier);
    v.field("FriendlyFire", &CoopCustomGameSettings::FriendlyFire);
    v.field("StartSkillPoints", &CoopCustomGameSettings::StartSkillPoints);
  }
};
