#include "streaming/betting/TwitchBettingManager.h"

#include <gtest/gtest.h>

#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "core/GlobalEvents.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "robots/Character.h"
#include "streaming/StreamingFixture.h"
#include "streaming/coins/TwitchCurrencyManager.h"

namespace {
float gNow = 0.0f;
float Now() { return gNow; }
}  // namespace

// A logged-in streamer game with coins, bets, the shipped enemy table and a
// one-row tier table (the run is in that row's tier).
class TwitchBettingManagerTest : public StreamingFixture {
 protected:
  void SetUp() override {
    gNow = 0.0f;
    TwitchChatThrottlingManager::SetClock(&Now);
    StreamingFixture::SetUp();
    EnemyTemplates::Register();
    engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>()->ApplyValues(
        EnemyFactory::MakeTemplate().values());
    endless = engine::GameObject::Create("Endless")->AddComponent<EndlessModeManager>();
    SetTier(DifficultyTier::Bronze);
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    // Bets work in any mode; outside a streamer game viewers earn no coins while the test talks.
    flow->SetCurrentGameMode(GameMode::Endless);
    coins = engine::GameObject::Create("Coins")->AddComponent<TwitchCurrencyManager>();
    betting = engine::GameObject::Create("Betting")->AddComponent<TwitchBettingManager>();
    betting->MinBet = 2;
    betting->DefaultBet = 10;
    betting->MaxDifficultyTiersToBetOn = 2;
    betting->GameOverPoolRoundWinMultiplier = 1.5f;
    betting->SpawnIDsToCountAsOther = {"spidertron"};
    LogInAsAnn();
    coins->Initialize();
    betting->Initialize();
    events->AddEventListener(GlobalEvents::TwitchKillerBetSettled, [this] { ++killerSettled; });
  }
  void TearDown() override {
    StreamingFixture::TearDown();
    TwitchChatThrottlingManager::SetClock(nullptr);
  }

  void SetTier(DifficultyTier tier) {
    EndlessTierDescription row;
    row.Tier = tier;
    endless->TierDescriptions = {row};
  }

  // What the game answered `viewer`'s line; waits for `replies` lines (the queue's clock jumps ahead first).
  std::vector<std::string> Say(const std::string& viewer, const std::string& text, std::size_t replies = 1) {
    server.client.lines.clear();
    ChatMessage message;
    message.SenderName = viewer;
    message.PlainText = text;
    message.TextWithoutEmotes = text;
    gNow += 100.0f;
    chat->Chat().DeliverMessage(message);
    AwaitPosted(replies);
    for (int i = 0; i < 3; ++i) step(1), server.Pump();
    return Posted();
  }

  static std::vector<std::string> Lines(std::initializer_list<const char*> lines) {
    return {lines.begin(), lines.end()};
  }

  EndlessModeManager* endless = nullptr;
  GameFlowManager* flow = nullptr;
  TwitchCurrencyManager* coins = nullptr;
  TwitchBettingManager* betting = nullptr;
  int killerSettled = 0;
};

TEST_F(TwitchBettingManagerTest, KillerBetRepliesAndRefusals) {
  struct Case {
    const char* text;
    const char* reply;
    int coinsAfter;
  };
  const Case cases[] = {
      {"!betkiller", "Cy Command usage: !betkiller [enemyType] [coinAmount]", 100},
      {"!betkiller swordsman 5 more", "Cy Command usage: !betkiller [enemyType] [coinAmount]", 100},
      {"!betkiller swordsman lots", "Cy Command usage: !betkiller [enemyType] [coinAmount]", 100},
      // Every blank separates: two blanks make an empty robot name.
      {"!betkiller  swordsman", "Cy No such enemy: ", 100},
      {"!betkiller toaster 5", "Cy No such enemy: toaster", 100},
      {"!betkiller swordsman 1", "Cy Minimum bet: 2 Zarnik Coins.", 100},
      {"!betkiller swordsman 500", "Cy Bet too big: 500, You have: 100", 100},
      {"!BETKILLER Swordsman", "Cy DxCat Default Bet (10) Placed! DxCat", 90},
      {"!betkiller other 20", "Cy DxCat Bet Placed! DxCat", 70},
      {"!bet swordsman 5", "Cy DxCat Bet Placed! DxCat", 65},
      {"!bet toaster 5", "Cy No such enemy or difficulty tier: toaster", 65},
      {"!bet", "", 65},  // "!bet" needs its blank: no bet command at all
      {"!bet a b c", "Cy Command usage: !bet [enemy or difficulty] [coinAmount]", 65},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Say("Cy", c.text, *c.reply ? 1 : 0), *c.reply ? Lines({c.reply}) : Lines({}));
    EXPECT_EQ(coins->GetNumCoins("cy"), c.coinsAfter);
  }
  // The viewer's two swordsman bets are one stake; the name is kept as first given.
  Say("cY", "!betkiller swordsman 3");
  const std::vector<TwitchBet>& stakes = betting->KillerBets().at("swordsman");
  ASSERT_EQ(stakes.size(), 1u);
  EXPECT_EQ(stakes[0].UserName, "Cy");
  EXPECT_EQ(stakes[0].BetAmount, 18);
}

