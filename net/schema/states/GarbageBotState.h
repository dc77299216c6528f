#pragma once
// The replicated state of the garbage robot that collects severed parts: the
// character values, whether it holds garbage, and the second point around
// which it collects.

#include "net/schema/NetAssets.h"
#include "net/schema/states/CharacterState.h"

#define GARBAGE_BOT_STATE_PROPERTIES(P) P(Bool, IsHoldingGarbage, 5) P(Vector, GarbageTargetLocation, 6)

class IGarbageBotState : public ICharacterState {
 public:
  NET_DECLARE_ACCESSORS(GARBAGE_BOT_STATE_PROPERTIES)
};

class GarbageBotState : public engine::net::NetState, public IGarbageBotState {
  NET_STATE_BODY(GarbageBotState)
  NET_DEFINE_CHARACTER_STATE_ACCESSORS()
  NET_DEFINE_ACCESSORS(GARBAGE_BOT_STATE_PROPERTIES)
};

class GarbageBotState_Meta : public engine::net::TypeMeta<GarbageBotState> {
 public:
  static constexpr int Id = 63;
  static const GarbageBotState_Meta& Instance();

 private:
  GarbageBotState_Meta();
};

NET_REGISTER_TYPE(GarbageBotState)
NET_ASSETS(GarbageBotState, GARBAGE_BOT_STATE_PROPERTIES)
