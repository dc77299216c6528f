// The round on the server: a game start, the lift, combat, the win and the
// next level, deaths with and without clones, and the restart.
#include "flow/GameFlowManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ai/controllers/AIController.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/net/NetSession.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "flow/CloneManager.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/objects/StoryLevelObjects.h"
#include "levels/triggers/Checkpoints.h"
#include "platform/ArpuManager.h"
#include "robots/FirstPersonMover.h"
#include "story/speech/SpeechAudioManager.h"
#include "streaming/TwitchBetWinUI.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "streaming/betting/TwitchBettingManager.h"
#include "streaming/chat/TwitchChatClient.h"
#include "streaming/coins/TwitchCurrencyManager.h"
#include "tests/flow/FlowFixture.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"

namespace {

class GameFlowManagerTest : public flowtest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Table("EndlessLevels",
          "Bridge-Bronze\tBronze\tBridge\tSwordsman1\t2\t\tLevelEditor\t\t\n"
          "Courtyard-Bronze\tBronze\tCourtyard\tSwordsman1\t1\t\tLevelEditor\t\t\n"
          "Pillars-Silver\tSilver\tPillars\tSwordsman1\t1\t\tLevelEditor\t\t\n");
    BuildScene();
  }

  // Starts endless from the title screen and runs until the player stands in the start room.
  void StartEndless(int clonesAtStart = 0) {
    flow->SetCurrentGameMode(GameMode::Endless);  // its own game data holds the clones
    data->SetNumClones(clonesAtStart);
    flow->StartEndlessModeGame();
    StepUntilRestarted(1);
    ASSERT_EQ(Heard(GlobalEvents::GameRestarted), 1);
    ASSERT_NE(tracker->GetPlayer(), nullptr);
    // The player steps out of the lift, so the lift stays where it is; the
    // tests tell the game flow of the lift's arrivals themselves.
    spawnedAt = Player()->transform()->position();
    Player()->transform()->SetPosition(spawnedAt + engine::Vector3(10.0f, 0.0f, 0.0f));
  }
  // The level's text is read on a worker thread, so how many frames a spawn
  // takes depends on the machine's load: wait for it by the wall clock.
  void StepUntilRestarted(int times) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Heard(GlobalEvents::GameRestarted) < times && std::chrono::steady_clock::now() < deadline) step();
  }
  engine::Vector3 spawnedAt;
  Character* Player() const { return tracker->GetPlayer(); }
};

TEST_F(GameFlowManagerTest, ARunGoesFromTheStartRoomThroughCombatToTheWinAndPicksTheNextLevel) {
  ASSERT_NO_FATAL_FAILURE(StartEndless());
  EXPECT_EQ(flow->GetCurrentGameMode(), GameMode::Endless);
  EXPECT_EQ(HeardInOrder({"LevelCleanupStarted", "LevelSpawned", "GameRestarted"}),
            (std::vector<std::string>{"LevelCleanupStarted", "LevelSpawned", "GameRestarted"}));
  // A new run: the player stands in the lift down in the start area.
  EXPECT_EQ(lifts->GetLiftTarget(), ArenaLiftPosition::StartArea);
  EXPECT_NEAR((spawnedAt - lift->PlayerSpawnPoint->position()).magnitude(), 0.0f, 0.01f);
  ASSERT_NE(data->GetHumanFacts(), nullptr);
  EXPECT_FALSE(flow->HasRoundStarted());
  const std::string first = data->GetCurrentLevelID();
  EXPECT_EQ(tiers->GetNextLevelDifficultyTier(0), DifficultyTier::Bronze);
  EXPECT_EQ(tracker->GetEnemyCharacters().size(), first == "Bridge-Bronze" ? 2u : 1u);

  // The lift's arrival in the arena starts combat.
  flow->OnLiftArrived();
  EXPECT_TRUE(flow->HasRoundStarted());

  // The last enemy's death wins the level one physics step later.
  KillAllEnemies();
  EXPECT_EQ(Heard(GlobalEvents::LevelDefeated), 0);
  stepSeconds(0.1);
  EXPECT_EQ(Heard(GlobalEvents::LevelDefeated), 1);
  EXPECT_TRUE(flow->HasWonRound());
  EXPECT_EQ(levels->GetNumberOfLevelsWon(), 1);
  const std::string next = data->GetCurrentLevelID();
  EXPECT_NE(next, first);
  EXPECT_EQ(next, "Pillars-Silver");  // one level won ends the Bronze tier here
  // The ride down and the next level's set-up are shown by the headless main-road run.
}