TEST_F(TwitchBettingManagerTest, PayoutsShareThePoolRoundedUp) {
  betting->IncreaseBetOnCharacterID("Ann", "swordsman", 30);
  betting->IncreaseBetOnCharacterID("bob", "swordsman", 10);
  betting->IncreaseBetOnCharacterID("cy", "archer", 20);
  for (const char* viewer : {"ann", "bob", "cy"}) coins->EnsureWatcherForUserName(viewer);
  const std::vector<TwitchBetAlternative> totals = betting->GetKillerBetAmounts();
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_EQ(totals[0].BetName, "swordsman");
  EXPECT_EQ(totals[0].BetAmount, 40);

  // A death to the level itself finds no stake on "other": nothing is paid and every stake waits.
  EXPECT_EQ(betting->SettleKillerBetAndGetUIWaitTime(nullptr), 0.0f);
  EXPECT_EQ(betting->GetKillerBetAmounts().size(), 2u);
  EXPECT_EQ(killerSettled, 0);

  Character* killer = engine::GameObject::Create("Killer")->AddComponent<Character>();
  killer->SpawnID = "swordsman";
  betting->SettleKillerBetAndGetUIWaitTime(killer);
  EXPECT_EQ(coins->GetNumCoins("ann"), 145);
  EXPECT_EQ(coins->GetNumCoins("bob"), 115);
  EXPECT_EQ(coins->GetNumCoins("cy"), 100);
  EXPECT_TRUE(betting->KillerBets().empty());
  EXPECT_EQ(killerSettled, 1);
  // Right after a payout the book is empty.
  EXPECT_EQ(betting->SettleKillerBetAndGetUIWaitTime(killer), 0.0f);

  // 1 and 1 on the winner, 1 elsewhere: each winner gets 1.5 rounded up.
  betting->IncreaseBetOnCharacterID("ann", "archer", 1);
  betting->IncreaseBetOnCharacterID("bob", "archer", 1);
  betting->IncreaseBetOnCharacterID("cy", "swordsman", 1);
  killer->SpawnID = "archer";
  betting->SettleKillerBetAndGetUIWaitTime(killer);
  EXPECT_EQ(coins->GetNumCoins("ann"), 147);
  EXPECT_EQ(coins->GetNumCoins("bob"), 117);
}

TEST_F(TwitchBettingManagerTest, RobotsCountedAsOtherBookAndPayAsOther) {
  EXPECT_EQ(Say("Cy", "!betkiller spidertron 5"), Lines({"Cy DxCat Bet Placed! DxCat"}));
  EXPECT_EQ(Say("Dee", "!betkiller swordsman 5"), Lines({"Dee DxCat Bet Placed! DxCat"}));
  EXPECT_EQ(betting->KillerBets().count("spidertron"), 0u);
  EXPECT_EQ(betting->KillerBets().at("other").size(), 1u);
  Character* killer = engine::GameObject::Create("Killer")->AddComponent<Character>();
  killer->SpawnID = "spidertron";
  betting->SettleKillerBetAndGetUIWaitTime(killer);
  EXPECT_EQ(coins->GetNumCoins("cy"), 105);
  EXPECT_EQ(coins->GetNumCoins("dee"), 95);
}

