#pragma once
// The replicated state of the upgrade bot at a co-op upgrade station: whether
// it holds a player (and whom), and the station it serves.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

#define MULTIPLAYER_UPGRADE_BOT_STATE_PROPERTIES(P) \
  P(Int, GrabState, 0) P(String, GrabbedPlayfabID, 1) P(Int, UpgradeStationID, 2)

class IMultiplayerUpgradeBotState : public INetworkState {
 public:
  NET_DECLARE_ACCESSORS(MULTIPLAYER_UPGRADE_BOT_STATE_PROPERTIES)
};

class MultiplayerUpgradeBotState : public engine::net::NetState, public IMultiplayerUpgradeBotState {
  NET_STATE_BODY(MultiplayerUpgradeBotState)
  NET_DEFINE_ACCESSORS(MULTIPLAYER_UPGRADE_BOT_STATE_PROPERTIES)
};

class MultiplayerUpgradeBotState_Meta : public engine::net::TypeMeta<MultiplayerUpgradeBotState> {
 public:
  static constexpr int Id = 66;
  static const MultiplayerUpgradeBotState_Meta& Instance();

 private:
  MultiplayerUpgradeBotState_Meta();
};

NET_REGISTER_TYPE(MultiplayerUpgradeBotState)
NET_ASSETS(MultiplayerUpgradeBotState, MULTIPLAYER_UPGRADE_BOT_STATE_PROPERTIES)