TEST_F(GameFlowManagerTest, TheLiftWaitsWhileTheAssistantRobotBlocksIt) {
  ASSERT_NO_FATAL_FAILURE(StartEndless());
  auto* arpu = engine::GameObject::Create("ArpuManager")->AddComponent<ArpuManager>();
  arpu->arpu = ArpuManager::MakeShippedArpu(nullptr);
  arpu->arpu->gameObject()->SetActive(true);
  arpu->arpu->transform()->SetPosition(spawnedAt);  // the robot idles in the lift
  stepSeconds(1.5);                                 // out of the lift: the next time all stand in it, it may leave
  Player()->transform()->SetPosition(spawnedAt);
  stepSeconds(2.0);
  EXPECT_EQ(lifts->GetLiftTarget(), ArenaLiftPosition::StartArea) << "the assistant robot stands in the lift";
  arpu->arpu->transform()->SetPosition(spawnedAt + engine::Vector3(40.0f, 0.0f, 40.0f));
  stepSeconds(0.5);
  EXPECT_EQ(lifts->GetLiftTarget(), ArenaLiftPosition::Arena);
}

TEST_F(GameFlowManagerTest, ADeathWithACloneLeftHandsTheMindToTheLastCloneAfterTwoSeconds) {
  ASSERT_NO_FATAL_FAILURE(StartEndless(2));
  ASSERT_EQ(clones->GetNumCloneBodies(), 2);
  Character* lastBody = clones->GetClones().back().get();
  flow->OnLiftArrived();
  Character* first = Player();
  first->Kill(nullptr, DamageSourceType::None, -1);
  EXPECT_EQ(Heard(GlobalEvents::PlayerKilled), 1);
  EXPECT_EQ(HeardInOrder({"CloneAboutToBeActivated", "PlayerKilled"}),
            (std::vector<std::string>{"CloneAboutToBeActivated", "PlayerKilled"}));
  // During the wait the count is already lower and the round is not lost.
  EXPECT_EQ(clones->GetNumClones(), 1);
  EXPECT_TRUE(flow->IsWaitingToSpawnClone());
  EXPECT_FALSE(flow->HasLostRound());
  EXPECT_FALSE(flow->HasRoundStarted());  // the new clone rides the lift again
  EXPECT_TRUE(flow->HasPlayerDied());
  stepSeconds(1.5);
  EXPECT_EQ(Heard(GlobalEvents::CloneActivated), 0);
  stepSeconds(0.7);
  EXPECT_EQ(Heard(GlobalEvents::CloneActivated), 1);
  EXPECT_EQ(Player(), lastBody);
  EXPECT_FALSE(lastBody->IsNeutral);
  // The clone is the player now: it answers the player's keys.
  const auto* body = dynamic_cast<const FirstPersonMover*>(lastBody);
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->IsPlayerInputEnabled());
  EXPECT_FALSE(flow->IsWaitingToSpawnClone());
  EXPECT_EQ(clones->GetNumCloneBodies(), 1);
  EXPECT_EQ(Heard(GlobalEvents::PlayerKilled), 1);
}

// A clone counted just before a restart's rebuild gets its body from the
// rebuild; its own delayed build adds none (two bodies in one place push
// each other so hard that the one activated could never walk away).
TEST_F(GameFlowManagerTest, ACloneCountedJustBeforeARestartGetsOneBody) {
  ASSERT_NO_FATAL_FAILURE(StartEndless());
  clones->CreateClone(false);
  events->Dispatch(GlobalEvents::GameRestarted);  // a restart's second "GameRestarted"
  ASSERT_EQ(clones->GetNumCloneBodies(), 1);
  stepSeconds(5.0);  // the delayed build and the clone area's walk
  EXPECT_EQ(clones->GetNumClones(), 1);
  EXPECT_EQ(clones->GetNumCloneBodies(), 1);

  // A clone bought later, with no restart in between, gets a body of its own.
  clones->CreateClone(true);
  stepSeconds(5.0);
  ASSERT_EQ(clones->GetNumCloneBodies(), 2);
  const engine::Vector3 a = clones->GetClones()[0]->transform()->position();
  const engine::Vector3 b = clones->GetClones()[1]->transform()->position();
  EXPECT_GT((a - b).magnitude(), 1.0f);
}

