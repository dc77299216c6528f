#pragma once
// The duel custom-game settings: the player's last choice in the save, and
// what a server keeps of a private duel's set-up request.

#include "core/persistence/JsonMapping.h"

struct Multiplayer1v1CustomGameSettings {
  int StartClones = 0;
  int StartSkillPoints = 0;
  int SkillPointsPerDeath = 0;

  Multiplayer1v1CustomGameSettings() = default;
  // Copies the three values of the duel's customise request (a
  // ClientCustomize1v1GameEvent; a template so this record needs nothing from
  // the network layer above it).
  template <class CustomizeRequest>
  requires requires(const CustomizeRequest& r) { r.StartingSkillPoints(); }
  explicit Multiplayer1v1CustomGameSettings(const CustomizeRequest& request)
      : StartClones(request.StartClones()),
        StartSkillPoints(request.StartingSkillPoints()),
        SkillPointsPerDeath(request.SkillPointsPerDeath()) {}
};

template <>
struct JsonRecordTraits<Multiplayer1v1CustomGameSettings> {
  static constexpr std::string_view name = "Multiplayer1v1CustomGameSettings";
  template <class V>
  static void members(V& v) {
    v.field("StartClones", &Multiplayer1v1CustomGameSettings::StartClones);
    v.field("StartSkillPoints", &Multiplayer1v1CustomGameSettings::StartSkillPoints);
    v.field("SkillPointsPerDeath", &Multiplayer1v1CustomGameSettings::SkillPointsPerDeath);
  }
};
