#pragma once
// The replicated state of a networked grenade (mortar projectile, shockwave
// grenade): its pose and whether it has landed and exploded.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

#define GRENADE_STATE_PROPERTIES(P) P(Bool, HasExploded, 1) P(Bool, HasLanded, 2)

class IGrenadeState : public INetworkState {
 public:
  NET_DECLARE_TRANSFORM(Transform)
  NET_DECLARE_ACCESSORS(GRENADE_STATE_PROPERTIES)
};

class GrenadeState : public engine::net::NetState, public IGrenadeState {
  NET_STATE_BODY(GrenadeState)
  NET_DEFINE_TRANSFORM(Transform, 0)
  NET_DEFINE_ACCESSORS(GRENADE_STATE_PROPERTIES)
};

class GrenadeState_Meta : public engine::net::TypeMeta<GrenadeState> {
 public:
  static constexpr int Id = 69;
  static const GrenadeState_Meta& Instance();

 private:
  GrenadeState_Meta();
};

NET_REGISTER_TYPE(GrenadeState)
#define NET_GRENADE_STATE_NAMES(P) GRENADE_STATE_PROPERTIES(P) P(Transform, Transform, 0)
NET_ASSETS(GrenadeState, NET_GRENADE_STATE_NAMES)
