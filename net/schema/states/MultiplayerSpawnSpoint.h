#pragma once
// The replicated state of a player spawn pad: its upgrade screen, the team that
// spawns on it, its placement, the anti-camping sphere, whether it is hidden
// and the level sections it belongs to.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

#define MULTIPLAYER_SPAWN_SPOINT_PROPERTIES(P) \
  P(Bool, IsShowingUpgradeScreen, 0)           \
  P(Int, TeamIndex, 1)                         \
  P(Bool, IsAntiCampingSphereActive, 3)        \
  P(Bool, IsAntiCampingSphereVisible, 4) P(Bool, IsHidden, 5) P(String, SectionID, 6)

class IMultiplayerSpawnSpoint : public INetworkState {
 public:
  NET_DECLARE_TRANSFORM(Transform)
  NET_DECLARE_ACCESSORS(MULTIPLAYER_SPAWN_SPOINT_PROPERTIES)
};

class MultiplayerSpawnSpoint : public engine::net::NetState, public IMultiplayerSpawnSpoint {
  NET_STATE_BODY(MultiplayerSpawnSpoint)
  NET_DEFINE_TRANSFORM(Transform, 2)
  NET_DEFINE_ACCESSORS(MULTIPLAYER_SPAWN_SPOINT_PROPERTIES)
};

class MultiplayerSpawnSpoint_Meta : public engine::net::TypeMeta<MultiplayerSpawnSpoint> {
 public:
  static constexpr int Id = 67;
  static const MultiplayerSpawnSpoint_Meta& Instance();

 private:
  MultiplayerSpawnSpoint_Meta();
};

NET_REGISTER_TYPE(MultiplayerSpawnSpoint)
#define NET_MULTIPLAYER_SPAWN_SPOINT_NAMES(P) MULTIPLAYER_SPAWN_SPOINT_PROPERTIES(P) P(Transform, Transform, 2)
NET_ASSETS(MultiplayerSpawnSpoint, NET_MULTIPLAYER_SPAWN_SPOINT_NAMES)
