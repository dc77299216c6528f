/*
 * Types chat lines into a streamer game and checks what comes back: the posted reply, the viewer's
 * coins and the spawn queue. A line passes through Say or Reply to Deliver, which moves the shared
 * clock, hands the message to the chat and pumps the fake server for the answer. The derived
 * location fixture skips chat and queue and asks the spawner directly for a position. SetUp's
 * order matters: the clock is installed first, the templates precede the factory, and the login
 * precedes initializing the coins and the spawner.
 */
#include "streaming/TwitchEnemySpawnManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "engine/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "streaming/StreamingFixture.h"
#include "streaming/coins/TwitchCurrencyManager.h"
#include "streaming/spawning/TwitchSpawnPoint.h"
#include "ui/settings/SettingsManager.h"

namespace {
// SetClock is handed a plain function, which cannot capture anything, so the time it returns lives
// at namespace scope and has to be reset for each test.
float gNow = 0.0f;
float Now() { return gNow; }
}  // namespace

// A logged-in streamer game with coins, the shipped enemy table, a settings
// record, a one-row tier table and the audience spawner listening.
class TwitchEnemySpawnManagerTest : public StreamingFixture {
 protected:
  void SetUp() override {
    gNow = 0.0f;
    TwitchChatThrottlingManager::SetClock(&Now);
    StreamingFixture::SetUp();
    EnemyTemplates::Register();
    engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>()->ApplyValues(
        EnemyFactory::MakeTemplate().values());
    endless = engine::GameObject::Create("Endless")->AddComponent<EndlessModeManager>();
    SetTier(DifficultyTier::Gold);
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    flow->SetCurrentGameMode(GameMode::Endless);  // no coin grants or spawning frames while the test talks
    data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    data->Initialize();
    settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    {
      // The capture ends with this block, so it covers the log output of this one call and not
      // that of the tests.
      engine::LogCapture quiet(true);
      settings->Initialize();
    }
    coins = engine::GameObject::Create("Coins")->AddComponent<TwitchCurrencyManager>();
    spawner = engine::GameObject::Create("Spawner")->AddComponent<TwitchEnemySpawnManager>();
    spawner->CloneCost = 50;
    spawner->MaxClones = 2;
    LogInAsAnn();
    coins->Initialize();
    spawner->Initialize();
  }
  void TearDown() override {
    // The base fixture tears down while the clock still answers from gNow; only then is the clock
    // taken out, so that it does not leak into later tests.
    StreamingFixture::TearDown();
    TwitchChatThrottlingManager::SetClock(nullptr);
  }

  // Replaces the whole table instead of adding a row, which leaves `tier` as the only one to
  // choose from.
  void SetTier(DifficultyTier tier) {
    EndlessTierDescription row;
    row.Tier = tier;
    endless->TierDescriptions = {row};
  }

  ChatMessage Line(const std::string& viewer, const std::string& text) {
    ChatMessage message;
    message.SenderName = viewer;
    message.PlainText = text;
    message.TextWithoutEmotes = text;
    return message;
  }

  // What the game answered `viewer`'s line (the queue's clock jumps ahead first).
  std::vector<std::string> Say(const std::string& viewer, const std::string& text, std::size_t replies = 1) {
    return Deliver(Line(viewer, text), replies);
  }
  std::vector<std::string> Deliver(const ChatMessage& message, std::size_t replies = 1) {
    // Without this, answers to earlier lines would still be there and Reply would return the
    // oldest of them.
    server.client.lines.clear();
    gNow += 100.0f;
    chat->Chat().DeliverMessage(message);
    AwaitPosted(replies);
    // These rounds run after the expected replies, so a surplus one shows up too. With `replies`
    // at 0 they are the time in which an unwanted answer can arrive.
    for (int i = 0; i < 3; ++i) step(1), server.Pump();
    return Posted();
  }
  std::string Reply(const std::string& viewer, const std::string& text) {
    const std::vector<std::string> posted = Say(viewer, text);
    // An empty string makes the caller's comparison fail normally, whereas front() on an empty
    // vector is undefined.
    return posted.empty() ? std::string() : posted.front();
  }

  // Sets the balance and does not add to it, after making sure that the viewer has a record. The
  // tests pass lower-case names here while the chat lines use capitals; both reach the same
  // balance.
  void GiveCoins(const std::string& viewer, int amount) {
    coins->EnsureWatcherForUserName(viewer);
    coins->SetCoinsForWatcher(viewer, amount);
  }

  std::vector<std::string> QueuedNames() const {
    std::vector<std::string> names;
    for (const TwitchSpawnRequestHandle& request : spawner->GetSpawnQueue()) names.push_back(request->UserName);
    return names;
  }

