#pragma once
// The replicated state of a space-combat battle cruiser: the five character
// values and nothing of its own; the cruiser is handled as any robot.

#include "net/schema/NetAssets.h"
#include "net/schema/states/CharacterState.h"

#define BATTLE_CRUISER_STATE_PROPERTIES(P)

class IBattleCruiserState : public ICharacterState {
 public:
  NET_DECLARE_ACCESSORS(BATTLE_CRUISER_STATE_PROPERTIES)
};

class BattleCruiserState : public engine::net::NetState, public IBattleCruiserState {
  NET_STATE_BODY(BattleCruiserState)
  NET_DEFINE_CHARACTER_STATE_ACCESSORS()
  NET_DEFINE_ACCESSORS(BATTLE_CRUISER_STATE_PROPERTIES)
};

class BattleCruiserState_Meta : public engine::net::TypeMeta<BattleCruiserState> {
 public:
  static constexpr int Id = 62;
  static const BattleCruiserState_Meta& Instance();

 private:
  BattleCruiserState_Meta();
};

NET_REGISTER_TYPE(BattleCruiserState)
NET_ASSETS(BattleCruiserState, BATTLE_CRUISER_STATE_PROPERTIES)