// The spawned player sees the game through its own camera; a waiting clone's
// camera draws nothing until the clone takes over.
TEST_F(GameFlowManagerTest, ThePlayerSeesThroughItsOwnCameraAndAWaitingCloneThroughNone) {
  ASSERT_NO_FATAL_FAILURE(StartEndless(1));
  const engine::Camera* own = Player()->GetPlayerCamera();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->gameObject()->activeInHierarchy());
  ASSERT_EQ(clones->GetNumCloneBodies(), 1);
  Character* clone = clones->GetClones().front().get();
  const engine::Camera* cloneCamera = clone->GetPlayerCamera();
  EXPECT_TRUE(cloneCamera == nullptr || !cloneCamera->gameObject()->activeInHierarchy());

  flow->OnLiftArrived();
  Player()->Kill(nullptr, DamageSourceType::None, -1);
  stepSeconds(2.2);
  ASSERT_EQ(Player(), clone);
  ASSERT_NE(clone->GetPlayerCamera(), nullptr);
  EXPECT_TRUE(clone->GetPlayerCamera()->gameObject()->activeInHierarchy());
}

TEST_F(GameFlowManagerTest, TheOnlyCloneDestroyedBeforeTheHandOverEndsTheRun) {
  ASSERT_NO_FATAL_FAILURE(StartEndless(1));
  ASSERT_EQ(clones->GetNumCloneBodies(), 1);
  flow->OnLiftArrived();
  Player()->Kill(nullptr, DamageSourceType::None, -1);
  ASSERT_TRUE(flow->IsWaitingToSpawnClone());
  engine::Destroy(clones->GetClones().front()->gameObject());
  stepSeconds(2.2);
  EXPECT_EQ(Heard(GlobalEvents::CloneActivated), 0);
  EXPECT_EQ(Heard(GlobalEvents::PlayerKilledWithNoClones), 1);
  EXPECT_FALSE(flow->IsWaitingToSpawnClone());
  EXPECT_TRUE(flow->HasLostRound());
}

TEST_F(GameFlowManagerTest, TheLastDeathLosesTheRunAndARestartSpawnsANewRunWithTwoRestartEvents) {
  ASSERT_NO_FATAL_FAILURE(StartEndless());
  flow->OnLiftArrived();
  Player()->Kill(nullptr, DamageSourceType::None, -1);
  EXPECT_EQ(HeardInOrder({"PlayerKilledWithNoClones", "PlayerKilled"}),
            (std::vector<std::string>{"PlayerKilledWithNoClones", "PlayerKilled"}));
  EXPECT_TRUE(flow->HasLostRound());
  ASSERT_EQ(data->GetHighScores() != nullptr ? data->GetHighScores()->size() : 0u, 1u);

  heardEvents.clear();
  flow->ResetGameAndSpawnHuman(true);
  StepUntilRestarted(2);
  EXPECT_EQ(Heard(GlobalEvents::GameRestarted), 2);
  EXPECT_EQ(HeardInOrder({"LevelCleanupStarted", "LevelSpawned"}),
            (std::vector<std::string>{"LevelCleanupStarted", "LevelSpawned"}));
  ASSERT_NE(Player(), nullptr);
  EXPECT_TRUE(Player()->IsAlive());
  EXPECT_FALSE(flow->HasLostRound());
  EXPECT_EQ(levels->GetNumberOfLevelsWon(), 0);
}

TEST_F(GameFlowManagerTest, AStreamerGameStartsItsChatManagersOnceAndAPlayersDeathSettlesTheKillerBets) {
  auto* chat = engine::GameObject::Create("Chat")->AddComponent<TwitchChatClient>();
  auto* coins = engine::GameObject::Create("Coins")->AddComponent<TwitchCurrencyManager>();
  auto* betting = engine::GameObject::Create("Betting")->AddComponent<TwitchBettingManager>();
  engine::GameObject::Create("Spawner")->AddComponent<TwitchEnemySpawnManager>();
  flow->StartTwitchModeGame();
  flow->StartTwitchModeGame();
  StepUntilRestarted(1);
  EXPECT_EQ(flow->GetCurrentGameMode(), GameMode::Twitch);
  EXPECT_EQ(chat->Chat().ChatMessageListenerCount(), 3);  // coins, bets and spawns, once each
  EXPECT_TRUE(betting->IsListening());
  EXPECT_TRUE(TwitchEnemySpawnManager::Instance()->IsListening());
  ASSERT_NE(Player(), nullptr);
  flow->OnLiftArrived();

  Character* enemy = engine::GameObject::Create("Swordsman")->AddComponent<Character>();
  enemy->SpawnID = "swordsman";
  coins->EnsureWatcherForUserName("ann");
  coins->EnsureWatcherForUserName("bob");
  betting->IncreaseBetOnCharacterID("Ann", enemy->SpawnID, 10);
  betting->IncreaseBetOnCharacterID("bob", betting->EnvironmentKillerID, 10);
  Player()->Kill(enemy, DamageSourceType::Sword, -1);
  // New viewers start with nothing here (no streamer settings): the whole pool went to Ann.
  EXPECT_EQ(coins->GetNumCoins("ann"), 20);
  EXPECT_EQ(coins->GetNumCoins("bob"), 0);
  EXPECT_TRUE(betting->KillerBets().empty());
}

