// Story progress: the saved record, progress changes and their events, the
// chapter resets, the repair of older records on a story start, the
// difficulty tracking and the intro override.
#include "flow/progression/MetagameProgressManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "core/CacheManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/HideoutPlayerTrigger.h"
#include "flow/progression/MetagameLevelTrigger.h"
#include "robots/FirstPersonMover.h"
#include "story/chapters/HideoutBuilding.h"
#include "tests/core/persistence/PersistenceFixture.h"
#include "ui/settings/SettingsManager.h"

namespace {

// These tests follow story progress through three places that must agree: the manager in memory,
// its saved record and the events that announce changes. SetUp builds the neighbours and starts
// listening, but leaves out the progress manager; Start adds it, so a test can put a record on
// disk beforehand. Saved reads the record back through the repository, as a later start would.
// SpawnStoryLevel plays the part of the level system, and the trigger tests at the end move
// progress by way of robots entering volumes.
class MetagameProgressManagerTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    repository = MakeRepository(false);
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
    data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    data->Initialize();
    settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->Initialize();
    // Listening begins before the manager exists, so events sent during its initialisation would
    // be heard too. The names are kept in order of arrival, which lets tests check the sequence as
    // well as the number.
    for (const char* name : {GlobalEvents::CurrentMetagameProgressChanged, GlobalEvents::MetagameDataReset})
      events->AddEventListener(name,
                               GlobalEventManager::Callback::Bind(events, [this, name] { heard.push_back(name); }));
  }

  // Creates the manager on demand. The number of transfers is set before Initialize and is what
  // the chapter 4 test expects to get back.
  MetagameProgressManager* Start() {
    progress = engine::GameObject::Create("Progress")->AddComponent<MetagameProgressManager>();
    progress->StartTransfersInChapter4 = 4;
    progress->Initialize();
    return progress;
  }
  // The saved record as the next scene start reads it.
  MetagameData Saved() const {
    MetagameData saved;
    // A failed load is reported but does not stop the test; the caller then gets a default record.
    EXPECT_TRUE(repository->TryLoad(MetagameProgressManager::SaveKey, saved));
    return saved;
  }
  // ASSERT leaves only this helper when the save fails, not the test that called it.
  void SaveRecord(const MetagameData& record) {
    ASSERT_TRUE(repository->Save(record, MetagameProgressManager::SaveKey));
  }
  // The difficulty and the level must be in place before the event goes out, because the listener
  // reads both while it is being dispatched.
  void SpawnStoryLevel(const std::string& id, std::vector<LevelTags> tags, DifficultyLevel difficulty) {
    settings->SetStoryDifficultyIndex(static_cast<int>(difficulty));
    auto level = std::make_shared<LevelDescription>();
    level->LevelID = id;
    level->LevelTags = std::move(tags);
    levels->SetLastSpawnedLevel(level);
    events->Dispatch(GlobalEvents::LevelSpawned);
  }

  DataRepository* repository = nullptr;
  GameFlowManager* flow = nullptr;
  LevelManager* levels = nullptr;
  GameDataManager* data = nullptr;
  SettingsManager* settings = nullptr;
  MetagameProgressManager* progress = nullptr;
  std::vector<std::string> heard;
};

// Without a record on disk the manager starts from defaults and writes them straight away.
TEST_F(MetagameProgressManagerTest, ANewPlayerStartsAtTheBeginningAndTheRecordIsSavedAtOnce) {
  Start();
  EXPECT_EQ(progress->GetProgress(), MetagameProgress::P0_None);
  EXPECT_EQ(progress->GetHighestProgress(), MetagameProgress::P0_None);
  EXPECT_FALSE(progress->HasBeatChapter1());
  EXPECT_FALSE(progress->HasBeatChapter5());
  EXPECT_FALSE(progress->HasBeatenFirstLevelOnce());
  EXPECT_EQ(progress->GetLastLevelDiedOn(), "");
  EXPECT_EQ(progress->GetLastGameModeDiedOn(), GameMode::None);
  // Setting up the starting state is not a change of progress, so nobody is told.
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(Saved().CurrentProgress, MetagameProgress::P0_None);
}

