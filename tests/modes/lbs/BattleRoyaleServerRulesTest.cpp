// The last-bot-standing match on its server: the countdown runs only while
// enough players wait and announces the start 3 s before it, the players are
// fetched, gathered and set fighting, the final zone follows the fight time;
// a death places its victim behind the humans still standing (a robot that
// fell below the arena dies there), and the match
// settles with the winner placed first and his win counted (or with
// nobody), then counts down to the shut-down. Joining players get their
// start values; the start upgrades are the fixed list or a random variant
// followed by the base list. A client's player has won when the server
// placed him first, his name counting only before placements arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetworkModule.h"
#include "modes/BattleRoyaleCustomGameManager.h"
#include "modes/BattleRoyaleManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/states/BattleRoyaleManagerState.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/UpgradeCollectionToken.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/online/LoopbackPeers.h"
#include "tests/ui/text/TextFixture.h"
#include "ui/text/LocalizationManager.h"

namespace {

using Progress = BattleRoyaleMatchProgress;

class BattleRoyaleServerRulesTest : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    ASSERT_TRUE(peers.Start(false));
    scope = std::make_unique<engine::net::NetSession::Scope>(peers.server);
    battle = engine::GameObject::Create("BattleRoyaleManager")->AddComponent<BattleRoyaleManager>();
    battle->state = &brState;
    battle->CountdownForPlayersConfigs = {{2, 5.0f}};
    battle->StartSkillPoints = 4;
    battle->StartUpgrades = {{UpgradeType::SwordUnlock, 1}, {UpgradeType::Armor, 2}};
    battle->TimeToGatherInRing = 2.0f;
    battle->FightTimeBeforeFinalZone = 10.0f;
    battle->MaxTimeToHangAroundAfterSettled = 3.0f;
    brState.SetMinPlayersToStartGame(2);
    events->AddEventListener(GlobalEvents::BattleRoyaleMatchIsAboutToStartServer,
                             GlobalEventManager::Callback::Bind(events, [this] { ++aboutToStart; }));
  }
  void TearDown() override {
    MultiplayerPlayerInfoManager::Clear();
    scope.reset();
    peers.Stop();
    TextFixture::TearDown();
  }
  PlayerInfoState& Join(const std::string& id, const std::string& name = "") {
    auto record = std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance());
    record->SetPlayFabID(id);
    record->SetDisplayName(name.empty() ? id : name);
    record->SetNumClones(7);
    record->SetHasConfirmedUpgrades(true);
    records.push_back(std::move(record));
    MultiplayerPlayerInfoManager::AddPlayerInfoState(records.back().get());
    return *records.back();
  }
  Progress progress() const { return static_cast<Progress>(brState.MatchProgress()); }
  // Steps the server until the stage changes (at most `seconds`, in tenths).
  void StepUntilNextStage(float seconds) {
    const Progress before = progress();
    for (int i = 0; i < static_cast<int>(seconds * 10.0f) + 1 && progress() == before; ++i) battle->UpdateServer(0.1f);
  }
  // The match from its start to the fight, with these players.
  void RunToFighting(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) Join(id);
    battle->serverInitializeData();
    StepUntilNextStage(6.0f);
    StepUntilNextStage(1.0f);
    StepUntilNextStage(3.0f);
    ASSERT_EQ(progress(), Progress::FightingStarted);
  }

  onlinetest::LoopbackPeers peers{27381};
  std::unique_ptr<engine::net::NetSession::Scope> scope;
  BattleRoyaleManagerState brState{BattleRoyaleManagerState_Meta::Instance()};
  BattleRoyaleManager* battle = nullptr;
  std::vector<std::unique_ptr<PlayerInfoState>> records;
  int aboutToStart = 0;
};

