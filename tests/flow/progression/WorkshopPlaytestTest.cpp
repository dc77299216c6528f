// Playtests across the scene reload: a level playtest from its exported
// folder and the beaten version it records, an exported challenge turned
// into a challenge with its own levels, and the workshop's tier tags.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/VersionNumberManager.h"
#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/ExportedChallengeData.h"
#include "editor/challenges/ChallengeEditorDataManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "tests/core/persistence/PersistenceFixture.h"

namespace {

// Case is ignored, but the tag must otherwise match a tier name entirely: a trailing space is
// enough to make it None, the same answer as for an unknown or empty tag.
TEST(WorkshopTierTagsTest, TagsNameTiersWithoutRegardToCase) {
  const struct {
    const char* tag;
    DifficultyTier tier;
  } cases[] = {{"GOLD", DifficultyTier::Gold},         {"bronze", DifficultyTier::Bronze},
               {"Insanium", DifficultyTier::Insanium}, {"Gold ", DifficultyTier::None},
               {"DebugTest", DifficultyTier::None},    {"", DifficultyTier::None}};
  for (const auto& c : cases) EXPECT_EQ(WorkshopLevelManager::TryParseDifficultyFromTag(c.tag), c.tier) << c.tag;
  const std::vector<std::string> tags{"Easy", "Silver"};
  // The search compares the tier each tag parses to, not its text. A single tag that names no tier
  // therefore makes the list contain None.
  EXPECT_TRUE(WorkshopLevelManager::ContainsDifficultyTier(tags, DifficultyTier::Silver));
  EXPECT_TRUE(WorkshopLevelManager::ContainsDifficultyTier(tags, DifficultyTier::None));  // "Easy" names none
  EXPECT_FALSE(WorkshopLevelManager::ContainsDifficultyTier(tags, DifficultyTier::Gold));
}

// Covers both halves of a playtest. A request is left in static state, where it survives a scene
// reload; the start call then picks it up, reads the exported folder and sets up a level or a
// challenge. A win is written back to the edited data, not to the export. Each test plays the
// exporter by writing the folder's files itself.
class WorkshopPlaytestTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    MakeRepository(false);
    editorData = engine::GameObject::Create("LevelEditorData")->AddComponent<LevelEditorDataManager>();
    engine::GameObject::Create("Placement")->AddComponent<LevelEditorObjectPlacementManager>();
    workshop = engine::GameObject::Create("Workshop")->AddComponent<WorkshopLevelManager>();
    challengeWorkshop = engine::GameObject::Create("ChallengeWorkshop")->AddComponent<WorkshopChallengeManager>();
    challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
    exported = folder + "/ExportedLevel-1";
    std::filesystem::create_directories(exported);
  }
  void TearDown() override {
    // The playtest flag, the two pending requests and the match request are all static, so each is
    // cleared by hand or the next test would begin with a playtest under way.
    WorkshopLevelManager::SetPlaytestActive(false);
    WorkshopLevelManager::ClearPlaytestData();
    WorkshopChallengeManager::SetAfterSceneLoadPlaytestPath("", "");
    MultiplayerMatchmakingManager::_currentGameRequest.reset();
    MultiplayerMatchmakingManager::CancelQuickJoinMatch();
    PersistenceFixture::TearDown();
  }

  // A level with three difficulty configurations, each at saved version 4.
  static LevelEditorLevelData Level(LevelType type) {
    LevelEditorLevelData level;
    level.LevelType = type;
    level.GeneratedUniqueID = "gen-1";
    // The list is optional and starts out absent, so it has to be created before anything can be
    // added.
    level.DifficultyConfigurations.emplace();
    // Every index has its own tier, which lets a test tell from the tier which configuration was
    // picked: 0 is Bronze, 1 is Gold, 2 is Uranium.
    for (DifficultyTier tier : {DifficultyTier::Bronze, DifficultyTier::Gold, DifficultyTier::Uranium}) {
      LevelEditorDifficultyData configuration(tier);
      // A beaten version of 4 can then only have come from the saved version, as an unbeaten
      // configuration holds -1.
      configuration.SavedVersionNumber = 4;
      level.DifficultyConfigurations->push_back(configuration);
    }
    return level;
  }
  // LevelData.json is the name a level playtest looks for inside the exported folder.
  void Export(const LevelEditorLevelData& level) {
    engine::Files::WriteAllText(exported + "/LevelData.json", LevelEditorDataManager::LevelText(level));
  }
  void ExportChallenge(const ExportedChallengeData& data) {
    engine::Files::WriteAllText(exported + "/" + WorkshopChallengeManager::ExportedDataFileName,
                                JsonMapping::Serialize(data, JsonSettings::Typed()));
  }

  LevelEditorDataManager* editorData = nullptr;
  WorkshopLevelManager* workshop = nullptr;
  WorkshopChallengeManager* challengeWorkshop = nullptr;
  ChallengeManager* challenges = nullptr;
  std::string exported;
};

