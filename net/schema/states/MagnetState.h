#pragma once
// The replicated state of a level magnet: whether it pulses, its range and
// pull (positive) or push (negative), its position and whether a pulse
// replaces a robot's velocity.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

#define MAGNET_STATE_PROPERTIES(P) \
  P(Bool, IsActive, 0) P(Float, Range, 1) P(Float, Acceleration, 2) P(Bool, OverrideVelocityEachPulse, 4)

class IMagnetState : public INetworkState {
 public:
  NET_DECLARE_TRANSFORM(Transform)
  NET_DECLARE_ACCESSORS(MAGNET_STATE_PROPERTIES)
};

class MagnetState : public engine::net::NetState, public IMagnetState {
  NET_STATE_BODY(MagnetState)
  NET_DEFINE_TRANSFORM(Transform, 3)
  NET_DEFINE_ACCESSORS(MAGNET_STATE_PROPERTIES)
};

class MagnetState_Meta : public engine::net::TypeMeta<MagnetState> {
 public:
  static constexpr int Id = 70;
  static const MagnetState_Meta& Instance();

 private:
  MagnetState_Meta();
};

NET_REGISTER_TYPE(MagnetState)
#define NET_MAGNET_STATE_NAMES(P) MAGNET_STATE_PROPERTIES(P) P(Transform, Transform, 3)
NET_ASSETS(MagnetState, NET_MAGNET_STATE_NAMES)
