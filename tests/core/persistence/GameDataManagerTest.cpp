/*
 * Runs the game data manager against a real repository, in file mode and in container mode, and
 * checks what ends up stored and when. Setters change the record of the current game mode in
 * memory, and the next frame step writes changed records out, so the file tests step before they
 * read a mode record back. High score lists don't wait for that step. Start has to come first,
 * since it makes the repository, the flow that holds the mode, and the manager; Enter then picks
 * the record that later calls work on.
 */
#include "core/persistence/GameDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "core/persistence/SaveFiles.h"
#include "engine/LogCapture.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/ChallengeManager.h"
#include "tests/core/persistence/PersistenceFixture.h"
#include "tests/flow/progression/ChallengeRows.h"
#include "ui/settings/SettingsManager.h"
#include "voxels/bodyparts/ArmorManager.h"

namespace {

class GameDataManagerTest : public PersistenceFixture {
 protected:
  // The repository is made before the manager, whose Initialize already reads and creates records.
  // With containerMode set the records live in the repository's saveDataContainer, otherwise in
  // files.
  void Start(bool containerMode) {
    repo = MakeRepository(containerMode);
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    manager = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    manager->Initialize();
  }
  void Enter(GameMode mode) { flow->StartConnectingToMultiplayerGame(mode); }

