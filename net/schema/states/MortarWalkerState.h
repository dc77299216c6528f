#pragma once
// The replicated state of the mortar walker: the character values, its body
// and head rotations, and the count of volleys it has fired.

#include "net/schema/NetAssets.h"
#include "net/schema/states/CharacterState.h"

#define MORTAR_WALKER_STATE_PROPERTIES(P) \
  P(Quaternion, RootRotation, 5) P(Quaternion, HeadRotation, 6) P(Int, FiredProjectileCount, 7)

class IMortarWalkerState : public ICharacterState {
 public:
  NET_DECLARE_ACCESSORS(MORTAR_WALKER_STATE_PROPERTIES)
};

class MortarWalkerState : public engine::net::NetState, public IMortarWalkerState {
  NET_STATE_BODY(MortarWalkerState)
  NET_DEFINE_CHARACTER_STATE_ACCESSORS()
  NET_DEFINE_ACCESSORS(MORTAR_WALKER_STATE_PROPERTIES)
};

class MortarWalkerState_Meta : public engine::net::TypeMeta<MortarWalkerState> {
 public:
  static constexpr int Id = 76;
  static const MortarWalkerState_Meta& Instance();

 private:
  MortarWalkerState_Meta();
};

NET_REGISTER_TYPE(MortarWalkerState)
NET_ASSETS(MortarWalkerState, MORTAR_WALKER_STATE_PROPERTIES)