// Damaged text stays on disk while the question is open, so the player can still refuse the reset.
TEST_F(MetagameProgressManagerTest, AnUnreadableRecordIsHeldUntilTheResetOfferIsAnswered) {
  // Written before Start, since the record is read during Initialize.
  Write(PathOf(MetagameProgressManager::SaveKey), "{ not json");
  Start();
  EXPECT_EQ(progress->GetProgress(), MetagameProgress::P0_None);
  // The damaged text is not written over before the player answers.
  EXPECT_EQ(Read(PathOf(MetagameProgressManager::SaveKey)), "{ not json");
  // After this answer the hold is lifted, and the next change of progress reaches the disk again.
  repository->OnSaveDataResetAnswered(true);
  progress->SetProgress(MetagameProgress::P1_EmperorArrived);
  EXPECT_EQ(Saved().CurrentProgress, MetagameProgress::P1_EmperorArrived);
}

TEST_F(MetagameProgressManagerTest, ProgressMayFallButTheHighestNeverDoes) {
  Start();
  progress->SetProgress(MetagameProgress::P7_CompletedTowerAssault);
  // Forgets the events of the setup step, so that only the next change is checked.
  heard.clear();
  progress->SetProgress(MetagameProgress::P3_ReachedAlphaCentauri);
  EXPECT_EQ(progress->GetProgress(), MetagameProgress::P3_ReachedAlphaCentauri);
  EXPECT_EQ(progress->GetHighestProgress(), MetagameProgress::P7_CompletedTowerAssault);
  EXPECT_EQ(heard, (std::vector<std::string>{GlobalEvents::CurrentMetagameProgressChanged}));
  // Chapters are judged by the highest progress, P7, and not by the current P3; chapter 4 needs
  // more than P7 and stays unbeaten.
  EXPECT_TRUE(progress->HasBeatChapter3());
  EXPECT_FALSE(progress->HasBeatChapter4());

  // The story beaten, then reset: the chapters stay beaten.
  progress->SetProgress(MetagameProgress::P12_DefeatedStoryMode);
  heard.clear();
  progress->ResetProgress();
  EXPECT_EQ(progress->GetProgress(), MetagameProgress::P0_None);
  EXPECT_TRUE(progress->HasBeatChapter5());
  // A reset sends the ordinary change event first and then its own, so a listener to the reset
  // already finds the new progress.
  EXPECT_EQ(heard,
            (std::vector<std::string>{GlobalEvents::CurrentMetagameProgressChanged, GlobalEvents::MetagameDataReset}));

  // A new scene reads it all back.
  const MetagameData saved = Saved();
  EXPECT_EQ(saved.CurrentProgress, MetagameProgress::P0_None);
  // The highest value is part of the record, so beaten chapters also survive a restart.
  EXPECT_EQ(saved.HighestProgressReached, MetagameProgress::P12_DefeatedStoryMode);
}

// Steps through the values at which a chapter becomes beaten: chapter 1 at P2, chapter 2 at P5 and
// chapter 5 at P12. Chapter 3 is beaten by P7 and chapter 4 by P10. P4 and P11 lie inside chapters
// and add nothing.
TEST_F(MetagameProgressManagerTest, TheChapterBoundaries) {
  Start();
  struct Case {
    MetagameProgress highest;
    bool beaten[5];
  } cases[] = {
      {MetagameProgress::P1_EmperorArrived, {false, false, false, false, false}},
      {MetagameProgress::P2_FirstHumanEscaped, {true, false, false, false, false}},
      {MetagameProgress::P4_HarvestStarted, {true, false, false, false, false}},
      {MetagameProgress::P5_DestroyedAlphaCentauri, {true, true, false, false, false}},
      {MetagameProgress::P7_CompletedTowerAssault, {true, true, true, false, false}},
      {MetagameProgress::P10_ConqueredBattlecruiser, {true, true, true, true, false}},
      {MetagameProgress::P11_StartedSpaceCombat, {true, true, true, true, false}},
      {MetagameProgress::P12_DefeatedStoryMode, {true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.highest));
    MetagameData record;
    // Only the highest progress is set; the current one keeps its default, which shows that the
    // chapter checks do not depend on it.
    record.HighestProgressReached = c.highest;
    SaveRecord(record);
    // The same manager reads the record again, so Initialize must replace what the previous case
    // left in memory.
    progress->Initialize();
    const bool beaten[5] = {progress->HasBeatChapter1(), progress->HasBeatChapter2(), progress->HasBeatChapter3(),
                            progress->HasBeatChapter4(), progress->HasBeatChapter5()};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(beaten[i], c.beaten[i]) << "chapter " << i + 1;
  }
}

