#pragma once
// The replicated progress of a duel: its phase, the winner's name and the time
// until the match server closes the match.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

#define GAME_FLOW1V1_MANAGER_STATE_PROPERTIES(P) \
  P(Int, MatchProgress, 0) P(String, WinnerName, 1) P(Float, TimeUntilAutoShutDown, 2)

class IGameFlow1v1ManagerState : public INetworkState {
 public:
  NET_DECLARE_ACCESSORS(GAME_FLOW1V1_MANAGER_STATE_PROPERTIES)
};

class GameFlow1v1ManagerState : public engine::net::NetState, public IGameFlow1v1ManagerState {
  NET_STATE_BODY(GameFlow1v1ManagerState)
  NET_DEFINE_ACCESSORS(GAME_FLOW1V1_MANAGER_STATE_PROPERTIES)
};

class GameFlow1v1ManagerState_Meta : public engine::net::TypeMeta<GameFlow1v1ManagerState> {
 public:
  static constexpr int Id = 65;
  static const GameFlow1v1ManagerState_Meta& Instance();

 private:
  GameFlow1v1ManagerState_Meta();
};

NET_REGISTER_TYPE(GameFlow1v1ManagerState)
NET_ASSETS(GameFlow1v1ManagerState, GAME_FLOW1V1_MANAGER_STATE_PROPERTIES)