TEST_F(WorkshopPlaytestTest, ALevelPlaytestPlaysItsConfigurationAndRecordsTheBeatenVersion) {
  // There are two copies of the level: the exported one is played, while this one in the editor's
  // data receives the beaten mark.
  editorData->SaveLevelData("MyArena.json", Level(LevelType::ArenaLevel));  // the edited level
  Export(Level(LevelType::ArenaLevel));
  // Only records the request, with configuration index 1. Nothing is active until the start call,
  // as the checks below show.
  WorkshopLevelManager::SetAfterSceneLoadPlaytestPath(exported, 1, "MyArena.json");
  ASSERT_TRUE(WorkshopLevelManager::HasAfterSceneLoadPlaytest());
  EXPECT_FALSE(WorkshopLevelManager::IsPlaytestActive());

  ASSERT_TRUE(WorkshopLevelManager::StartAfterSceneLoadPlaytest());
  EXPECT_TRUE(WorkshopLevelManager::IsPlaytestActive());
  // Starting an arena level uses the request up, so another scene load would not start the
  // playtest again.
  EXPECT_FALSE(WorkshopLevelManager::HasAfterSceneLoadPlaytest());
  const auto& levels = WorkshopLevelManager::GetLevelsForPlaytest();
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]->LevelID, "workshop-playtest");
  // The level is played straight from the exported folder, so later edits to MyArena.json do not
  // change a running playtest.
  EXPECT_EQ(levels[0]->LevelJSONPath, exported + "/LevelData.json");
  EXPECT_EQ(levels[0]->DifficultyTier, DifficultyTier::Gold);
  EXPECT_EQ(levels[0]->GeneratedUniqueID, "gen-1");

  // Winning marks configuration 1 of the edited level, and only it.
  WorkshopLevelManager::MarkPlaytestComplete();
  // Loaded afresh from the editor's data, so the check covers what was saved and not just what is
  // in memory.
  const LevelEditorLevelData saved = editorData->LoadLevelData("MyArena.json");
  ASSERT_TRUE(saved.DifficultyConfigurations.has_value());
  // The saved version 4 is copied to the beaten version. The neighbours keep -1, so beating one
  // difficulty does not vouch for the others.
  EXPECT_EQ((*saved.DifficultyConfigurations)[1].BeatenVersionNumber, 4);
  EXPECT_EQ((*saved.DifficultyConfigurations)[0].BeatenVersionNumber, -1);
  EXPECT_EQ((*saved.DifficultyConfigurations)[2].BeatenVersionNumber, -1);
}