TEST_F(BattleRoyaleServerRulesTest, TheCountdownRunsWhileEnoughWaitThenTheMatchGoesThroughItsStages) {
  battle->CountdownForPlayersConfigs = {{1, 5.0f}};
  brState.SetMinPlayersToStartGame(2);
  PlayerInfoState& first = Join("A");
  battle->serverInitializeData();
  EXPECT_EQ(progress(), Progress::InWaitingArea);
  EXPECT_EQ(brState.TimeToGameStart(), 5.0f) << "one player already has a row";
  battle->UpdateServer(1.0f);
  EXPECT_EQ(brState.TimeToGameStart(), 5.0f) << "below the players needed the countdown stands";
  EXPECT_EQ(first.SkillPoints(), 4);
  EXPECT_EQ(first.NumClones(), 0);
  EXPECT_FALSE(first.HasConfirmedUpgrades());
  const auto* upgrades = dynamic_cast<const UpgradeCollectionToken*>(first.Upgrades());
  ASSERT_NE(upgrades, nullptr);
  EXPECT_EQ(upgrades->UpgradeCollection.at(UpgradeType::Armor), 2);

  PlayerInfoState& second = Join("B");
  EXPECT_EQ(second.SkillPoints(), 4) << "a joining player gets his start values";
  for (int i = 0; i < 10; ++i) battle->UpdateServer(0.1f);
  EXPECT_NEAR(brState.TimeToGameStart(), 4.0f, 1e-4f);
  EXPECT_EQ(aboutToStart, 0);
  for (int i = 0; i < 11; ++i) battle->UpdateServer(0.1f);
  EXPECT_EQ(aboutToStart, 1) << "announced once, 3 s before the start";
  StepUntilNextStage(4.0f);
  EXPECT_EQ(aboutToStart, 1);
  EXPECT_EQ(brState.TimeToGameStart(), 0.0f);
  EXPECT_EQ(progress(), Progress::GarbageBotsGrabbingPlayers);
  EXPECT_EQ(battle->GetPlayerCountAtStart(), 2);

  // Without transport bots every bot carries: the ring gathers, then fighting
  // starts after the gathering time and the final zone after the fight time.
  battle->UpdateServer(0.1f);
  EXPECT_EQ(progress(), Progress::GatheringGarbageBotsInRing);
  for (int i = 0; i < 15; ++i) battle->UpdateServer(0.1f);
  EXPECT_EQ(progress(), Progress::GatheringGarbageBotsInRing);
  StepUntilNextStage(1.0f);
  EXPECT_EQ(progress(), Progress::FightingStarted);
  engine::LogCapture quiet(true);
  for (int i = 0; i < 95; ++i) battle->UpdateServer(0.1f);
  EXPECT_EQ(progress(), Progress::FightingStarted);
  StepUntilNextStage(1.0f);
  EXPECT_EQ(progress(), Progress::CombatAreaShrinking);
}

TEST_F(BattleRoyaleServerRulesTest, APrivateGamesCountdownWaitsForItsHostsSettings) {
  engine::LogCapture quiet(true);
  auto* custom =
      engine::GameObject::Create("BattleRoyaleCustomGameManager")->AddComponent<BattleRoyaleCustomGameManager>();
  battle->IsRandomMatch = false;
  battle->PrivateCountdownForPlayersConfigs = {{2, 20.0f}};
  Join("A");
  Join("B");
  battle->serverInitializeData();
  EXPECT_EQ(brState.TimeToGameStart(), -1.0f) << "the host has not started his game yet";
  battle->UpdateServer(1.0f);
  EXPECT_EQ(progress(), Progress::InWaitingArea);

  custom->SetCustomSettingsServer({true, {}}, nullptr);
  EXPECT_EQ(brState.TimeToGameStart(), 20.0f) << "his settings start the private table's countdown";
  battle->UpdateServer(5.0f);
  custom->SetCustomSettingsServer({false, {7}}, nullptr);
  EXPECT_NEAR(brState.TimeToGameStart(), 15.0f, 1e-4f) << "settings sent again lengthen nothing";
  EXPECT_TRUE(quiet.Contains("the host's settings: standard levels off, 1 workshop levels"));

  brState.SetMatchProgress(static_cast<int>(Progress::FightingStarted));
  custom->SetCustomSettingsServer({true, {}}, nullptr);
  EXPECT_NEAR(brState.TimeToGameStart(), 15.0f, 1e-4f) << "once the players are fetched the settings change no rule";
  engine::Destroy(custom->gameObject());
}

TEST_F(BattleRoyaleServerRulesTest, ARandomMatchNeedsNoHostSettings) {
  engine::GameObject* custom = engine::GameObject::Create("BattleRoyaleCustomGameManager");
  custom->AddComponent<BattleRoyaleCustomGameManager>();
  Join("A");
  Join("B");
  battle->serverInitializeData();
  EXPECT_EQ(brState.TimeToGameStart(), 5.0f);
  engine::Destroy(custom);
}

TEST_F(BattleRoyaleServerRulesTest, TheHostsFinalZoneActsOnlyWhileFighting) {
  engine::LogCapture quiet(true);
  Join("A");
  battle->serverInitializeData();
  battle->SetFinalZoneActivated();
  EXPECT_EQ(progress(), Progress::InWaitingArea);
  brState.SetMatchProgress(static_cast<int>(Progress::FightingStarted));
  battle->SetFinalZoneActivated();
  EXPECT_EQ(progress(), Progress::CombatAreaShrinking);
  battle->SetFinalZoneActivated();
  EXPECT_EQ(progress(), Progress::CombatAreaShrinking);
}

