// Whether the online match has started and whether it is over, per mode, read
// from the mode's manager: a duel starts with the fight and ends settled, last
// bot standing starts when the players leave the waiting area and ends
// settled, co-op starts when the players are no longer awaited and ends lost;
// without a manager, or with a detached one, neither.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "flow/GameFlowManager.h"
#include "modes/ArenaCoopManager.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/GameFlow1v1Manager.h"
#include "net/schema/states/ArenaCoopManagerState.h"
#include "net/schema/states/BattleRoyaleManagerState.h"
#include "net/schema/states/GameFlow1v1ManagerState.h"
#include "online/MultiplayerMatchManager.h"

namespace {

class MultiplayerMatchPredicatesTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    duel.state = &duelState;
    battle.state = &battleState;
    coop.state = &coopState;
  }
  void TearDown() override {
    GameFlow1v1Manager::SetInstance(nullptr);
    BattleRoyaleManager::SetInstance(nullptr);
    ArenaCoopManager::SetInstance(nullptr);
    EngineFixture::TearDown();
  }

  GameFlowManager* flow = nullptr;
  GameFlow1v1ManagerState duelState{GameFlow1v1ManagerState_Meta::Instance()};
  BattleRoyaleManagerState battleState{BattleRoyaleManagerState_Meta::Instance()};
  ArenaCoopManagerState coopState{ArenaCoopManagerState_Meta::Instance()};
  GameFlow1v1Manager duel;
  BattleRoyaleManager battle;
  ArenaCoopManager coop;
};

TEST_F(MultiplayerMatchPredicatesTest, EachModeStartsAndEndsByItsOwnManagersProgress) {
  struct Case {
    GameMode mode;
    int progress;  // the duel's or last bot standing's; co-op: 0 waiting, 1 playing, 2 lost
    bool started;
    bool over;
  };
  const Case cases[] = {
      {GameMode::MultiplayerDuel, 0, false, false}, {GameMode::MultiplayerDuel, 3, false, false},
      {GameMode::MultiplayerDuel, 4, true, false},  {GameMode::MultiplayerDuel, 5, true, true},
      {GameMode::BattleRoyale, 1, false, false},    {GameMode::BattleRoyale, 2, true, false},
      {GameMode::BattleRoyale, 5, true, false},     {GameMode::BattleRoyale, 6, true, true},
      {GameMode::EndlessCoop, 0, false, false},     {GameMode::EndlessCoop, 1, true, false},
      {GameMode::CoopChallenge, 2, true, true},
  };
  GameFlow1v1Manager::SetInstance(&duel);
  BattleRoyaleManager::SetInstance(&battle);
  ArenaCoopManager::SetInstance(&coop);
  for (const Case& c : cases) {
    flow->SetCurrentGameMode(c.mode);
    duelState.SetMatchProgress(c.progress);
    battleState.SetMatchProgress(c.progress);
    coopState.SetIsWaitingForPlayersToJoin(c.progress == 0);
    coopState.SetHasLostGame(c.progress == 2);
    EXPECT_EQ(MultiplayerMatchManager::IsMatchStarted(), c.started) << static_cast<int>(c.mode) << " " << c.progress;
    EXPECT_EQ(MultiplayerMatchManager::IsMatchOver(), c.over) << static_cast<int>(c.mode) << " " << c.progress;
  }

  // A detached manager, or none, counts as neither started nor over.
  duelState.SetMatchProgress(5);
  battleState.SetMatchProgress(6);
  duel.state = nullptr;
  battle.state = nullptr;
  for (const GameMode mode : {GameMode::MultiplayerDuel, GameMode::BattleRoyale}) {
    flow->SetCurrentGameMode(mode);
    EXPECT_FALSE(MultiplayerMatchManager::IsMatchStarted()) << static_cast<int>(mode);
    EXPECT_FALSE(MultiplayerMatchManager::IsMatchOver()) << static_cast<int>(mode);
  }
  GameFlow1v1Manager::SetInstance(nullptr);
  flow->SetCurrentGameMode(GameMode::MultiplayerDuel);
  EXPECT_FALSE(MultiplayerMatchManager::IsMatchStarted());
}

}  // namespace