// Unlike ResetProgress, a chapter reset sends neither of the two events, so code that relies on
// them has to be refreshed in another way.
TEST_F(MetagameProgressManagerTest, AChapterResetKeepsTheHighestAndTellsNobody) {
  Start();
  progress->SetProgress(MetagameProgress::P8_SpawnedInBattleCruiser);
  SpawnStoryLevel("Tower", {}, DifficultyLevel::Normal);
  heard.clear();
  progress->ResetToChapter3();
  // Chapter 3 starts where chapter 2 ends, at P5, while the P8 reached earlier is kept as the
  // highest.
  EXPECT_EQ(progress->GetProgress(), MetagameProgress::P5_DestroyedAlphaCentauri);
  EXPECT_EQ(progress->GetHighestProgress(), MetagameProgress::P8_SpawnedInBattleCruiser);
  EXPECT_EQ(progress->GetDifficultyLastMeasuredForLevelID(), "");
  EXPECT_TRUE(heard.empty());
  // The reset is saved by itself; no later call is needed to keep it.
  EXPECT_EQ(Saved().CurrentProgress, MetagameProgress::P5_DestroyedAlphaCentauri);
}

TEST_F(MetagameProgressManagerTest, AStoryStartRepairsRecordsOfOlderVersions) {
  Start();
  // Chapter 3's start: the second escaped human is made up when never stored,
  // the game data start afresh and the transfer robot is cleared.
  data->SetEnemyTypeOfTransferTarget(EnemyType::Swordsman2);
  // Leftovers of an earlier run, there so that the fresh start has something to clear.
  data->getCurrentGameData().LevelIDsBeatenThisPlaythrough = {"A", "B"};
  progress->ResetToChapter3();
  // The repair only matters when the human is absent, so the test stops here if the reset had
  // already supplied one.
  ASSERT_FALSE(progress->GetSecondEscapedHumanData().IsFilled());
  progress->MigrateMetagameProgressFromOldVersions();
  EXPECT_TRUE(progress->GetFirstEscapedHumanData().IsFilled());
  EXPECT_TRUE(progress->GetSecondEscapedHumanData().IsFilled());
  // The invented human comes without upgrades.
  EXPECT_TRUE(progress->GetSecondEscapedHumanData().Upgrades.empty());
  EXPECT_EQ(data->GetTransferredToEnemyType(), EnemyType::None);
  // No SetProgress call was made, yet the highest has caught up with the chapter's start and does
  // not lag behind the current progress.
  EXPECT_EQ(progress->GetHighestProgress(), MetagameProgress::P5_DestroyedAlphaCentauri);

  // An old record that counted escaped humans moves on to chapter 2.
  MetagameData old;
  old.CurrentProgress = MetagameProgress::P1_EmperorArrived;
  // The count of escaped humans is how the older record shows that chapter 1 was over, although
  // its progress still says P1.
  old.NumHumansEscaped = 2;
  SaveRecord(old);
  progress->Initialize();
  progress->MigrateMetagameProgressFromOldVersions();
  EXPECT_EQ(progress->GetProgress(), MetagameProgress::P2_FirstHumanEscaped);
  // The count is zeroed once it has been turned into progress, so a later start finds nothing left
  // to convert.
  EXPECT_EQ(Saved().NumHumansEscaped, 0);
  EXPECT_EQ(Saved().CurrentProgress, MetagameProgress::P2_FirstHumanEscaped);
}

// At the exact start of chapter 4 the robot and the transfers are set up anew; at any later point
// they belong to the player and must be left alone.
TEST_F(MetagameProgressManagerTest, ChapterFourStartsAsASwordsmanWithItsTransfers) {
  Start();
  progress->ResetToChapter4();
  progress->MigrateMetagameProgressFromOldVersions();
  EXPECT_EQ(data->GetTransferredToEnemyType(), EnemyType::Swordsman1);
  // The 4 comes from the value that Start gave the manager.
  EXPECT_EQ(data->GetNumConsciousnessTransfersLeft(), 4);

  // Later in the chapter nothing is reset.
  data->SetEnemyTypeOfTransferTarget(EnemyType::Swordsman3);
  progress->SetProgress(MetagameProgress::P8_SpawnedInBattleCruiser);
  progress->MigrateMetagameProgressFromOldVersions();
  // At P8 the same call keeps Swordsman3; a reset here would take away a robot gained during play.
  EXPECT_EQ(data->GetTransferredToEnemyType(), EnemyType::Swordsman3);
}