// A streamer's robot killed with a clone left: the viewers who bet on the
// killer are shown winning, and the next clone takes over a second after
// that display (two seconds when nobody won).
TEST_F(GameFlowManagerTest, AStreamersNextCloneWaitsForTheKillerBetWinners) {
  engine::GameObject::Create("Chat")->AddComponent<TwitchChatClient>();
  auto* coins = engine::GameObject::Create("Coins")->AddComponent<TwitchCurrencyManager>();
  auto* betting = engine::GameObject::Create("Betting")->AddComponent<TwitchBettingManager>();
  engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<engine::Canvas>();
  TwitchBetWinUI* win = TwitchBetWinUI::Create("Win", "WON", canvas);
  win->WaitTimeBeforeDistributingPrizePool = 1.0f;
  win->WaitTimeAfterDistributingPrizePool = 1.0f;
  win->MaxTimeToShowBetWins = 1.0f;
  win->MaxWaitTimeBetweenWinDisplays = 0.5f;
  win->MaxBetWinsToShow = 5;
  const float shown = win->GetTotalTimeEstimate(1);
  ASSERT_GT(shown, 2.0f);
  engine::GameObject::Create("UIRoot")->AddComponent<GameUIRoot>()->TwitchKillerBetWinUI = win;
  flow->SetCurrentGameMode(GameMode::Twitch);
  data->SetNumClones(2);
  flow->StartTwitchModeGame();
  StepUntilRestarted(1);
  ASSERT_NE(Player(), nullptr);
  flow->OnLiftArrived();

  Character* enemy = engine::GameObject::Create("Swordsman")->AddComponent<Character>();
  enemy->SpawnID = "swordsman";
  coins->EnsureWatcherForUserName("ann");
  betting->IncreaseBetOnCharacterID("ann", enemy->SpawnID, 10);
  Player()->Kill(enemy, DamageSourceType::Sword, -1);
  EXPECT_TRUE(betting->KillerBets().empty()) << "the bets are settled at the death";
  stepSeconds(static_cast<double>(shown) + 0.8);
  EXPECT_EQ(Heard(GlobalEvents::CloneActivated), 0) << "the winners are still on screen";
  stepSeconds(0.4);
  EXPECT_EQ(Heard(GlobalEvents::CloneActivated), 1);

  // No bets, no winners: the usual two seconds.
  ASSERT_NE(Player(), nullptr);
  flow->OnLiftArrived();
  Player()->Kill(enemy, DamageSourceType::Sword, -1);
  stepSeconds(1.8);
  EXPECT_EQ(Heard(GlobalEvents::CloneActivated), 1);
  stepSeconds(0.4);
  EXPECT_EQ(Heard(GlobalEvents::CloneActivated), 2);
}

