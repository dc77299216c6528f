#pragma once
// A player spawn pad of online play, driven by its replicated
// MultiplayerSpawnSpoint state.
//
// What is here so far: which team may spawn on the pad; the upgrade screen,
// the anti-camping sphere and the pad's sections come with the online-play code.

#include "engine/core/Behaviour.h"
#include "net/schema/states/MultiplayerSpawnSpoint.h"

class MultiplayerSpawnPoint : public engine::Behaviour {
 public:
  // A player of team t may spawn here when the pad's team is t or -1 (any
  // team) and no team is spawning at the pad at this moment (-1 for none).
  static bool CanTeamSpawn(const IMultiplayerSpawnSpoint& s, int team, int teamSpawningNow) {
    return (s.TeamIndex() == team || s.TeamIndex() == -1) && teamSpawningNow == -1;
  }
};
