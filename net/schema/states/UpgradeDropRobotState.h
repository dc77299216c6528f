#pragma once
// The replicated state of a last-bot-standing upgrade drop: its stage, the
// claim countdown, its upgrade list's text and looks, and the player standing
// in it.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

// clang-format off
#define UPGRADE_DROP_ROBOT_STATE_PROPERTIES(P) \
  P(Int, Status, 0) P(Float, CountdownStartTime, 1) P(String, UpgradeDescriptionText, 2) \
  P(Bool, CurrentPlayerIncompatible, 3) P(Bool, IsPowerUpgrade, 4) P(Bool, IsFinalUpgrade, 5) \
  P(String, TargetPlayerPlayfabID, 6)
// clang-format on

class IUpgradeDropRobotState : public INetworkState {
 public:
  NET_DECLARE_ACCESSORS(UPGRADE_DROP_ROBOT_STATE_PROPERTIES)
};

class UpgradeDropRobotState : public engine::net::NetState, public IUpgradeDropRobotState {
  NET_STATE_BODY(UpgradeDropRobotState)
  NET_DEFINE_ACCESSORS(UPGRADE_DROP_ROBOT_STATE_PROPERTIES)
};

class UpgradeDropRobotState_Meta : public engine::net::TypeMeta<UpgradeDropRobotState> {
 public:
  static constexpr int Id = 81;
  static const UpgradeDropRobotState_Meta& Instance();

 private:
  UpgradeDropRobotState_Meta();
};

NET_REGISTER_TYPE(UpgradeDropRobotState)
NET_ASSETS(UpgradeDropRobotState, UPGRADE_DROP_ROBOT_STATE_PROPERTIES)