  EndlessModeManager* endless = nullptr;
  GameFlowManager* flow = nullptr;
  GameDataManager* data = nullptr;
  SettingsManager* settings = nullptr;
  TwitchCurrencyManager* coins = nullptr;
  TwitchEnemySpawnManager* spawner = nullptr;
};

TEST_F(TwitchEnemySpawnManagerTest, SpawnCommandsAreCheckedInOrderAndChargeOnlyOnSuccess) {
  // A limit of 0 refuses kickbot2 outright, and Titanium lies above the run's Gold tier. Both
  // robots are tried as a rider and on their own, since the rules must hold in either place.
  settings->SetMaxNumTwitchEnemiesPerRound("kickbot2", 0);
  settings->SetMinTierForTwitchEnemy("archer5", DifficultyTier::Titanium);
  struct Case {
    const char* text;
    const char* reply;
    int coinsAfter;
  };
  // Cy has 600 coins; the raptor costs 250, the swordsman 100, a spidertron 300.
  const Case cases[] = {
      {"!spawn", "Cy Command usage: !spawn [enemyType] SSSsss", 600},
      {"!spawnswordsman now", "Cy Command usage: !spawn [enemyType] SSSsss", 600},
      {"!spawn toaster", "Cy No such enemy: toaster.", 600},
      {"!spawn swordsman raptor", "Cy You can't ride swordsman! SabaPing", 600},
      {"!spawn raptor spidertron", "Cy spidertron can't ride things! KomodoHype", 600},
      {"!spawn raptor kickbot2", "Cy Only 0 kickbot2 can be spawned per round! cmonBruh", 600},
      {"!spawn raptor archer5", "Cy You can't spawn a archer5 until the Titanium tier. BabyRage", 600},
      {"!spawn raptor swordsman armor", "Cy Cost: 700, You have: 600", 600},
      {"!spawn kickbot2", "Cy Only 0 kickbot2 can be spawned per round! cmonBruh", 600},
      {"!spawn archer5", "Cy You can't spawn a archer5 until the Titanium tier. BabyRage", 600},
      {"!SPAWN Swordman", "Cy Will spawn swordsman! Coins remaining: 500", 500},
      {"!spawn raptor", "Cy You can only have one enemy waiting in line!", 500},
  };
  GiveCoins("cy", 600);
  // The rows share one balance and one queue, so their order counts. Refusals leave 600 coins
  // until the swordsman takes 100. The last row could pay 250 for the raptor out of 500 and is
  // refused only because the swordsman is still waiting. The armoured pair is refused at (250 +
  // 100) x 2 = 700.
  for (const Case& c : cases) {
    EXPECT_EQ(Reply("Cy", c.text), c.reply) << c.text;
    EXPECT_EQ(coins->GetNumCoins("cy"), c.coinsAfter) << c.text;
  }
  ASSERT_EQ(spawner->GetSpawnQueue().size(), 1u);
  const TwitchSpawnRequestData& request = *spawner->GetSpawnQueue().front();
  EXPECT_EQ(request.UserName, "Cy");
  EXPECT_EQ(EnemyTemplateAudienceInfo::Of(*request.EnemyTemplate).SpawnID, "swordsman");
  EXPECT_FALSE(request.IsAlliedWithPlayer);
  EXPECT_EQ(request.MaxDistanceFromPlayer, -1.0f);
}

// The armoured pair costs 700 here as an ally and 700 in the plain !spawn case above, so fighting
// for the player adds nothing to the price. Both "armor" and "armoured" are understood.
TEST_F(TwitchEnemySpawnManagerTest, ARiderAndArmourAddToThePriceAndTheRequest) {
  GiveCoins("dee", 1000);
  EXPECT_EQ(Reply("Dee", "!spawnally raptor swordsman armoured"),
            "Dee Will spawn raptor! Coins remaining: 300");  // (250 + 100) x 2
  const TwitchSpawnRequestData& request = *spawner->GetSpawnQueue().front();
  EXPECT_TRUE(request.IsAlliedWithPlayer);
  EXPECT_TRUE(request.IsArmored);
  ASSERT_NE(request.RiderTemplate, nullptr);
  EXPECT_EQ(EnemyTemplateAudienceInfo::Of(*request.RiderTemplate).SpawnID, "swordsman");
}