// Facts are held by shared pointers, so storing the pointer alone would let later changes to the
// current human alter the stored one.
TEST_F(MetagameProgressManagerTest, EscapedHumansAreCopiesOfTheCurrentHuman) {
  Start();
  auto human = std::make_shared<HumanFactSet>();
  human->FirstName = "Brigid";
  human->Age = 33;
  data->SetHumanFacts(human);
  progress->SaveFirstEscapedHumanData();
  // Changes the object that is still the current human; the stored one must keep "Brigid".
  human->FirstName = "Changed";
  EXPECT_EQ(progress->GetFirstEscapedHumanData().HumanFacts->FirstName, "Brigid");
  data->SetHumanFacts(std::make_shared<HumanFactSet>());
  progress->CopyFirstEscapedHumanDataToCurrentData();
  EXPECT_EQ(data->GetHumanFacts()->FirstName, "Brigid");
  // The way back copies as well: the names are equal but the objects differ, so playing on cannot
  // alter the stored human.
  EXPECT_NE(data->GetHumanFacts(), progress->GetFirstEscapedHumanData().HumanFacts);
  EXPECT_EQ(Saved().FirstEscapedHumansData->HumanFacts->FirstName, "Brigid");
}

// Each story level lowers the stored difficulty if it is easier than those before it, and a tagged
// level starts the measurement over.
TEST_F(MetagameProgressManagerTest, TheLowestStoryDifficultyOfAStretch) {
  Start();
  flow->SetCurrentGameMode(GameMode::Story);
  SpawnStoryLevel("L1", {}, DifficultyLevel::Insane);
  SpawnStoryLevel("L2", {}, DifficultyLevel::Hard);
  SpawnStoryLevel("L3", {}, DifficultyLevel::Insane);
  // The lowest of Insane, Hard and Insane. The last level, back on Insane, does not raise it
  // again.
  EXPECT_EQ(progress->GetMinDifficultyLevelForChapter(), DifficultyLevel::Hard);
  // A tagged level with a new id starts a new stretch; its respawn does not.
  SpawnStoryLevel("Chapter2", {LevelTags::ResetDifficultyTracking}, DifficultyLevel::Insane);
  // Had the old stretch gone on, Hard would still be the lowest; Insane shows that the measurement
  // began anew.
  EXPECT_EQ(progress->GetMinDifficultyLevelForChapter(), DifficultyLevel::Insane);
  SpawnStoryLevel("Chapter2", {LevelTags::ResetDifficultyTracking}, DifficultyLevel::Normal);
  SpawnStoryLevel("Chapter2", {LevelTags::ResetDifficultyTracking}, DifficultyLevel::Insane);
  // The id equals the last measured one, so the tag is ignored on a respawn. Normal lowers the
  // value and the following Insane leaves it there, so dying and returning on a harder setting
  // does not wipe out the easier attempt.
  EXPECT_EQ(progress->GetMinDifficultyLevelForChapter(), DifficultyLevel::Normal);
  EXPECT_EQ(Saved().DifficultyLastMeasuredForLevelID, "Chapter2");

  // The achievement asks for exactly that difficulty, progress and level.
  progress->SetProgress(MetagameProgress::P4_HarvestStarted);
  // All three arguments must fit the current state. The two calls after it change one each, first
  // the difficulty and then the progress, and both are refused.
  EXPECT_TRUE(progress->ShouldGiveAchievementForNewlyReachedProgress(DifficultyLevel::Normal,
                                                                     MetagameProgress::P4_HarvestStarted, "Chapter2"));
  EXPECT_FALSE(progress->ShouldGiveAchievementForNewlyReachedProgress(DifficultyLevel::Hard,
                                                                      MetagameProgress::P4_HarvestStarted, "Chapter2"));
  EXPECT_FALSE(progress->ShouldGiveAchievementForNewlyReachedProgress(
      DifficultyLevel::Normal, MetagameProgress::P3_ReachedAlphaCentauri, "Chapter2"));

  // Outside the story nothing is measured.
  flow->SetCurrentGameMode(GameMode::Endless);
  SpawnStoryLevel("E1", {}, DifficultyLevel::Hard);
  // The endless level leaves the measured id alone, so an endless run between two story sessions
  // does not disturb the stretch.
  EXPECT_EQ(progress->GetDifficultyLastMeasuredForLevelID(), "Chapter2");
}

TEST_F(MetagameProgressManagerTest, TheFirstWinAndEachDeathAreRemembered) {
  Start();
  // The manager listens for this event itself; no direct call is needed to remember the first win.
  events->Dispatch(GlobalEvents::LevelDefeated);
  EXPECT_TRUE(progress->HasBeatenFirstLevelOnce());
  progress->SetLastLevelAndGameModeDiedOn("Bridge-Bronze", GameMode::Endless);
  const MetagameData saved = Saved();
  EXPECT_TRUE(saved.HasBeatenFirstLevelOnce);
  EXPECT_EQ(saved.LastLevelDiedOn, "Bridge-Bronze");
  // The record stores the mode in another type, so it is cast back before comparing.
  EXPECT_EQ(static_cast<GameMode>(saved.LastGameModeDiedOn), GameMode::Endless);
}

}  // namespace

