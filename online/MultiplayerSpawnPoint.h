#pragma once
// A player spawn pad of online play, driven by its replicated
// MultiplayerSpawnSpoint state.
//
// What is here so far: which team may spawn on the pad; the upgrade screen,
// the anti-camping sphere and the pad's sections come with the online-play code.

#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "net/schema/states/MultiplayerSpawnSpoint.h"
#include "robots/FirstPersonMover.h"

class MultiplayerSpawnPoint : public engine::Behaviour {
 public:
  // The pads of the scene, in the order they were enabled.
  static const std::vector<MultiplayerSpawnPoint*>& GetAllSpawnPoints() { return Registry(); }

  // Builds the player robot at this pad: the robot stands on it and, on the
  // server, waits for its construction (the construction sequence itself
  // comes with the online-play code).
  void PlayConstructionSequenceForPlayer(FirstPersonMover* player) {
    if (player == nullptr) return;
    player->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    if (IFirstPersonMoverState* state = player->GetState(); state != nullptr && engine::net::Network::IsServer())
      state->SetIsWaitingForConstruction(true);
  }

  // A player of team t may spawn here when the pad's team is t or -1 (any
  // team) and no team is spawning at the pad at this moment (-1 for none).
  static bool CanTeamSpawn(const IMultiplayerSpawnSpoint& s, int team, int teamSpawningNow) {
    return (s.TeamIndex() == team || s.TeamIndex() == -1) && teamSpawningNow == -1;
  }

 protected:
  void OnEnable() override { Registry().push_back(this); }
  void OnDisable() override { std::erase(Registry(), this); }

 private:
  static std::vector<MultiplayerSpawnPoint*>& Registry() {
    static std::vector<MultiplayerSpawnPoint*> points;
    return points;
  }
};