TEST_F(GameFlowManagerTest, OnlyTheServerSpawnsPlayers) {
  engine::LogCapture log(true);
  EXPECT_EQ(flow->SpawnPlayer(lift->PlayerSpawnPoint.get(), false, true, nullptr), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Only the server may spawn players!"));
  EXPECT_EQ(tracker->GetPlayer(), nullptr);
}

// The speech that opens a level: the story's own line for the level the
// emperor arrives in until he has, then the level's, in the story difficulty's
// variant where the sheets have one.
class LevelIntroSpeechTest : public flowtest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Table("StoryLevels",
          "Story-Awakening\t\tCourtyard\tSwordsman1\t2\tP1_EmperorArrived\tLevelEditor\t\t0\n"
          "Story-Escape\t\tBridge\tSwordsman1\t1\t\tLevelEditor\t\t0\n");
    settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->Initialize();
    speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
    speech->AddSheet(
        "LevelIntro-Story-Escape\tCommentatron\tThe bridge.\t0\n"
        "LevelIntro-Story-Escape_Hard\tCommentatron\tThe bridge, the hard way.\t0\n",
        "intros");
    BuildScene();
    progress = MetagameProgressManager::Instance();
  }
  std::string IntroOf(GameMode mode, const std::string& levelID) {
    flow->SetCurrentGameMode(mode);
    data->SetCurrentLevelID(levelID);
    return flow->GetCurrentLevelIntroSpeechName();
  }
  SettingsManager* settings = nullptr;
  SpeechAudioManager* speech = nullptr;
  MetagameProgressManager* progress = nullptr;
};

TEST_F(LevelIntroSpeechTest, TheEmperorsLevelOpensWithTheStorysLineUntilHeHasArrived) {
  ASSERT_LT(progress->GetProgress(), MetagameProgress::P1_EmperorArrived);
  EXPECT_EQ(IntroOf(GameMode::Story, "Story-Awakening"), "EmperorArrivesLevelIntro");
  EXPECT_EQ(IntroOf(GameMode::Story, "Story-Escape"), "LevelIntro-Story-Escape");
  progress->SetProgress(MetagameProgress::P1_EmperorArrived);
  EXPECT_EQ(IntroOf(GameMode::Story, "Story-Awakening"), "LevelIntro-Story-Awakening");
}

TEST_F(LevelIntroSpeechTest, TheStoryDifficultyPicksTheVariantNamedAfterIt) {
  const struct {
    DifficultyLevel difficulty;
    const char* intro;
  } cases[] = {
      {DifficultyLevel::Normal, "LevelIntro-Story-Escape"},  // no "_Normal" variant in the sheets
      {DifficultyLevel::Hard, "LevelIntro-Story-Escape_Hard"},
      {DifficultyLevel::Insane, "LevelIntro-Story-Escape"},
  };
  for (const auto& c : cases) {
    settings->SetStoryDifficultyIndex(static_cast<int>(c.difficulty));
    EXPECT_EQ(IntroOf(GameMode::Story, "Story-Escape"), c.intro) << static_cast<int>(c.difficulty);
  }
  // Only the story reads its difficulty.
  settings->SetStoryDifficultyIndex(static_cast<int>(DifficultyLevel::Hard));
  EXPECT_EQ(IntroOf(GameMode::Adventure, "Story-Escape"), "LevelIntro-Story-Escape");
}

// A story level played outside the arena: our Courtyard with the arena hidden
// and the objects a test adds, started as a story game.
class OutsideArenaFixture : public flowtest::FlowFixture {
 protected:
  static LevelEditorLevelData OutsideCourtyard() {
    LevelEditorLevelData level =
        LevelEditorDataManager::ParseLevelText(*engine::Resources::TryLoadText("Data/LevelEditorLevels/Courtyard"));
    level.ArenaIsHidden = true;
    return level;
  }
  // A placed object of the catalogue path at a point, its index above the level's own.
  static std::shared_ptr<LevelEditorLevelObject> Placed(const char* path, const char* name, int index,
                                                        const engine::Vector3& at) {
    auto object = std::make_shared<LevelEditorLevelObject>();
    object->Name = name;
    object->UniqueIndex = 1000 + index;
    object->LevelObjectEntry = std::make_shared<LevelObjectEntry>();
    object->LevelObjectEntry->PathUnderResources = path;
    object->LevelObjectEntry->DisplayName = name;
    object->Transform.Position = {at.x, at.y, at.z};
    object->Transform.Rotation = {0.0f, 0.0f, 0.0f, 1.0f};
    object->Transform.Scale = {1.0f, 1.0f, 1.0f};
    return object;
  }
  // Writes the level as the only story level and plays it until the game has restarted.
  void Play(const LevelEditorLevelData& level) {
    Level("OutsideCourtyard", level);
    Table("StoryLevels", "Story-Outside\t\tOutsideCourtyard\tSwordsman1\t2\t\tLevelEditor\t\t0\n");
    BuildScene();
    flow->StartStoryModeGame(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Heard(GlobalEvents::GameRestarted) < 1 && std::chrono::steady_clock::now() < deadline) step();
    ASSERT_EQ(Heard(GlobalEvents::GameRestarted), 1);
    ASSERT_EQ(data->GetCurrentLevelID(), "Story-Outside");
    ASSERT_TRUE(levels->IsCurrentLevelHidingTheArena());
  }
  static float Distance(const Character* robot, const engine::Vector3& at) {
    return (robot->transform()->position() - at).magnitude();
  }
};