TEST_F(TwitchBettingManagerTest, TierBetRules) {
  SetTier(DifficultyTier::Silver);
  struct Case {
    const char* viewer;
    const char* text;
    const char* reply;
  };
  const Case cases[] = {
      {"Cy", "!betgameover bronze 5", "Cy Can't bet on a diffculty that's already beaten!"},
      {"Cy", "!betgameover 3 5", "Cy Valid difficulty tiers are: Bronze, Silver, Gold, Diamond, Titanium"},
      {"Cy", "!betgameover gold,silver 5", "Cy Valid difficulty tiers are: Bronze, Silver, Gold, Diamond, Titanium"},
      {"Cy", "!betgameover none 5", "Cy Valid difficulty tiers are: Bronze, Silver, Gold, Diamond, Titanium"},
      {"Cy", "!bet none 5", "Cy Valid difficulty tiers are: Bronze, Silver, Gold, Diamond, Titanium"},
      {"Cy", "!betgameover gold", "Cy DxCat Default Bet of 10 Placed! DxCat"},
      {"Cy", "!bet Diamond 5", "Cy DxCat Bet Placed! DxCat"},
      // Uranium is accepted though the reply does not list it; a third tier is one too many.
      {"Cy", "!betgameover uranium 5", "Cy You've bet on two other tiers already. YouWHY"},
      {"cy", "!betgameover gold 5", "cy DxCat Bet Placed! DxCat"},
      {"Dee", "!betgameover uranium 5", "Dee DxCat Bet Placed! DxCat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Say(c.viewer, c.text), Lines({c.reply}));
  }
  // A generic bet naming a tier answers with the tier command's usage.
  EXPECT_EQ(Say("Dee", "!bet gold 5 6"), Lines({"Dee Command usage: !bet [enemy or difficulty] [coinAmount]"}));
  EXPECT_EQ(Say("Dee", "!bet gold x"), Lines({"Dee Command usage: !betgameover [difficulty] [coinAmount]"}));
  EXPECT_EQ(betting->GameOverBets().at("Gold")[0].BetAmount, 15);
  SetTier(DifficultyTier::Insanium);
  EXPECT_EQ(Say("Cy", "!betgameover insanium 5"),
            Lines({"Cy Betting on tiers is OVER! We're in Insanium! Kappa Kappa"}));
}

TEST_F(TwitchBettingManagerTest, OpenTierStakesGrowAfterALevelWon) {
  flow->SetCurrentGameMode(GameMode::Twitch);
  SetTier(DifficultyTier::Gold);
  betting->IncreaseBetOnGameOverTier("ann", DifficultyTier::Gold, 5);
  betting->IncreaseBetOnGameOverTier("bob", DifficultyTier::Diamond, 7);
  float shown = 0.0f;
  events->AddEventListener<float>(GlobalEvents::TwitchGameOverBetPoolInerestAdded, [&](float m) { shown = m; });
  events->Dispatch(GlobalEvents::LevelDefeated);
  EXPECT_EQ(betting->GameOverBets().at("Gold")[0].BetAmount, 8);
  EXPECT_EQ(betting->GameOverBets().at("Diamond")[0].BetAmount, 11);
  EXPECT_EQ(shown, 1.5f);
  // Once Gold is behind the run, its stake stays; in Titanium nothing grows.
  SetTier(DifficultyTier::Diamond);
  events->Dispatch(GlobalEvents::LevelDefeated);
  EXPECT_EQ(betting->GameOverBets().at("Gold")[0].BetAmount, 8);
  EXPECT_EQ(betting->GameOverBets().at("Diamond")[0].BetAmount, 17);
  SetTier(DifficultyTier::Titanium);
  events->Dispatch(GlobalEvents::LevelDefeated);
  EXPECT_EQ(betting->GameOverBets().at("Diamond")[0].BetAmount, 17);
  // Outside a streamer game a level won changes nothing.
  SetTier(DifficultyTier::Gold);
  flow->SetCurrentGameMode(GameMode::Endless);
  events->Dispatch(GlobalEvents::LevelDefeated);
  EXPECT_EQ(betting->GameOverBets().at("Diamond")[0].BetAmount, 17);
}

TEST_F(TwitchBettingManagerTest, BooksOutliveTheProgramAndHighTrafficDropsOnlyConfirmations) {
  EXPECT_EQ(Say("Cy", "!betkiller swordsman 20"), Lines({"Cy DxCat Bet Placed! DxCat"}));
  betting->IncreaseBetOnGameOverTier("Cy", DifficultyTier::Gold, 4);
  TwitchBetBook killer;
  TwitchBetBook tiers;
  ASSERT_TRUE(repository->LoadRecord("KillerBets", killer));
  ASSERT_TRUE(repository->LoadRecord("TierBets", tiers));
  EXPECT_EQ(killer.at("swordsman")[0].BetAmount, 20);
  EXPECT_EQ(tiers.at("Gold")[0].BetAmount, 4);
  // In high-traffic mode a bet still takes the coins but its confirmation is dropped; refusals still go out.
  for (int i = 0; i < throttling->ThresholdForHighTrafficMode + 2; ++i) throttling->EnqueueChatMessage("busy");
  ASSERT_TRUE(throttling->IsHighTrafficMode());
  const int before = coins->GetNumCoins("cy");
  const int pending = throttling->GetPendingCount();
  ChatMessage message;
  message.SenderName = "Cy";
  message.PlainText = "!betkiller swordsman 5";
  chat->Chat().DeliverMessage(message);
  EXPECT_EQ(coins->GetNumCoins("cy"), before - 5);
  EXPECT_EQ(throttling->GetPendingCount(), pending);
  message.PlainText = "!betkiller toaster 5";
  chat->Chat().DeliverMessage(message);
  EXPECT_EQ(throttling->GetPendingCount(), pending + 1);

  // A manager of the next program run (its own scene's chat client) starts with the saved books.
  engine::DestroyImmediate(chat->gameObject());
  engine::GameObject::Create("NextChat")->AddComponent<TwitchChatClient>();
  auto* next = engine::GameObject::Create("NextBetting")->AddComponent<TwitchBettingManager>();
  next->Initialize();
  EXPECT_EQ(next->KillerBets().at("swordsman")[0].UserName, "Cy");
  EXPECT_EQ(next->KillerBets().at("swordsman")[0].BetAmount, 25);
}
