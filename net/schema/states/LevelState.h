#pragma once
// The replicated level of an online match: the level's id and whether clients
// receive it streamed from the server.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

#define LEVEL_STATE_PROPERTIES(P) P(String, CurrentLevelID, 0) P(Bool, IsStreamingWorkShopLevel, 1)

class ILevelState : public INetworkState {
 public:
  NET_DECLARE_ACCESSORS(LEVEL_STATE_PROPERTIES)
};

class LevelState : public engine::net::NetState, public ILevelState {
  NET_STATE_BODY(LevelState)
  NET_DEFINE_ACCESSORS(LEVEL_STATE_PROPERTIES)
};

class LevelState_Meta : public engine::net::TypeMeta<LevelState> {
 public:
  static constexpr int Id = 75;
  static const LevelState_Meta& Instance();

 private:
  LevelState_Meta();
};

NET_REGISTER_TYPE(LevelState)
NET_ASSETS(LevelState, LEVEL_STATE_PROPERTIES)