// Eve orders while the setting is off and pays 1000 - 650 = 350 coins. Fay orders with it on: 200
// bits fall short of 300 and are refused, then 300 are enough and her 1000 coins stay untouched.
TEST_F(TwitchEnemySpawnManagerTest, EliteRobotsCostBitsAppliedInTheExtensionWhileTheSettingIsOn) {
  // The laser raptor is one of the few elites (300 bits).
  settings->SetMinTierForTwitchEnemy("laserraptor", DifficultyTier::Bronze);
  GiveCoins("eve", 1000);
  GiveCoins("fay", 1000);
  EXPECT_EQ(Reply("Eve", "!spawn laserraptor"), "Eve Will spawn laserraptor! Coins remaining: 650");
  twitch->SetEliteBotsCostBits(true);
  extension->onCreditsUpdated("Fay", 200);
  EXPECT_EQ(Reply("Fay", "!spawn laserraptor"),
            "Fay laserraptor must be spawned using Bits in the Extension (not enough Bits applied) cmonBruh");
  // The credit arrives under another spelling of the name, which must still count for the viewer
  // who chats as "Fay".
  extension->onCreditsUpdated("FAY", 300);
  EXPECT_EQ(Reply("Fay", "!spawn laserraptor"), "Fay Will spawn laserraptor! Coins remaining: 1000");
  ASSERT_EQ(QueuedNames(), (std::vector<std::string>{"Fay", "Eve"})) << "the bits put Fay first";
  EXPECT_EQ(spawner->GetSpawnQueue().front()->BitsSpent, 300);
  EXPECT_EQ(spawner->GetEnemyBitCosts().at("laserraptor"), 300);
  // Only robots with a price in bits are listed, so an ordinary one has no entry, not an entry of
  // 0.
  EXPECT_EQ(spawner->GetEnemyBitCosts().count("raptor"), 0u);
}

// The requests go in before any bits are known, so each credit update has to sort the waiting
// queue again. b and c tie at 50 and keep their arrival order, while a, with none, drops from
// first to last.
TEST_F(TwitchEnemySpawnManagerTest, TheQueueSortsByAppliedBitsKeepingArrivalOrderOnTies) {
  for (const char* viewer : {"a", "b", "c"}) {
    auto request = std::make_shared<TwitchSpawnRequestData>();
    request->UserName = viewer;
    spawner->EnqueueEnemy(request);
  }
  extension->onCreditsUpdated("b", 50);
  extension->onCreditsUpdated("C", 50);
  EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(extension->GetPlayerBits("c"), 50);
  EXPECT_EQ(extension->GetGameInfo().spawnQueuePreview.numEnemiesInQueue, 3);
}

// Two clones at 50 take 120 coins down to 20. The refill to 120 then makes the limit the only
// ground for refusal. With 10 coins both grounds apply and the reply names the cost, so the price
// is checked before the limit.
TEST_F(TwitchEnemySpawnManagerTest, CloneCommandsChargeAndStopAtTheRunsLimit) {
  GiveCoins("gus", 120);
  EXPECT_TRUE(Say("Gus", "!clones please", 0).empty()) << "a word that merely begins with !clone is ignored";
  EXPECT_EQ(Reply("Gus", "!clone now"), "Gus <3 CLONE CREATED! (1/2)");
  EXPECT_EQ(Reply("Gus", "!clone"), "Gus <3 CLONE CREATED! (2/2)");
  GiveCoins("gus", 120);
  EXPECT_EQ(Reply("Gus", "!clone"), "Gus Max audience clones spawned! (2/2)");
  GiveCoins("gus", 10);
  EXPECT_EQ(Reply("Gus", "!clone"), "Gus Clone Cost: 50, You have: 10");
  // The count is kept in the game data, and the two refused commands have not raised it.
  EXPECT_EQ(data->GetNumberOfClonesSpawnedByTwitchAudience(), 2);
}

TEST_F(TwitchEnemySpawnManagerTest, GameOverDropsTheQueueWithoutRefunds) {
  GiveCoins("hal", 500);
  GiveCoins("ida", 500);
  Say("Hal", "!spawn swordsman");
  Say("Ida", "!spawn archer");
  // The orders are placed in Endless mode, where no coins are granted, and the mode changes just
  // before the event. The balances of 500 - 100 = 400 therefore show the price alone.
  flow->SetCurrentGameMode(GameMode::Twitch);
  events->Dispatch(GlobalEvents::PlayerKilledWithNoClones);
  EXPECT_TRUE(spawner->GetSpawnQueue().empty());
  EXPECT_EQ(extension->GetGameInfo().spawnQueuePreview.numEnemiesInQueue, 0);
  EXPECT_EQ(coins->GetNumCoins("hal"), 400);
  EXPECT_EQ(coins->GetNumCoins("ida"), 400);
}