TEST_F(BattleRoyaleServerRulesTest, DeathsPlaceTheVictimsAndTheWinnerIsPlacedFirst) {
  RunToFighting({"A", "B", "C", "D"});
  records[3]->SetDisplayName("Dee");
  records[3]->SetLastBotStandingWins(6);
  battle->EliminatePlayer("A", 3);
  battle->EliminatePlayer("B", 2);
  battle->EliminatePlayer("A", 2);  // a second report keeps the first placement
  EXPECT_EQ(records[0]->GamePlacement(), 4);
  EXPECT_EQ(records[1]->GamePlacement(), 3);
  EXPECT_EQ(progress(), Progress::FightingStarted);

  engine::LogCapture quiet(true);
  battle->SettleMatch("D");
  EXPECT_EQ(progress(), Progress::MatchSettled);
  EXPECT_EQ(records[3]->GamePlacement(), 1);
  EXPECT_EQ(brState.WinnerName(), "Dee");
  EXPECT_EQ(records[3]->LastBotStandingWins(), 7) << "four players count a win";
  EXPECT_EQ(brState.TimeUntilAutoShutDown(), 3.0f);
  battle->EliminatePlayer("C", 0);
  EXPECT_EQ(records[2]->GamePlacement(), 0) << "nothing changes once settled";
  EXPECT_EQ(brState.WinnerName(), "Dee");

  for (int i = 0; i < 20; ++i) battle->UpdateServer(0.1f);
  EXPECT_NEAR(brState.TimeUntilAutoShutDown(), 1.0f, 1e-4f);
  for (int i = 0; i < 20; ++i) battle->UpdateServer(0.1f);
  EXPECT_EQ(brState.TimeUntilAutoShutDown(), 0.0f);
}

// Once fighting has started a robot below the kill height has fallen out of
// the arena: it dies, and its player is out behind those still standing.
TEST_F(BattleRoyaleServerRulesTest, ARobotThatFallsBelowTheArenaIsOut) {
  engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  RunToFighting({"A", "B", "C"});
  std::vector<FirstPersonMover*> robots;
  for (const std::string id : {"A", "B", "C"}) {
    auto* robot = engine::GameObject::Create(id)->AddComponent<FirstPersonMover>();
    ASSERT_NE(engine::net::AttachObject(peers.server, NetTemplates::Mech_Player, *robot->gameObject()), nullptr);
    robot->GetState()->SetPlayFabID(id);
    robot->transform()->SetPosition({0.0f, 0.64f, 0.0f});
    robots.push_back(robot);
  }
  robots[1]->transform()->SetPosition({0.0f, -2.9f, -20.0f});
  battle->UpdateServer(0.1f);
  EXPECT_TRUE(robots[1]->IsAlive()) << "above the kill height";
  engine::LogCapture quiet(true);
  robots[1]->transform()->SetPosition({0.0f, -3.5f, -20.0f});
  battle->UpdateServer(0.1f);
  EXPECT_FALSE(robots[1]->IsAlive());
  EXPECT_EQ(records[1]->GamePlacement(), 3) << "two still stand";
  EXPECT_TRUE(robots[0]->IsAlive());
  EXPECT_TRUE(robots[2]->IsAlive());
  EXPECT_EQ(progress(), Progress::FightingStarted);
}

TEST_F(BattleRoyaleServerRulesTest, TheLastDeathWithNobodyLeftSettlesWithNobody) {
  battle->PlayerCountToTrackWins = 3;
  RunToFighting({"A", "B"});
  engine::LogCapture quiet(true);
  battle->EliminatePlayer("A", 1);
  EXPECT_EQ(records[0]->GamePlacement(), 2);
  // No robot of the other player is alive here: nobody is left to win.
  EXPECT_EQ(progress(), Progress::MatchSettled);
  EXPECT_EQ(brState.WinnerName(), "Nobody");
  EXPECT_TRUE(battle->NobodyWon());
  EXPECT_EQ(records[1]->GamePlacement(), 0);

  // Two players are below the three needed to count a win.
  brState.SetMatchProgress(static_cast<int>(Progress::FightingStarted));
  battle->SettleMatch("B");
  EXPECT_EQ(records[1]->GamePlacement(), 1);
  EXPECT_EQ(records[1]->LastBotStandingWins(), 0);
}

