#pragma once
// The replicated state of the shrinking final zone of last bot standing: its
// placement, how long and from which scales its border closes, when closing
// began, and its local scale.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

#define BATTLE_ROYALE_FINAL_ZONE_STATE_PROPERTIES(P) \
  P(Float, TotalTimeToClose, 1)                      \
  P(Float, BorderStartScaleX, 2) P(Float, BorderStartScaleZ, 3) P(Float, ClosingStartTime, 4) P(Vector, LocalScale, 5)

class IBattleRoyaleFinalZoneState : public INetworkState {
 public:
  NET_DECLARE_TRANSFORM(Transform)
  NET_DECLARE_ACCESSORS(BATTLE_ROYALE_FINAL_ZONE_STATE_PROPERTIES)
};

class BattleRoyaleFinalZoneState : public engine::net::NetState, public IBattleRoyaleFinalZoneState {
  NET_STATE_BODY(BattleRoyaleFinalZoneState)
  NET_DEFINE_TRANSFORM(Transform, 0)
  NET_DEFINE_ACCESSORS(BATTLE_ROYALE_FINAL_ZONE_STATE_PROPERTIES)
};

class BattleRoyaleFinalZoneState_Meta : public engine::net::TypeMeta<BattleRoyaleFinalZoneState> {
 public:
  static constexpr int Id = 68;
  static const BattleRoyaleFinalZoneState_Meta& Instance();

 private:
  BattleRoyaleFinalZoneState_Meta();
};

NET_REGISTER_TYPE(BattleRoyaleFinalZoneState)
#define NET_BATTLE_ROYALE_FINAL_ZONE_STATE_NAMES(P) \
  BATTLE_ROYALE_FINAL_ZONE_STATE_PROPERTIES(P) P(Transform, Transform, 0)
NET_ASSETS(BattleRoyaleFinalZoneState, NET_BATTLE_ROYALE_FINAL_ZONE_STATE_NAMES)
