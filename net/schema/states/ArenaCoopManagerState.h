#pragma once
// The replicated progress of a co-op game: levels won, round start, win and
// loss, shared clones, the garbage door, invite and waiting flags, the arena
// preview camera, the upgrade timer and the active challenge.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

// clang-format off
#define ARENA_COOP_MANAGER_STATE_PROPERTIES(P) \
  P(Int, NumLevelsWon, 0) P(Bool, HasRoundStarted, 1) P(Bool, HasWonRound, 2) \
  P(Bool, HasLostGame, 3) P(Int, SharedNumClones, 4) P(Bool, IsGarbageDoorOpen, 5) \
  P(Bool, IsWaitingForInviteConfiguration, 6) P(Bool, IsFriendlyFireOn, 7) \
  P(Bool, IsCloneUpgradeAllowed, 8) P(Bool, IsWaitingForPlayersToJoin, 9) \
  P(Bool, ArenaPreviewCameraActive, 10) P(Float, UpgradeTimerStartTime, 11) \
  P(String, ActiveChallengeID, 12)
// clang-format on

class IArenaCoopManagerState : public INetworkState {
 public:
  NET_DECLARE_ACCESSORS(ARENA_COOP_MANAGER_STATE_PROPERTIES)
};

class ArenaCoopManagerState : public engine::net::NetState, public IArenaCoopManagerState {
  NET_STATE_BODY(ArenaCoopManagerState)
  NET_DEFINE_ACCESSORS(ARENA_COOP_MANAGER_STATE_PROPERTIES)
};

class ArenaCoopManagerState_Meta : public engine::net::TypeMeta<ArenaCoopManagerState> {
 public:
  static constexpr int Id = 71;
  static const ArenaCoopManagerState_Meta& Instance();

 private:
  ArenaCoopManagerState_Meta();
};

NET_REGISTER_TYPE(ArenaCoopManagerState)
NET_ASSETS(ArenaCoopManagerState, ARENA_COOP_MANAGER_STATE_PROPERTIES)