  DataRepository* repo = nullptr;
  GameFlowManager* flow = nullptr;
  GameDataManager* manager = nullptr;
};

TEST_F(GameDataManagerTest, CleanInstallStoresNewRecordsOnTheFirstFrame) {
  Start(false);
  EXPECT_TRUE(engine::Files::Exists(PathOf("EndlessHighScores")));  // at once
  // The mode records are only marked for saving at this point; their files appear with the first
  // frame.
  EXPECT_FALSE(engine::Files::Exists(PathOf("StoryModeData")));
  step();
  EXPECT_TRUE(engine::Files::Exists(PathOf("StoryModeData")));
  EXPECT_TRUE(engine::Files::Exists(PathOf("EndlessModeData")));
}

TEST_F(GameDataManagerTest, ChangesAreBatchedPerFrameAndOnlyModeRecordsAreSaved) {
  Start(false);
  step();
  Enter(GameMode::Story);
  // Both changes fall into one frame, so the file is written with the final 4 + 1 = 5.
  manager->SetNumClones(4);
  manager->IncreaseNumClones(1);
  step();
  GameData story;
  ASSERT_TRUE(repo->TryLoad("StoryModeData", story));
  EXPECT_EQ(story.NumClones, 5);

  Enter(GameMode::LevelEditor);  // the title-screen record: never saved
  manager->SetNumClones(9);
  step();
  ASSERT_TRUE(repo->TryLoad("StoryModeData", story));
  EXPECT_EQ(story.NumClones, 5);
  // The change is held in memory and can be read back, though no file receives it.
  EXPECT_EQ(manager->GetNumClones(), 9);
}

// A frame's save whose file could not be put in place keeps the record to
// save: the next frame writes it.
TEST_F(GameDataManagerTest, ARecordWhoseFileCouldNotBePutInPlaceIsSavedOnTheNextFrame) {
  Start(false);
  step();
  Enter(GameMode::Story);
  manager->SetNumClones(6);
  // Throwing just before the rename leaves the older file in place, so the load below still
  // succeeds but gives the previous number of clones. The failure point has to be cleared before
  // the next step, or the second attempt would fail as well.
  SaveFiles::SetFailurePoint([](SaveFiles::Step step) {
    if (step == SaveFiles::Step::BeforeRename) throw std::runtime_error("the disk is gone");
  });
  step();
  SaveFiles::SetFailurePoint(nullptr);
  GameData story;
  ASSERT_TRUE(repo->TryLoad("StoryModeData", story));
  EXPECT_NE(story.NumClones, 6);
  step();
  ASSERT_TRUE(repo->TryLoad("StoryModeData", story));
  EXPECT_EQ(story.NumClones, 6);
}

TEST_F(GameDataManagerTest, UnreadableStoryIsNotOverwrittenBeforeTheResetAnswer) {
  // The backup is broken too; with a readable one the record could be recovered and would not be
  // reported as corrupt without recovery.
  const std::string broken = Fixture("truncated.json");
  Write(PathOf("StoryModeData"), broken);
  Write(PathOf("StoryModeData") + ".bak", broken);
  engine::LogCapture log(true);
  Start(false);
  EXPECT_EQ(repo->GetLoadedDataCorruptWithNoRecovery(), std::vector<std::string>{"StoryModeData"});
  // Several frames pass on purpose: the new record held in memory must not reach the file while
  // the question is open, as the player's only copy would be lost.
  step(3);
  EXPECT_EQ(Read(PathOf("StoryModeData")), broken);
  // After the answer the next frame may write a readable story, while the broken text stays
  // available in the backup.
  repo->OnSaveDataResetAnswered(false);
  step();
  GameData story;
  EXPECT_TRUE(repo->TryLoad("StoryModeData", story));
  EXPECT_EQ(Read(PathOf("StoryModeData") + ".bak"), broken);
}

TEST_F(GameDataManagerTest, LostRunAddsASortedHighScoreRow) {
  Start(true);
  Enter(GameMode::Endless);
  // The level reached is the number of wins plus one: four wins give 5, and after ClearLevelsWon a
  // run without wins gives 1.
  for (int level = 0; level < 4; ++level) {
    manager->SetCurrentLevelID("Level" + std::to_string(level));
    manager->MarkCurrentLevelAsWon("Template");
  }
  const HighScoreData first = manager->SaveCurrentEndlessOrTwitchDataAsHighScore();
  EXPECT_EQ(first.LevelReached, 5);
  manager->ClearLevelsWon();
  manager->SaveCurrentEndlessOrTwitchDataAsHighScore();
  std::vector<HighScoreData> stored;
  ASSERT_TRUE(repo->saveDataContainer->TryGetHighScoreData("EndlessHighScores", stored));
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].LevelReached, 5);
  EXPECT_EQ(stored[1].LevelReached, 1);

  Enter(GameMode::Story);
  engine::LogCapture log(true);
  // Story mode has no high score list, so callers get null and an error is logged.
  EXPECT_EQ(manager->GetHighScores(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Unsupported game mode!"));
}

// In file mode the list is written by the save worker: whoever reads the
// record next, in this scene or the next one, sees the newest text, and a
// reset right after the save leaves nothing of it behind.
TEST_F(GameDataManagerTest, ARunEndSaveInFileModeIsSeenByTheNextReadAndGoneAfterAReset) {
  Start(false);
  Enter(GameMode::Endless);
  // This is the manager's own list, not a copy, so the rows added here are part of what it saves
  // later.
  std::vector<HighScoreData>& list = *manager->GetHighScores();
  for (int i = 0; i < 2000; ++i) {
    HighScoreData row;
    // The levels run from 40 down to 1 and repeat, which gives fifty rows for each level.
    row.LevelReached = 40 - i % 40;
    list.push_back(row);
  }
  // The list has to be in order before the run is saved, because the position of the new row is
  // checked against its neighbours.
  std::sort(list.begin(), list.end(), HighScoreData::CompareByHighScoreDesc);
  // Nineteen wins make the run reach level 20, a level fifty rows already have. The level can't
  // identify the new row, so it is looked up by its HumanFacts.
  for (int level = 0; level < 19; ++level) {
    manager->SetCurrentLevelID("Level" + std::to_string(level));
    manager->MarkCurrentLevelAsWon("Template");
  }
  manager->SaveHighScoreDataWithoutModifyingIt();
  const HighScoreData ours = manager->SaveCurrentEndlessOrTwitchDataAsHighScore();
  // Among the rows reaching level 20, after the older ones.
  const auto at = std::find_if(list.begin(), list.end(),
                               [&](const HighScoreData& row) { return row.HumanFacts == ours.HumanFacts; });
  ASSERT_NE(at, list.end());
  EXPECT_EQ(at->LevelReached, 20);
  EXPECT_EQ((at + 1)->LevelReached, 19);
  EXPECT_EQ((at - 1)->LevelReached, 20);

  std::vector<HighScoreData> read;
  ASSERT_TRUE(repo->LoadRecord(GameDataManager::EndlessHighScoresKey, read));
  // The 2000 prepared rows and the one from this run. The read follows the save without a frame
  // between, so it must not get the older text.
  ASSERT_EQ(read.size(), 2001u);
  EXPECT_EQ(read[static_cast<std::size_t>(at - list.begin())].LevelReached, 20);

  // The next scene's manager reads it back whole.
  engine::Destroy(manager->gameObject());
  // The step lets the destruction finish before the next manager starts. The list reference came
  // from the old manager, so nothing below uses it.
  step();
  manager = engine::GameObject::Create("GameData2")->AddComponent<GameDataManager>();
  manager->Initialize();
  EXPECT_EQ(manager->GetHighScores()->size(), 2001u);

  // A write may still be waiting in the save worker when the reset comes; it must not bring the
  // file back afterwards.
  manager->SaveCurrentEndlessOrTwitchDataAsHighScore();
  repo->ResetAllSaveData();
  EXPECT_FALSE(engine::Files::Exists(PathOf(GameDataManager::EndlessHighScoresKey)));
}

TEST_F(GameDataManagerTest, RunQuestions) {
  Start(true);
  Enter(GameMode::Story);
  manager->SetCurrentLevelID("A");
  manager->MarkCurrentLevelAsWon("T");
  // Winning the same level again counts again, for the total as well as for the level and its
  // template.
  manager->MarkCurrentLevelAsWon("T");
  EXPECT_EQ(manager->GetNumberOfLevelsWon(), 2);
  EXPECT_EQ(manager->GetNumTimesPlayedLevel("A"), 2);
  EXPECT_EQ(manager->GetNumTimesPlayedLevelTemplate("T"), 2);
  EXPECT_TRUE(manager->HasPlayedLevel("A"));
  EXPECT_FALSE(manager->HasPlayedLevel("a"));

  manager->SetEnemyTypeOfTransferTarget(static_cast<EnemyType>(4));
  manager->SaveStoryCheckpointCharacter("Gate");
  manager->SetEnemyTypeOfTransferTarget(static_cast<EnemyType>(7));
  manager->SaveStoryCheckpointCharacter("Gate");  // same name: the first type stays
  EXPECT_EQ(manager->GetStoryCheckpointEnemyType("Gate", EnemyType::None), static_cast<EnemyType>(4));
  manager->ClearStoryCheckpointCharacter();
  // An empty name is not recorded as a checkpoint, so the question below gets the fallback type
  // passed with it.
  manager->SaveStoryCheckpointCharacter("");
  EXPECT_EQ(manager->GetStoryCheckpointEnemyType("", static_cast<EnemyType>(2)), static_cast<EnemyType>(2));

  // A part listed twice is kept once, which leaves Head and Torso.
  manager->UpdatePlayerArmorData({MechBodyPartType::Head, MechBodyPartType::Head, MechBodyPartType::Torso});
  EXPECT_EQ(manager->GetPlayerArmorList(),
            (std::vector<MechBodyPartType>{MechBodyPartType::Head, MechBodyPartType::Torso}));
  auto* armor = engine::GameObject::Create("Armor")->AddComponent<ArmorManager>();
  // The torso is already armored, so of these two templates only the left arm adds a part: 2 + 1 =
  // 3. The upgrade level has to be set before the armor is added.
  for (const MechBodyPartType type : {MechBodyPartType::Torso, MechBodyPartType::LeftArm}) {
    auto* armorTemplate = engine::GameObject::Create("Torso_Plate")->AddComponent<ArmorPiece>();
    armorTemplate->ShieldingBodyPart = type;
    armor->ArmorTemplates.emplace_back(armorTemplate);
  }
  manager->SetUpgradeLevel(UpgradeType::Armor, 1);
  manager->AddArmorToPlayerIfHasUpgrade();
  EXPECT_EQ(manager->GetPlayerArmorList().size(), 3u);
}

TEST_F(GameDataManagerTest, EventsFollowTheirSetters) {
  Start(true);
  int skillEvents = 0;
  int transferEvents = 0;
  struct Counter {
    int* count;
    void Bump() { ++*count; }
  };
  Counter skills{&skillEvents};
  Counter transfers{&transferEvents};
  events->AddEventListener(GlobalEvents::AvailableSkillPointsChanged,
                           engine::Delegate<void()>::Bind(&skills, &Counter::Bump));
  events->AddEventListener(GlobalEvents::ConsciousnessTransfersLeftChanged,
                           engine::Delegate<void()>::Bind(&transfers, &Counter::Bump));
  manager->SetAvailableSkillPoints(3);
  manager->SetNumConsciousnessTransfersLeft(2);
  // Increasing goes through the same event as setting, so the two calls raise it twice and leave 2
  // + 1 = 3 transfers.
  manager->IncreaseConsciousnessTransfers(1);
  EXPECT_EQ(skillEvents, 1);
  EXPECT_EQ(transferEvents, 2);
  EXPECT_EQ(manager->GetNumConsciousnessTransfersLeft(), 3);
}

TEST_F(GameDataManagerTest, SwordMigrationRunsOnce) {
  // The file is written before the settings manager starts, so that it loads a record whose
  // migration is still to be done.
  Write(PathOf("SettingsData"), "{\"HasMigratedUpTo\":15,\"HasMigratedFrom05\":false}");
  Start(false);
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
  settings->Initialize();
  ASSERT_FALSE(settings->HasMigratedFrom05());
  manager->RepairAnyMissingFields();
  EXPECT_TRUE(settings->HasMigratedFrom05());
  Enter(GameMode::Story);
  EXPECT_EQ(manager->GetPlayerUpgradeDictionary().at(UpgradeType::SwordUnlock), 1);
  // Taking the sword away shows that the stored flag stops a second migration: the repair doesn't
  // grant it again.
  manager->GetPlayerUpgradeDictionary().erase(UpgradeType::SwordUnlock);
  manager->RepairAnyMissingFields();
  EXPECT_EQ(manager->GetPlayerUpgradeDictionary().count(UpgradeType::SwordUnlock), 0u);
  SettingsData saved;
  EXPECT_TRUE(repo->TryLoad("SettingsData", saved));
  EXPECT_TRUE(saved.HasMigratedFrom05);
}

TEST_F(GameDataManagerTest, ChallengeRecordsUseSafeIds) {
  Start(false);
  auto* challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
  const ChallengeDefinition gauntlet = challengetest::Row("Gauntlet", [](ChallengeDefinition& c) {
    c.UseEndlessLevels = true;
    c.AdditionalStartUpgrades = {{UpgradeType::Clone, 2}};
    c.GameplayModifiers = {GameplayModifierType::TransferConsciousnessToKiller};
    c.NumMindTransfers = 3;
  });
  challenges->Challenges = {gauntlet};
  challenges->SetCurrentChallenge(gauntlet);
  manager->EnsureChallengeDataHasFiles("Gauntlet");
  EXPECT_TRUE(engine::Files::Exists(PathOf("ChallengeDataGauntlet")));
  EXPECT_TRUE(engine::Files::Exists(PathOf("ChallengeHighScoresGauntlet")));
  engine::LogCapture log(true);
  manager->EnsureChallengeDataHasFiles("../Gauntlet");
  // Appended to the ChallengeData prefix, this id would need a folder named ChallengeDataa, so the
  // missing folder shows that the id was refused.
  manager->EnsureChallengeDataHasFiles("a/b");
  EXPECT_FALSE(std::filesystem::exists(folder + "/ChallengeData.json"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/mobile/ChallengeDataa"));

  Enter(GameMode::Challenge);
  manager->IntializeChallengeData("Gauntlet");
  // The 3 comes from the challenge's NumMindTransfers, so the current challenge must be set before
  // its data is initialized.
  EXPECT_EQ(manager->GetNumConsciousnessTransfersLeft(), 3);
  EXPECT_NE(manager->GetHighScores(), nullptr);
}

TEST_F(GameDataManagerTest, ARecordWhoseWriteFailedStaysDirtyAndIsWrittenLater) {
  Start(false);
  std::filesystem::create_directories(PathOf("StoryModeData"));  // a folder where the file belongs
  engine::LogCapture log(true);
  step(3);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);  // reported once, not every frame
  // This call removes a folder only when it is empty, so it would throw if the failed saves had
  // left anything inside. The next frame then writes the record without another change to it.
  std::filesystem::remove(PathOf("StoryModeData"));
  step();
  GameData story;
  EXPECT_TRUE(repo->TryLoad("StoryModeData", story));
}

}  // namespace
