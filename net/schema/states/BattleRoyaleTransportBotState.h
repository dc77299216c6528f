/*
 * Splits the bot's state into an interface and a class that implements it over NetState, with a
 * descriptor that fixes the property layout.
 */
#pragma once
// The replicated state of a last-bot-standing transport bot: its pose, the
// robot it carries and the carried player's win count (its body).

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

// Numbering starts at 1 because the transform holds index 0. The three entries therefore match the
// second to fourth AddProperty calls in the .cpp.
#define BATTLE_ROYALE_TRANSPORT_BOT_STATE_PROPERTIES(P) \
  P(NetworkId, PickedUpCharacterId, 1) P(Bool, HasPickedUpTarget, 2) P(Int, LastBotStandingWinCount, 3)

class IBattleRoyaleTransportBotState : public INetworkState {
 public:
  // Declared apart from the list, as the transform has its own macros; the names macro at the end
  // adds it back so that the asset names include it.
  NET_DECLARE_TRANSFORM(Transform)
  NET_DECLARE_ACCESSORS(BATTLE_ROYALE_TRANSPORT_BOT_STATE_PROPERTIES)
};

class BattleRoyaleTransportBotState : public engine::net::NetState, public IBattleRoyaleTransportBotState {
  NET_STATE_BODY(BattleRoyaleTransportBotState)
  NET_DEFINE_TRANSFORM(Transform, 0)
  NET_DEFINE_ACCESSORS(BATTLE_ROYALE_TRANSPORT_BOT_STATE_PROPERTIES)
};

class BattleRoyaleTransportBotState_Meta : public engine::net::TypeMeta<BattleRoyaleTransportBotState> {
 public:
  static constexpr int Id = 78;
  static const BattleRoyaleTransportBotState_Meta& Instance();

 private:
  BattleRoyaleTransportBotState_Meta();
};

NET_REGISTER_TYPE(BattleRoyaleTransportBotState)
#define NET_BATTLE_ROYALE_TRANSPORT_BOT_STATE_NAMES(P) \
  BATTLE_ROYALE_TRANSPORT_BOT_STATE_PROPERTIES(P) P(Transform, Transform, 0)
NET_ASSETS(BattleRoyaleTransportBotState, NET_BATTLE_ROYALE_TRANSPORT_BOT_STATE_NAMES)
