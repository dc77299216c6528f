/*
 * Derives the interface, the state class and the asset names from one property list, while the
 * descriptor class supplies the type id and property layout.
 */
#pragma once
// The replicated progress of a last-bot-standing match: its stage, the players
// needed to start, the winner, and the shut-down and start countdowns.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

// The third argument is the property's index and must equal its position among the constructor's
// AddProperty calls. The .cpp repeats the names and types by hand, so an edit here needs the same
// edit there.
#define BATTLE_ROYALE_MANAGER_STATE_PROPERTIES(P) \
  P(Int, MatchProgress, 0)                        \
  P(Int, MinPlayersToStartGame, 1)                \
  P(String, WinnerName, 2) P(Float, TimeUntilAutoShutDown, 3) P(Float, TimeToGameStart, 4)

class IBattleRoyaleManagerState : public INetworkState {
 public:
  NET_DECLARE_ACCESSORS(BATTLE_ROYALE_MANAGER_STATE_PROPERTIES)
};

class BattleRoyaleManagerState : public engine::net::NetState, public IBattleRoyaleManagerState {
  NET_STATE_BODY(BattleRoyaleManagerState)
  NET_DEFINE_ACCESSORS(BATTLE_ROYALE_MANAGER_STATE_PROPERTIES)
};

// The private constructor leaves Instance() as the way for other code to get this descriptor.
class BattleRoyaleManagerState_Meta : public engine::net::TypeMeta<BattleRoyaleManagerState> {
 public:
  static constexpr int Id = 77;
  static const BattleRoyaleManagerState_Meta& Instance();

 private:
  BattleRoyaleManagerState_Meta();
};

NET_REGISTER_TYPE(BattleRoyaleManagerState)
NET_ASSETS(BattleRoyaleManagerState, BATTLE_ROYALE_MANAGER_STATE_PROPERTIES)
