#pragma once
// The settings of a private duel as the server keeps them, taken from the
// request of the player who set the duel up.

#include "net/schema/events/ClientCustomize1v1GameEvent.h"

struct Multiplayer1v1CustomGameSettings {
  int StartClones = 0;
  int StartSkillPoints = 0;
  int SkillPointsPerDeath = 0;

  Multiplayer1v1CustomGameSettings() = default;
  explicit Multiplayer1v1CustomGameSettings(const ClientCustomize1v1GameEvent& request)
      : StartClones(request.StartClones()),
        StartSkillPoints(request.StartingSkillPoints()),
        SkillPointsPerDeath(request.SkillPointsPerDeath()) {}
};