TEST_F(BattleRoyaleServerRulesTest, StartUpgradesAreTheFixedListOrAVariantFollowedByTheBase) {
  EXPECT_EQ(battle->GetStartUpgrades(), battle->StartUpgrades);
  battle->UseRandomStartUpgrades = true;
  battle->RandomStartUpgradesBase = {{UpgradeType::Armor, 3}};
  UpgradeTypeAndLevelList jump, armour;
  jump.Upgrades = {{UpgradeType::Jetpack, 1}};
  armour.Upgrades = {{UpgradeType::Armor, 1}, {UpgradeType::BowUnlock, 1}};
  battle->RandomStartUpgradeVariants = {jump, armour};
  bool sawJump = false, sawArmour = false;
  for (int i = 0; i < 64; ++i) {
    const std::vector<UpgradeTypeAndLevel> upgrades = battle->GetStartUpgrades();
    ASSERT_FALSE(upgrades.empty());
    EXPECT_EQ(upgrades.back(), (UpgradeTypeAndLevel{UpgradeType::Armor, 3})) << "the base comes last";
    sawJump |= upgrades.front().UpgradeType == UpgradeType::Jetpack;
    sawArmour |= upgrades.front().UpgradeType == UpgradeType::Armor;
    // In the token the base's later entry of a type overwrites the variant's.
    EXPECT_EQ(UpgradeCollectionToken::CreateFrom(upgrades)->UpgradeCollection.at(UpgradeType::Armor), 3);
  }
  EXPECT_TRUE(sawJump && sawArmour);
}

// The match as shipped arms every player: without a weapon to start with no player could fell another, and the
// match could end only in the final zone.
TEST_F(BattleRoyaleServerRulesTest, TheShippedMatchStartsEveryPlayerWithASwordAndAKick) {
  engine::GameObject* shipped = engine::Instantiate(BattleRoyaleManager::MakeTemplate());
  ASSERT_NE(shipped, nullptr);
  const std::vector<UpgradeTypeAndLevel> upgrades = shipped->GetComponent<BattleRoyaleManager>()->GetStartUpgrades();
  const auto has = [&](UpgradeType type) {
    return std::find(upgrades.begin(), upgrades.end(), UpgradeTypeAndLevel{type, 1}) != upgrades.end();
  };
  EXPECT_TRUE(has(UpgradeType::SwordUnlock));
  EXPECT_TRUE(has(UpgradeType::KickUnlock));
}

// A display name is not an identity: the winner is the player the server placed first once the match is settled;
// the name is only asked while no placement has arrived, and a player named like nobody never wins a match nobody won.
TEST_F(BattleRoyaleServerRulesTest, TheLocalWinnerIsThePlacementNotTheName) {
  engine::GameObject* holder = engine::GameObject::Create("Record");
  engine::net::NetEntity* entity = engine::net::AttachObject(peers.server, NetTemplates::PlayerInfoState, *holder);
  ASSERT_NE(entity, nullptr);
  auto* me = dynamic_cast<PlayerInfoState*>(entity->state());
  ASSERT_NE(me, nullptr);
  me->SetPlayFabID("Me");
  MultiplayerPlayerInfoManager::AddPlayerInfoState(me);
  MultiplayerLoginManager::_playFabID = "Me";
  const std::string nobody = LocalizationManager::GetTranslatedString("Nobody");
  struct Case {
    const char* what;
    int placement;
    const char* winner;
    std::string name;
    Progress progress;
    bool won;
  };
  for (const Case& c : {
           Case{"placed first", 1, "Twin", "Twin", Progress::MatchSettled, true},
           Case{"named like the winner, placed third", 3, "Twin", "Twin", Progress::MatchSettled, false},
           Case{"placed first, named otherwise", 1, "Twin", "Other", Progress::MatchSettled, true},
           Case{"no placement yet: the name", 0, "Twin", "Twin", Progress::MatchSettled, true},
           Case{"named Nobody in a match nobody won", 0, "Nobody", "Nobody", Progress::MatchSettled, false},
           Case{"named as the language says nobody", 0, "Nobody", nobody, Progress::MatchSettled, false},
           Case{"placed first while still fighting", 1, "Twin", "Twin", Progress::CombatAreaShrinking, false},
       }) {
    me->SetGamePlacement(c.placement);
    me->SetDisplayName(c.name);
    brState.SetWinnerName(c.winner);
    brState.SetMatchProgress(static_cast<int>(c.progress));
    EXPECT_EQ(battle->IsLocalPlayerTheWinner(), c.won) << c.what;
  }
  MultiplayerLoginManager::_playFabID = "Someone";
  me->SetGamePlacement(1);
  EXPECT_FALSE(battle->IsLocalPlayerTheWinner()) << "no local record";
  MultiplayerLoginManager::_playFabID.clear();
}

}  // namespace