TEST_F(WorkshopPlaytestTest, PlaytestsThatCannotStartOrWaitForTheirMatch) {
  engine::LogCapture log(true);
  // An index the level has no configuration for plays configuration 0.
  Export(Level(LevelType::ArenaLevel));
  // Index 7 is past the three configurations; the playtest falls back to the first, Bronze, and
  // still starts.
  WorkshopLevelManager::SetAfterSceneLoadPlaytestPath(exported, 7, "MyArena.json");
  ASSERT_TRUE(WorkshopLevelManager::StartAfterSceneLoadPlaytest());
  EXPECT_EQ(WorkshopLevelManager::GetLevelsForPlaytest()[0]->DifficultyTier, DifficultyTier::Bronze);
  // The start above left the playtest active. Without this, the check that a broken file activates
  // nothing would fail.
  WorkshopLevelManager::SetPlaytestActive(false);

  // An unreadable level file starts nothing and forgets the request.
  engine::Files::WriteAllText(exported + "/LevelData.json", "{ broken");
  WorkshopLevelManager::SetAfterSceneLoadPlaytestPath(exported, 0, "MyArena.json");
  EXPECT_FALSE(WorkshopLevelManager::StartAfterSceneLoadPlaytest());
  EXPECT_FALSE(WorkshopLevelManager::IsPlaytestActive());
  // The request is dropped even though the start failed, so a broken export is not tried again on
  // every scene load.
  EXPECT_FALSE(WorkshopLevelManager::HasAfterSceneLoadPlaytest());

  // A last-bot-standing level asks for an invite match and keeps its folder for it.
  Export(Level(LevelType::LastBotStanding));
  WorkshopLevelManager::SetAfterSceneLoadPlaytestPath(exported, 0, "MyArena.json");
  ASSERT_TRUE(WorkshopLevelManager::StartAfterSceneLoadPlaytest());
  // Unlike an arena level, this one keeps its request after a successful start, because the level
  // text is still to be read from that folder for the match.
  EXPECT_TRUE(WorkshopLevelManager::HasAfterSceneLoadPlaytest());
  ASSERT_TRUE(MultiplayerMatchmakingManager::_currentGameRequest.has_value());
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->GameType,
            GameRequestType::BattleRoyaleInviteCodeCreate);
  // The generated ID appears in the exported text, so finding it shows that the right file was
  // read.
  EXPECT_NE(WorkshopLevelManager::LoadLevelJSONForLevelPlaytest().find("gen-1"), std::string::npos);
}

TEST_F(WorkshopPlaytestTest, AnExportedChallengeBecomesAChallengeWithItsOwnLevels) {
  ExportedChallengeData data;
  // Three levels against two IDs: pairing them by position would leave the third without one, so
  // the whole list is ignored.
  data.NumLevels = 3;
  data.UniqueLevelIDs = std::vector<std::string>{"a", "b"};  // not one per level: none are used
  // The clone upgrade and the mind transfers both say 2, and the challenge starts with 2 clones,
  // not with their sum of 4.
  data.AdditionalStartUpgrades = {{UpgradeType::Clone, 2}};
  data.NumMindTransfers = 2;
  ExportChallenge(data);
  WorkshopChallengeManager::SetAfterSceneLoadPlaytestPath(exported, "3f2a-guid");
  ASSERT_TRUE(WorkshopChallengeManager::HasAfterSceneLoadPlaytest());
  ASSERT_TRUE(challengeWorkshop->StartAfterSceneLoadPlaytest());
  EXPECT_FALSE(WorkshopChallengeManager::HasAfterSceneLoadPlaytest());
  EXPECT_TRUE(WorkshopLevelManager::IsPlaytestActive());
  // A challenge playtest sets the general playtest flag as well as its own, so code that asks only
  // for the general one sees it too.
  EXPECT_TRUE(WorkshopChallengeManager::IsWorkshopChallengePlaytest());
  const ChallengeDefinition* current = challenges->GetCurrentChallenge();
  ASSERT_NE(current, nullptr);
  EXPECT_FALSE(current->UseEndlessLevels);
  // The number of exported levels is also the number to win: the challenge ends when its own three
  // levels are beaten.
  EXPECT_EQ(current->VictoryOnWinningNumLevels, 3);
  // The export names no modifiers, and that becomes an empty list, not an error.
  EXPECT_TRUE(current->GameplayModifiers.empty());
  EXPECT_EQ(challenges->GetChallengeStartClones(), 2);
  const auto& levels = challengeWorkshop->GetWorkshopChallengeLevels();
  ASSERT_TRUE(levels.has_value());
  ASSERT_EQ(levels->size(), 3u);
  // Levels are numbered from zero, so the third has the suffix level2 in its ID and is read from
  // level2.json.
  EXPECT_EQ((*levels)[2]->LevelID, "workshop-ChallengeEditorPlaytest-level2");
  EXPECT_EQ((*levels)[2]->LevelJSONPath, exported + "/level2.json");
  for (const auto& level : *levels) EXPECT_EQ(level->GeneratedUniqueID, "");

  // With one id per level, each level takes its own.
  data.UniqueLevelIDs = std::vector<std::string>{"a", "b", "c"};
  // Builds the level list directly, without starting a challenge, so the running one is left
  // alone.
  const auto withIDs = WorkshopChallengeManager::BuildChallengeLevels(data, exported, "X");
  EXPECT_EQ(withIDs[1]->GeneratedUniqueID, "b");
}

