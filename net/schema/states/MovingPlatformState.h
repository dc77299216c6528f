#pragma once
// The replicated motion of a moving platform: its two ends, the travel time of
// one pass, the server times at which the motion began and stops, and the
// platform's unique index in the level that links it to its holder.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

#define MOVING_PLATFORM_STATE_PROPERTIES(P) \
  P(Vector, StartPosition, 0)               \
  P(Vector, EndPosition, 1)                 \
  P(Bool, HasStoredPositions, 2)            \
  P(Float, TimeToTravel, 3) P(Float, StartTime, 4) P(Float, EndTime, 5) P(Int, UniqueIndex, 6)

class IMovingPlatformState : public INetworkState {
 public:
  NET_DECLARE_ACCESSORS(MOVING_PLATFORM_STATE_PROPERTIES)
};

class MovingPlatformState : public engine::net::NetState, public IMovingPlatformState {
  NET_STATE_BODY(MovingPlatformState)
  NET_DEFINE_ACCESSORS(MOVING_PLATFORM_STATE_PROPERTIES)
};

class MovingPlatformState_Meta : public engine::net::TypeMeta<MovingPlatformState> {
 public:
  static constexpr int Id = 74;
  static const MovingPlatformState_Meta& Instance();

 private:
  MovingPlatformState_Meta();
};

NET_REGISTER_TYPE(MovingPlatformState)
NET_ASSETS(MovingPlatformState, MOVING_PLATFORM_STATE_PROPERTIES)
