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

  CoopCustomGameSettings() = default;
  // The values of the host's customise request (a ClientCustomizeCoopGameEvent;
  // a template so this record needs nothing from the network layer above it).
  // The request names the tier by its place in the endless tier list, which
  // the caller has already read back into `startingTier`.
  template <class CustomizeRequest>
  requires requires(const CustomizeRequest& r) { r.StartSkillpoints(); }
  CoopCustomGameSettings(const CustomizeRequest& request, DifficultyTier startingTier)
      : StartingTier(startingTier),
        FriendlyFire(request.FriendlyFire()),
        StartSkillPoints(request.StartSkillpoints()) {}

  void CopyValuesFrom(const CoopCustomGameSettings& other) {
    StartingTier = other.StartingTier;
    FriendlyFire = other.FriendlyFire;
    StartSkillPoints = other.StartSkillPoints;
  }
  // Fills a customise request; `difficultyTierIndex` is the place of
  // StartingTier in the endless tier list (-1 when the list lacks it).
  template <class CustomizeRequest>
  requires requires(CustomizeRequest& r) { r.SetStartSkillpoints(0); }
  void WriteValuesTo(CustomizeRequest& request, int difficultyTierIndex) const {
    request.SetFriendlyFire(FriendlyFire);
    request.SetStartSkillpoints(StartSkillPoints);
    request.SetDifficultyTierIndex(difficultyTierIndex);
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