// The player starts at the level's story checkpoint, the story ally at the ally's one.
class StoryCheckpointSpawnTest : public OutsideArenaFixture {
 protected:
  struct Point {
    engine::Vector3 at;
    std::vector<const char*> flags;  // the checkpoint's bool fields set
  };
  void Build(const std::vector<Point>& points) {
    LevelEditorLevelData level = OutsideCourtyard();
    int index = 0;
    for (const Point& point : points) {
      auto object = Placed(LevelObjectTemplates::StoryCheckpoint, "StoryCheckpoint", index++, point.at);
      object->CustomInspectorBoolValues.emplace();
      for (const char* field : point.flags) {
        auto value = std::make_shared<CustomInspectorBoolValue>();
        value->ClassName = "StoryCheckpoint";
        value->FieldName = field;
        value->Value = true;
        object->CustomInspectorBoolValues->push_back(value);
      }
      level.RootLevelObject->Children.push_back(object);
    }
    Play(level);
  }
};

TEST_F(StoryCheckpointSpawnTest, ThePlayerStartsAtTheCheckpointAndTheAllyAtTheAllysOne) {
  const engine::Vector3 player(6.0f, 1.0f, 6.0f), ally(-6.0f, 1.0f, 6.0f);
  ASSERT_NO_FATAL_FAILURE(Build({{ally, {"SpawnStoryAlly"}}, {player, {}}}));
  Character* robot = tracker->GetPlayer();
  ASSERT_NE(robot, nullptr);
  EXPECT_LT(Distance(robot, player), 0.5f);
  // Nothing stored for this checkpoint: a later one's default robot type.
  EXPECT_EQ(robot->CharacterType, EnemyType::Spear1);
  EXPECT_EQ(data->GetTransferredToEnemyType(), EnemyType::Spear1);
  // That enemy body answers to the player's hands, not to its AI, and takes
  // the player's basic upgrades a moment later (below).
  auto* body = dynamic_cast<FirstPersonMover*>(robot);
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->IsPlayerInputEnabled());
  const auto* ai = body->GetComponent<AIController>();
  EXPECT_TRUE(ai == nullptr || !ai->enabled());
  // The ally's robot (the type its mind was last in, else a Swordsman5) at its checkpoint.
  const Character* second = nullptr;
  for (const Character* character : engine::FindObjectsOfType<Character>())
    if (Distance(character, ally) < 1.0f) second = character;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->CharacterType, EnemyType::Swordsman5);
  // Away from the lift the round starts at once.
  EXPECT_TRUE(flow->HasRoundStarted());
  stepSeconds(0.2);
  ASSERT_NE(body->GetUpgradeCollection(), nullptr);
  EXPECT_TRUE(body->GetUpgradeCollection()->HasUpgrade(UpgradeType::Dash));
  EXPECT_TRUE(body->GetUpgradeCollection()->HasUpgrade(UpgradeType::KickUnlock));
}

TEST_F(StoryCheckpointSpawnTest, ACheckpointThatSpawnsNoPlayerMovesTheMindIntoTheNearestEnemyHalfASecondLater) {
  const engine::Vector3 at(0.0f, 1.0f, 0.0f);
  ASSERT_NO_FATAL_FAILURE(Build({{at, {"IsFirstCheckpoint", "DontSpawnPlayer", "MindTransferToNearestEnemy"}}}));
  EXPECT_EQ(tracker->GetPlayer(), nullptr);
  EXPECT_TRUE(flow->HasRoundStarted());
  Character* nearest = nullptr;
  for (Character* enemy : tracker->GetEnemyCharacters())
    if (nearest == nullptr || Distance(enemy, at) < Distance(nearest, at)) nearest = enemy;
  ASSERT_NE(nearest, nullptr);
  stepSeconds(0.3);
  EXPECT_EQ(tracker->GetPlayer(), nullptr);
  stepSeconds(0.4);
  EXPECT_EQ(tracker->GetPlayer(), nearest);
  EXPECT_EQ(data->GetTransferredToEnemyType(), EnemyType::Swordsman1);
}