// The target is the start number plus the added number for each tier above Bronze. Gold is two
// tiers up, 4 + 2 x 2 = 8, and Insanium six, 4 + 6 x 2 = 16.
TEST_F(TwitchEnemySpawnManagerTest, TheRoundTargetGrowsPerTier) {
  settings->SetTwitchSpawnsStartNumber(4);
  settings->SetTwitchSpawnsAddedPerDifficultyTier(2);
  EXPECT_EQ(TwitchEnemySpawnManager::GetNumEnemiesToSpawn(DifficultyTier::Bronze), 4);
  EXPECT_EQ(TwitchEnemySpawnManager::GetNumEnemiesToSpawn(DifficultyTier::Insanium), 16);
  EXPECT_EQ(spawner->GetNumEnemiesToSpawn(), 8) << "the run is in Gold";
  EXPECT_TRUE(spawner->IsWaitingToSpawnEnemies());
}

// ---- where robots appear

class TwitchSpawnLocationTest : public TwitchEnemySpawnManagerTest {
 protected:
  // Builds a request by hand, with no viewer, price or queue entry, because the location search is
  // given the request itself.
  TwitchSpawnRequestData Request(const char* spawnID, float maxDistance = -1.0f) {
    TwitchSpawnRequestData request;
    request.EnemyTemplate = EnemyFactory::Instance()->GetEnemyTemplateFromSpawnID(spawnID);
    request.MaxDistanceFromPlayer = maxDistance;
    return request;
  }
  TwitchSpawnPoint* Point(const engine::Vector3& at, bool once, bool swordBots) {
    auto* object = engine::GameObject::Create("Point");
    object->transform()->SetPosition(at);
    auto* point = object->AddComponent<TwitchSpawnPoint>();
    point->SpawnOnlyOnce = once;
    point->SwordBots = swordBots;
    return point;
  }
  engine::GameObject* Box(const char* name, const engine::Vector3& at, const engine::Vector3& size) {
    auto* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(at);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
    return object;
  }
};

// The first swordsman takes the one-time point at x = 1, which is then used up. The other three go
// to x = 2, as the point at 9 has its sword switch off and must stay at 0 spawns.
TEST_F(TwitchSpawnLocationTest, PointsTakeTheirCategoriesLeastUsedFirstAndSpawnOncePointsOnce) {
  TwitchSpawnPoint* off = Point({9, 0, 9}, false, false);
  TwitchSpawnPoint* once = Point({1, 0, 1}, true, true);
  TwitchSpawnPoint* ordinary = Point({2, 0, 2}, false, true);
  step(1);
  engine::Vector3 at;
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(spawner->TryFindSpawnLocation(Request("swordsman"), at));
    xs.push_back(at.x);
  }
  EXPECT_EQ(xs, (std::vector<float>{1, 2, 2, 2}));
  EXPECT_EQ(off->GetNumSpawns(), 0);
  EXPECT_EQ(once->GetNumSpawns(), 1);
  EXPECT_EQ(ordinary->GetNumSpawns(), 3);
  off->AllEnemyTypes();  // outside the editor the switches are the object's own
  EXPECT_FALSE(off->IsCompatible(EnemyCategory::None));
  // A spidertron has no point switched on for it, and there is no area: no place at all.
  spawner->ReinforcementSpawnArea = nullptr;
  // With neither a fitting point nor an area the search must report failure, since the caller
  // would otherwise use whatever `at` held before.
  EXPECT_FALSE(spawner->TryFindSpawnLocation(Request("spidertron"), at));
}

TEST_F(TwitchSpawnLocationTest, AreasAreSampledAndNoSpawnMarkersRejectTheirSurface) {
  engine::GameObject* area = Box("Area", {0, 0, 0}, {10, 2, 10});
  area->AddComponent<TwitchSpawnArea>();
  Box("Floor", {0, -1, 0}, {40, 1, 40});
  step(1);
  engine::Vector3 at;
  ASSERT_TRUE(spawner->TryFindSpawnLocation(Request("spidertron"), at));
  // The floor is centred at -1 and 1 high, so its top is at -0.5. The area is 10 wide around 0,
  // which bounds x by 5 on either side.
  EXPECT_NEAR(at.y, -0.5f, 1e-3f) << "on the floor";
  EXPECT_LE(std::abs(at.x), 5.0f);
  // A no-spawn marker over the whole area: every try is rejected, the spawn is reported and not waited for.
  Box("Lava", {0, 0.5f, 0}, {12, 0.2f, 12})->AddComponent<TwitchNoSpawnArea>();
  // The marker is 12 wide against the area's 10, so no sample can miss it, and its top at 0.6 lies
  // above the floor.
  EXPECT_FALSE(spawner->TryFindSpawnLocation(Request("spidertron"), at));
}