namespace {

// Robots with a body, as the physics engine hands them to a trigger volume.
struct Robot {
  FirstPersonMover* mover;
  engine::Collider* collider;
};
Robot makeRobot(const char* name, bool playerTeam, bool ignoredAsPlayer) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->AddComponent<engine::Rigidbody>();
  auto* mover = object->AddComponent<FirstPersonMover>();
  mover->IsPlayerTeam = playerTeam;
  // The collider sits on a child, so the robot is found through its body.
  engine::GameObject* part = engine::GameObject::Create("Part", object->transform());
  auto* collider = part->AddComponent<engine::BoxCollider>();
  // The marker sits on the part with the collider, not on the robot, so a trigger has to look for
  // it on the collider's own object.
  if (ignoredAsPlayer) part->AddComponent<IgnoreAsPlayerTrigger>();
  return {mover, collider};
}

// The volume raises progress to its target and never lowers it, so walking back through an earlier
// area does no harm.
TEST_F(MetagameProgressManagerTest, AProgressVolumeMovesTheStoryOnOnlyForThePlayersTeamAndNeverBack) {
  engine::GameObject::Create("Cache")->AddComponent<CacheManager>();
  Start();
  step();
  auto* volume = engine::GameObject::Create("Volume")->AddComponent<MetagameLevelTrigger>();
  volume->TargetProgress = MetagameProgress::P6_EnteredFleetBeacon;
  step();
  // Two robots that must not count: one from the other team, and one of the player's team whose
  // collider is marked to be ignored.
  const Robot enemy = makeRobot("Enemy", false, false);
  const Robot marked = makeRobot("Marked", true, true);
  const Robot player = makeRobot("Player", true, false);
  // The callback is called directly, so no physics step or real overlap is needed.
  engine::LifecycleAccess::OnTriggerEnter(*volume, *enemy.collider);
  engine::LifecycleAccess::OnTriggerEnter(*volume, *marked.collider);
  EXPECT_EQ(progress->GetProgress(), MetagameProgress::P0_None);
  engine::LifecycleAccess::OnTriggerEnter(*volume, *player.collider);
  EXPECT_EQ(progress->GetProgress(), MetagameProgress::P6_EnteredFleetBeacon);
  EXPECT_EQ(Saved().CurrentProgress, MetagameProgress::P6_EnteredFleetBeacon);

  // P9 lies beyond the volume's P6, so entering again must change nothing and send no event.
  progress->SetProgress(MetagameProgress::P9_ArrivedInSolarSystem);
  heard.clear();
  engine::LifecycleAccess::OnTriggerEnter(*volume, *player.collider);
  EXPECT_EQ(progress->GetProgress(), MetagameProgress::P9_ArrivedInSolarSystem);
  EXPECT_TRUE(heard.empty());
}

// Colliders that do not count must leave the shaft ready; only a real player robot uses it up.
TEST_F(MetagameProgressManagerTest, TheHideoutShaftHandsTheFirstDroppedPlayerOverOnce) {
  engine::GameObject::Create("Cache")->AddComponent<CacheManager>();
  auto* hideout = engine::GameObject::Create("Hideout")->AddComponent<HideoutBuilding>();
  auto* shaft = engine::GameObject::Create("Shaft")->AddComponent<HideoutPlayerTrigger>();
  shaft->Hideout = hideout;
  step();
  // A loose collider without a body is no robot.
  auto* loose = engine::GameObject::Create("Loose")->AddComponent<engine::BoxCollider>();
  engine::LifecycleAccess::OnTriggerEnter(*shaft, *loose);
  const Robot marked = makeRobot("Marked", true, true);
  engine::LifecycleAccess::OnTriggerEnter(*shaft, *marked.collider);
  // Neither the loose collider nor the marked robot was handed over.
  EXPECT_EQ(hideout->GetTimesDropped(), 0);
  const Robot player = makeRobot("Player", true, false);
  engine::LifecycleAccess::OnTriggerEnter(*shaft, *player.collider);
  EXPECT_EQ(hideout->GetTimesDropped(), 1);
  // The shaft switches its own object off after the handover, which is what keeps a second entry
  // from dropping the player again.
  EXPECT_FALSE(shaft->gameObject()->activeSelf());
}

}  // namespace
