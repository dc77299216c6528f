#pragma once
// The replicated state of a floor spike panel: where it stands, when its spikes
// stab up and the level sections it belongs to.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

#define SPIKE_TRAP_STATE_PROPERTIES(P) \
  P(Vector, Position, 0) P(Vector, Rotation, 1) P(Float, SpikeUpStartTime, 2) P(String, SectionID, 3)

class ISpikeTrapState : public INetworkState {
 public:
  NET_DECLARE_ACCESSORS(SPIKE_TRAP_STATE_PROPERTIES)
};

class SpikeTrapState : public engine::net::NetState, public ISpikeTrapState {
  NET_STATE_BODY(SpikeTrapState)
  NET_DEFINE_ACCESSORS(SPIKE_TRAP_STATE_PROPERTIES)
};

class SpikeTrapState_Meta : public engine::net::TypeMeta<SpikeTrapState> {
 public:
  static constexpr int Id = 80;
  static const SpikeTrapState_Meta& Instance();

 private:
  SpikeTrapState_Meta();
};

NET_REGISTER_TYPE(SpikeTrapState)
NET_ASSETS(SpikeTrapState, SPIKE_TRAP_STATE_PROPERTIES)
