#pragma once
// The replicated path of a saw blade: its two ends, the time of one pass, its
// starting place on the path, its orientation, the server time its motion
// began and the level sections it belongs to.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

#define SAW_BLADE_STATE_PROPERTIES(P) \
  P(Vector, StartPosition, 0)         \
  P(Vector, EndPosition, 1)           \
  P(Float, MoveTime, 2)               \
  P(Float, StartOffsetFraction, 3) P(Vector, Rotation, 4) P(Float, StartServerTime, 5) P(String, SectionID, 6)

class ISawBladeState : public INetworkState {
 public:
  NET_DECLARE_ACCESSORS(SAW_BLADE_STATE_PROPERTIES)
};

class SawBladeState : public engine::net::NetState, public ISawBladeState {
  NET_STATE_BODY(SawBladeState)
  NET_DEFINE_ACCESSORS(SAW_BLADE_STATE_PROPERTIES)
};

class SawBladeState_Meta : public engine::net::TypeMeta<SawBladeState> {
 public:
  static constexpr int Id = 79;
  static const SawBladeState_Meta& Instance();

 private:
  SawBladeState_Meta();
};

NET_REGISTER_TYPE(SawBladeState)
NET_ASSETS(SawBladeState, SAW_BLADE_STATE_PROPERTIES)
