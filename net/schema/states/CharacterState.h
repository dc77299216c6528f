#pragma once
// The replicated state every robot's state begins with: its position, whether
// AI drives it, whether it has been killed, its player's backend id and
// whether it spawns wearing armour. The states of the humanoid robots, garbage
// bots, mortar walkers and battle cruisers extend it with these five
// properties first, so any robot's state can be held as an ICharacterState.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

#define CHARACTER_STATE_PROPERTIES(P) \
  P(Bool, IsAIControlled, 1) P(Bool, HasBeenKilled, 2) P(String, PlayFabID, 3) P(Bool, SpawnWithArmor, 4)

class ICharacterState : public INetworkState {
 public:
  NET_DECLARE_TRANSFORM(Transform)
  NET_DECLARE_ACCESSORS(CHARACTER_STATE_PROPERTIES)
};

// The accessors of ICharacterState on any state class that begins with them.
#define NET_DEFINE_CHARACTER_STATE_ACCESSORS() \
  NET_DEFINE_TRANSFORM(Transform, 0)           \
  NET_DEFINE_ACCESSORS(CHARACTER_STATE_PROPERTIES)

class CharacterState : public engine::net::NetState, public ICharacterState {
  NET_STATE_BODY(CharacterState)
  NET_DEFINE_CHARACTER_STATE_ACCESSORS()
};

class CharacterState_Meta : public engine::net::TypeMeta<CharacterState> {
 public:
  static constexpr int Id = 84;
  static const CharacterState_Meta& Instance();
  // The five opening properties, for the states that extend this one.
  static void AddProperties(engine::net::TypeDescriptor& meta);

 private:
  CharacterState_Meta();
};

NET_REGISTER_TYPE(CharacterState)
#define NET_CHARACTER_STATE_NAMES(P) P(Transform, Transform, 0) CHARACTER_STATE_PROPERTIES(P)
NET_ASSETS(CharacterState, NET_CHARACTER_STATE_NAMES)