// A story level played outside the arena keeps its clones at its adventure
// clone spawn points, lowest spawn order first, and none past the last point.
class AdventureCloneTest : public OutsideArenaFixture {
 protected:
  // Clone points of these spawn orders.
  void Build(const std::vector<std::pair<engine::Vector3, int>>& points) {
    LevelEditorLevelData level = OutsideCourtyard();
    int index = 0;
    for (const auto& [at, order] : points) {
      auto object = Placed(LevelObjectTemplates::CloneSpawnPoint, "AdventureCloneSpawnPoint", index++, at);
      auto value = std::make_shared<CustomInspectorIntValue>();
      value->ClassName = "AdventureCloneSpawnPoint";
      value->FieldName = "SpawnOrder";
      value->Value = order;
      object->CustomInspectorIntValues = std::vector<std::shared_ptr<CustomInspectorIntValue>>{value};
      level.RootLevelObject->Children.push_back(object);
    }
    // The player starts on the floor, not at the level's root.
    level.RootLevelObject->Children.push_back(
        Placed(LevelObjectTemplates::StoryCheckpoint, "StoryCheckpoint", index, engine::Vector3(0.0f, 1.0f, -6.0f)));
    Play(level);
    // The level's robots go, so no fight kills the player or a clone while the clones are counted.
    for (Character* enemy : tracker->GetEnemyCharacters()) engine::Destroy(enemy->gameObject());
    step();
    ASSERT_TRUE(tracker->GetEnemyCharacters().empty());
  }
};

TEST_F(AdventureCloneTest, ARestartBuildsOneBodyPerPointInSpawnOrderAndRefundsTheRest) {
  const engine::Vector3 late(6.0f, 1.0f, 6.0f), early(-6.0f, 1.0f, 6.0f);
  ASSERT_NO_FATAL_FAILURE(Build({{late, 5}, {early, 2}}));
  data->SetNumClones(3);
  heardEvents.clear();
  int refunds = 0;
  events->AddEventListener(GlobalEvents::CloneCountDecreasedDueToLackOfSpawnPoints, [&refunds] { ++refunds; });
  events->Dispatch(GlobalEvents::GameRestarted);
  ASSERT_EQ(clones->GetNumCloneBodies(), 2);
  EXPECT_EQ(clones->GetNumClones(), 2);
  EXPECT_EQ(refunds, 1);
  EXPECT_LT(Distance(clones->GetClones()[0].get(), early), 0.5f);
  EXPECT_LT(Distance(clones->GetClones()[1].get(), late), 0.5f);
  EXPECT_LT((clones->GetClonePosition(1) - late).magnitude(), 0.01f);
  EXPECT_FALSE(clones->HasSpawnPointForClone()) << "both points hold a clone";
}

TEST_F(AdventureCloneTest, ABoughtCloneIsBuiltAtTheNextFreePointTwoSecondsLater) {
  const engine::Vector3 first(-6.0f, 1.0f, 6.0f), second(6.0f, 1.0f, 6.0f);
  ASSERT_NO_FATAL_FAILURE(Build({{first, 0}, {second, 1}}));
  data->SetNumClones(1);
  events->Dispatch(GlobalEvents::GameRestarted);
  ASSERT_EQ(clones->GetNumCloneBodies(), 1);
  EXPECT_TRUE(clones->HasSpawnPointForClone());

  heardEvents.clear();
  int created = 0;
  events->AddEventListener(GlobalEvents::CloneCreated, [&created] { ++created; });
  clones->CreateClone(true);
  EXPECT_EQ(clones->GetNumClones(), 2) << "the count goes up at once";
  Character* player = tracker->GetPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_NE(player->GetCameraLookAtTarget(), nullptr) << "the player watches the point";
  stepSeconds(1.8);
  EXPECT_EQ(clones->GetNumCloneBodies(), 1);
  stepSeconds(0.4);
  ASSERT_EQ(clones->GetNumCloneBodies(), 2);
  EXPECT_EQ(created, 1);
  EXPECT_LT(Distance(clones->GetClones()[1].get(), second), 0.5f);
  EXPECT_EQ(player->GetCameraLookAtTarget(), clones->GetClones()[1]->transform());
  stepSeconds(1.6);
  EXPECT_EQ(player->GetCameraLookAtTarget(), nullptr);

  // No third point: the next clone is taken off the count again.
  clones->CreateClone(false);
  EXPECT_EQ(clones->GetNumClones(), 2);
}

}  // namespace