TEST_F(WorkshopPlaytestTest, AnExportedChallengeIsRefusedWhenNewerOrUnknown) {
  engine::LogCapture log(true);
  auto* versions = engine::GameObject::Create("Versions")->AddComponent<VersionNumberManager>();
  // The running version has to be known for the comparison: an export from 9.0.0 is newer than
  // 1.4.0 and is refused.
  versions->SetVersionString("1.4.0");
  ExportedChallengeData newer;
  newer.NumLevels = 1;
  newer.ExportedByVersion = "9.0.0";
  ExportChallenge(newer);
  EXPECT_FALSE(challengeWorkshop->StartExportedChallenge(exported, "X", true));
  EXPECT_FALSE(challenges->HasActiveChallenge());

  ExportedChallengeData odd;
  odd.NumLevels = 1;
  // The number 99 names no known modifier. The whole challenge is refused, since playing it
  // without the modifier would be a different challenge.
  odd.GameplayModifiers = std::vector<GameplayModifierType>{static_cast<GameplayModifierType>(99)};
  ExportChallenge(odd);
  EXPECT_FALSE(challengeWorkshop->StartExportedChallenge(exported, "X", true));
  // A type tag that names another record is not read as this one.
  engine::Files::WriteAllText(exported + "/" + WorkshopChallengeManager::ExportedDataFileName,
                              R"({"$type":"SettingsData, Vornak","NumLevels":1})");
  // The text is valid JSON and has a usable level count, so it is the type tag alone that gets it
  // refused.
  EXPECT_FALSE(challengeWorkshop->StartExportedChallenge(exported, "X", true));
  EXPECT_FALSE(challenges->HasActiveChallenge());
  // Checked after all three refusals: none of them may leave the playtest flag set halfway through
  // a start.
  EXPECT_FALSE(WorkshopLevelManager::IsPlaytestActive());
}

TEST_F(WorkshopPlaytestTest, AWonChallengePlaytestMarksTheEditedChallengeBeaten) {
  ChallengeEditorData data;
  auto other = std::make_shared<LevelEditorChallengeData>();
  auto edited = std::make_shared<LevelEditorChallengeData>();
  other->UniqueChallengeID = "other";
  other->SavedVersionNumber = 2;
  // The edited challenge is placed second and has a different saved version, so marking the first
  // entry or copying the wrong number would show.
  edited->UniqueChallengeID = "3f2a-guid";
  edited->SavedVersionNumber = 5;
  data.Challenges = {other, edited};
  ASSERT_TRUE(ChallengeEditorDataManager::SaveSpecifiedData(data));
  // No folder is given, because recording the win needs only the challenge's ID.
  WorkshopChallengeManager::SetAfterSceneLoadPlaytestPath("", "3f2a-guid");
  challengeWorkshop->MarkChallengePlaytestAsCompleted();
  const auto saved = ChallengeEditorDataManager::TryLoadChallengeEditorData();
  ASSERT_TRUE(saved.has_value());
  // The saved version 5 becomes the beaten version, while the other challenge stays at -1.
  EXPECT_EQ(saved->Challenges[1]->BeatenVersionNumber, 5);
  EXPECT_EQ(saved->Challenges[0]->BeatenVersionNumber, -1);

  engine::LogCapture log(true);
  // An ID that is no longer in the editor's data, as after the challenge was deleted, ends in a
  // logged warning.
  WorkshopChallengeManager::SetAfterSceneLoadPlaytestPath("", "gone");
  challengeWorkshop->MarkChallengePlaytestAsCompleted();
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "ChallengeUUIDFindFailedAfterPlaytest"));
}

}  // namespace
