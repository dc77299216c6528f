// The level tables, the level sets and lookups of each mode, and the choice
// of the next level.
#include "flow/levels/LevelManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/persistence/GameDataManager.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "tests/TestPaths.h"
#include "tests/flow/progression/ChallengeRows.h"

namespace {

using LevelList = LevelManager::LevelList;

// Nine columns, separated by tabs. The first seven are required in each row that is not blank, the
// last two may be missing.
constexpr const char* kHeader = "id\ttier\ttemplate\tenemy\tcount\ttrigger\ttags\tfirst\tindex\n";

LevelList parse(const std::string& rows) { return LevelManager::parseLevelSpreadSheetText(kHeader + rows, "test"); }

// Returns the message of the table error, or an empty string if the rows parse. Other exceptions
// are not caught and fail the calling test.
std::string parseError(const std::string& rows) {
  try {
    parse(rows);
  } catch (const LevelTableError& error) {
    return error.what();
  }
  return "";
}

// The text ends in a line feed and holds another inside, so a reader that worked by lines or
// trimmed the end would not return it unchanged.
TEST(LevelFileTextTest, AFilesWholeTextOrNothingWithAnErrorNamingTheMissingPath) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vornak-level-text";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "Arena.json").string();
  const std::string text = "{\"Title\": \"Arena\",\n \"Children\": []}\n";
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is read. Binary mode keeps the line feeds as written.
  std::ofstream(path, std::ios::binary) << text;
  EXPECT_EQ(LevelManager::LoadLevelJSONFromPath(path), text);

  engine::LogCapture log(true);
  const std::string missing = (folder / "Nowhere.json").string();
  EXPECT_EQ(LevelManager::LoadLevelJSONFromPath(missing), "");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, missing));
  std::filesystem::remove_all(folder);
}

// A row with an id starts a level, and a row without one adds to the level above it. Five rows
// feed level A here, and the blank line between A and B creates nothing.
TEST(LevelTableTest, RowsStartAndContinueLevels) {
  const LevelList levels = parse(
      "\tGold\tlost\tSwordsman1\t1\t\t\n"  // a continuation before any level is skipped
      "A\tBronze\tArenaA\tSwordsman1\t2\tP1_EmperorArrived\tNoTwitch\n"
      "\t\t\tBowman1\t1\t\t\n"
      "\t\t\t\t\t\tGarbageEscape, LevelEditor\n"
      "\t3\t\t\t\t\t\n"  // a tier written as a number
      "\r\n"
      "B\tSilver\tArenaB\t\t\t\t\tP5_DestroyedAlphaCentauri\t2\r\n"
      "C\tSilver\t\t\t\t\t\tP0_None\n");
  ASSERT_EQ(levels.size(), 3u);
  const LevelDescription& a = *levels[0];
  EXPECT_EQ(a.LevelID, "A");
  // The level starts as Bronze. A later continuation row gives the tier as 3, which replaces it
  // with Gold.
  EXPECT_EQ(a.DifficultyTier, DifficultyTier::Gold);
  // The continuation rows leave the template cell empty, and an empty cell does not wipe the value
  // set by the first row.
  EXPECT_EQ(a.TemplateName, "ArenaA");
  // Only rows with an enemy type add an entry, so the rows that carry just tags or a tier leave
  // the count at 2. Tags, in contrast, pile up across rows in table order.
  ASSERT_EQ(a.EnemyCounts.size(), 2u);
  EXPECT_EQ(a.EnemyCounts[0].EnemyType, EnemyType::Swordsman1);
  EXPECT_EQ(a.EnemyCounts[0].Count, 2);
  EXPECT_EQ(a.EnemyCounts[1].EnemyType, EnemyType::Bowman1);
  EXPECT_EQ(a.ProgressTrigger, MetagameProgress::P1_EmperorArrived);
  EXPECT_EQ(a.LevelTags,
            (std::vector<LevelTags>{LevelTags::NoTwitch, LevelTags::GarbageEscape, LevelTags::LevelEditor}));
  // -1 stands for no index, since no row of A reaches the ninth column.
  EXPECT_EQ(a.LevelEditorDifficultyIndex, -1);
  // Carriage-return line ends read as line feeds.
  EXPECT_EQ(levels[1]->LevelID, "B");
  EXPECT_EQ(levels[1]->FirstLevelIfProgressReached, MetagameProgress::P5_DestroyedAlphaCentauri);
  EXPECT_EQ(levels[1]->LevelEditorDifficultyIndex, 2);
  EXPECT_EQ(levels[2]->LevelEditorDifficultyIndex, -1);  // eight cells
}

TEST(LevelTableTest, TheFirstLineIsAlwaysTheHeader) {
  EXPECT_TRUE(LevelManager::parseLevelSpreadSheetText("A\tBronze\tT\t\t\t\t\n", "test").empty());
}

// Each case breaks one cell and expects the message to point at it. Column numbers count from 1,
// as a spreadsheet user would.
TEST(LevelTableTest, DataErrorsNameTheResourceLineAndColumn) {
  struct Case {
    const char* rows;
    const char* message;
  };
  // The first row has six cells, one short of the minimum, so it is rejected as a whole without
  // naming a column. "bronze" fails because names are case-sensitive, and a trailing comma counts
  // as an empty tag.
  const Case cases[] = {
      {"A\tBronze\tT\t\t\t\n", "line 2: a row needs at least 7 cells"},
      {"A\tbronze\tT\t\t\t\t\n", "line 2, column 2 (difficulty tier): \"bronze\" names no difficulty tier"},
      {"A\tBronze\tT\tSwordsman1\t\t\t\n", "line 2, column 5 (enemy count): an enemy type needs a count"},
      {"A\tBronze\tT\tSwordsman1\ttwo\t\t\n", "column 5 (enemy count): \"two\" is not an integer"},
      {"A\tBronze\tT\tNobody\t1\t\t\n", "column 4 (enemy type): \"Nobody\" names no enemy type"},
      {"A\tBronze\tT\t\t\t\tNoTwitch,\n", "line 2, column 7 (tags): empty tag in \"NoTwitch,\""},
      {"A\tBronze\tT\t\t\t\tNoTwitch,,LevelEditor\n", "line 2, column 7 (tags): empty tag"},
      {"A\tBronze\tT\t\t\tP99\t\n", "column 6 (progress trigger): \"P99\" names no story progress"},
      {"A\tBronze\tT\t\t\t\t\t\tx\n", "column 9 (level-editor difficulty index): \"x\" is not an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const std::string message = parseError(c.rows);
    EXPECT_NE(message.find("Level table \"test\""), std::string::npos) << message;
    // Looks for a part of the message, so some cases leave out the line number. If nothing was
    // thrown the message is empty and this check fails.
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

// The match may sit anywhere in the id, so "xgauntletx" is found as well, and the results keep the
// table's order, which puts it last. A challenge id contained in another's level ids would
// therefore pick up those levels too.
TEST(LevelTableTest, ChallengeLevelsMatchBySubstringIgnoringCase) {
  const LevelList levels =
      parse("Gauntlet1\t\t\t\t\t\t\nGAUNTLET2\t\t\t\t\t\t\nOther\t\t\t\t\t\t\nxgauntletx\t\t\t\t\t\t\n");
  const LevelList found = LevelManager::filterChallengeLevels(levels, "gauntlet");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[2]->LevelID, "xgauntletx");
}

// Runs the parser over the real content, so a typing error in a shipped table shows up here with
// its line and column.
TEST(LevelTableTest, EveryShippedTableParses) {
  engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
  for (const std::string table : {"levels/StoryLevels", "levels/EndlessLevels", "levels/ChallengeLevels",
                                  "levels/DuelLevels", "levels/BattleRoyaleLevels"}) {
    SCOPED_TRACE(table);
    LevelList levels;
    ASSERT_NO_THROW(levels = LevelManager::parseLevelSpreadSheet(table));
    EXPECT_FALSE(levels.empty());
    std::set<std::string> ids;
    // insert reports false in "second" for an id already in the set, so each repeated id is named
    // in the failure. Lookups go by id, and a duplicate could not be told apart.
    for (const auto& level : levels) EXPECT_TRUE(ids.insert(level->LevelID).second) << level->LevelID;
  }
  // The content path is shared by the whole process, so it is put back for the tests that follow.
  engine::Paths::SetContentPath("");
}

// Gives each test its own content folder, empty at first. A test writes its tables, calls Read,
// and then sets mode and progress before asking for levels.
class LevelChoiceTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-levels-XXXXXX").string();
    // mkdtemp fills in the X characters within the string itself, so it needs writable memory, and
    // the folder name can be taken only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::filesystem::create_directories(folder + "/levels");
    engine::Paths::SetContentPath(folder);
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    data = engine::GameObject::Create("Data")->AddComponent<GameDataManager>();
    challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
    progress = engine::GameObject::Create("Progress")->AddComponent<MetagameProgressManager>();
    tiers = engine::GameObject::Create("Tiers")->AddComponent<EndlessModeManager>();
    // Bronze lasts for two won levels, and -1 leaves Silver without an end. The endless test below
    // relies on the 2.
    tiers->TierDescriptions = {{DifficultyTier::Bronze, "Bronze", {}, 2, ""},
                               {DifficultyTier::Silver, "Silver", {}, -1, ""}};
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  }
  // The engine goes down first, while the content folder still exists. Then the shared path is
  // reset and the folder removed.
  void TearDown() override {
    EngineFixture::TearDown();
    engine::Paths::SetContentPath("");
    std::filesystem::remove_all(folder);
  }
  // Replaces any earlier table of that name. The levels change only with the next Read, not when
  // the file is written.
  void Table(const std::string& name, const std::string& rows) {
    std::ofstream(folder + "/levels/" + name + ".tsv") << kHeader << rows;
  }
  void Read() { levels->Initialize(); }
  std::string Current() { return data->GetCurrentLevelID(); }
  // A win is booked on the current level, so the id has to be set first. The current level stays
  // on that id until the next pick.
  void Win(const std::string& id, const std::string& templateName) {
    data->SetCurrentLevelID(id);
    data->MarkCurrentLevelAsWon(templateName);
  }

  std::string folder;
  GameFlowManager* flow = nullptr;
  GameDataManager* data = nullptr;
  ChallengeManager* challenges = nullptr;
  MetagameProgressManager* progress = nullptr;
  EndlessModeManager* tiers = nullptr;
  LevelManager* levels = nullptr;
};

// Goes through the modes to see which set each one uses, and how a mode without a set answers:
// null in the editor, an exception in Adventure.
TEST_F(LevelChoiceTest, SetsFollowTheModeAndLookupsTheirRules) {
  Table("EndlessLevels", "E1\tBronze\tT1\t\t\t\t\nE2\tBronze\tT2\t\t\t\tNoTwitch\nCoopWaitingRoom\tNone\tW\t\t\t\t\n");
  Table("StoryLevels", "S1\t\tST\t\t\t\t\nS2\t\tST\t\t\t\t\n");
  Table("ChallengeLevels", "Gauntlet1\t\t\t\t\t\t\nOther1\t\t\t\t\t\t\n");
  // The challenge has to be registered before Read, which sorts the challenge levels by the known
  // challenges. Gauntlet1 lands under "Gauntlet", and Other1 matches none.
  challenges->Challenges.push_back(challengetest::Row("Gauntlet"));
  Read();
  EXPECT_EQ(levels->TwitchLevels().size(), 2u);  // E1 and the waiting room
  ASSERT_EQ(levels->ChallengeLevels().at("Gauntlet").size(), 1u);

  flow->SetCurrentGameMode(GameMode::Story);
  EXPECT_EQ(levels->CountOfLevelsInSet(), 2);
  EXPECT_FALSE(levels->HasLevelWithID("E1"));
  EXPECT_TRUE(levels->HasLevelWithID("CoopWaitingRoom"));  // from the endless set in every mode
  EXPECT_FALSE(levels->HasLevelWithID("s1"));              // ids are exact

  flow->SetCurrentGameMode(GameMode::LevelEditor);
  // With no set at all, HasLevelWithID must answer false rather than follow the null pointer.
  EXPECT_EQ(levels->getLevelDescriptions(), nullptr);
  EXPECT_FALSE(levels->HasLevelWithID("E1"));

  flow->SetCurrentGameMode(GameMode::Adventure);
  try {
    levels->getLevelDescriptions();
    // Reached only if nothing was thrown. It records a failure without throwing, so the handler
    // below does not hide it.
    ADD_FAILURE() << "no set in adventure mode";
  } catch (const LevelSetError& error) {
    EXPECT_STREQ(error.what(), "getLevelDescriptions does not support game mode Adventure");
  }

  flow->SetCurrentGameMode(GameMode::Challenge);
  challenges->SetCurrentChallenge(challengetest::Row("Missing"));
  // A current challenge with no levels read for it is an error, not an empty set.
  EXPECT_THROW(levels->getLevelDescriptions(), LevelSetError);
  challenges->SetCurrentChallenge(challengetest::Row("Gauntlet"));
  EXPECT_EQ(levels->CountOfLevelsInSet(), 1);
  // No level has been chosen or won yet, so even a set of one level is neither on its last level
  // nor beaten.
  EXPECT_FALSE(levels->IsOnLastLevelsInSet());
  EXPECT_FALSE(levels->HasBeatenAllLevelsInSet());
}

// The story table exists but has an empty tag, and the battle royale table has no file. Either
// problem leaves only its own list empty, and Read still returns normally.
TEST_F(LevelChoiceTest, AMissingTableIsLoggedAndTheOthersAreRead) {
  Table("EndlessLevels", "E1\tBronze\tT1\t\t\t\t\n");
  Table("StoryLevels", "S1\tBronze\tT1\t\t\t\tNoTwitch,\n");
  Read();
  EXPECT_EQ(levels->EndlessLevels().size(), 1u);
  EXPECT_TRUE(levels->StoryModeLevels().empty());
  EXPECT_TRUE(levels->BattleRoyaleLevels().empty());
}

TEST_F(LevelChoiceTest, TheTitleScreenNeverRepeatsTheLastLevelAndTwoSharingItsIdEndAtOnce) {
  Table("EndlessLevels", "A\tBronze\tT\t\t\t\t\nB\tBronze\tT\t\t\t\t\nC\tBronze\tT\t\t\t\t\n");
  Read();
  // The draw is random, so one pick would prove little. With three levels, a draw that ignored the
  // last one would almost surely repeat within 30 rounds.
  for (int i = 0; i < 30; ++i) {
    levels->PickNextLevel(LevelTags::None, LevelTags::None);
    const std::string picked = Current();
    EXPECT_NE(picked, levels->GetLastSpawnedLevelID());
    // Marks the picked level as spawned, so the next round has a fresh id to avoid.
    levels->SetLastSpawnedLevel(levels->GetLevelWithID(picked));
  }
  // Two candidates that both carry the last spawned id: the draw ends at once.
  Table("EndlessLevels", "X\tBronze\tT\t\t\t\t\nX\tBronze\tT\t\t\t\t\n");
  Read();
  levels->SetLastSpawnedLevel(levels->EndlessLevels().front());
  // A draw that kept trying until it found a different id would never finish here, so the repeat
  // has to be accepted.
  EXPECT_EQ(levels->GetRandomLevelID(LevelTags::None, LevelTags::None), "X");
  // Filters, and an empty filtered set fails.
  EXPECT_THROW(levels->GetRandomLevelID(LevelTags::NoTwitch, LevelTags::None), LevelSetError);
}

// Follows a run through its tiers. After A's win the untouched C goes first, because B shares A's
// template and scores 1 for that alone.
TEST_F(LevelChoiceTest, EndlessPicksTheLeastPlayedLevelOfTheTier) {
  Table("EndlessLevels", "A\tBronze\tT\t\t\t\t\nB\tBronze\tT\t\t\t\t\nC\tBronze\tU\t\t\t\t\nS\tSilver\tV\t\t\t\t\n");
  Read();
  flow->SetCurrentGameMode(GameMode::Endless);
  // A won once: A scores 101, B (same template) 1, C 0.
  Win("A", "T");
  levels->PickNextLevel(LevelTags::None, LevelTags::None);
  EXPECT_EQ(Current(), "C");
  Win("C", "U");  // two won: the Silver tier begins
  // With A and C won, the two Bronze levels of the tier description are used up. The pick moves on
  // to Silver although B was never played.
  levels->PickNextLevel(LevelTags::None, LevelTags::None);
  EXPECT_EQ(Current(), "S");
  // A tier with no level left logs and keeps the current level.
  data->MarkLevelAsExcluded("S");
  levels->PickNextLevel(LevelTags::None, LevelTags::None);
  EXPECT_EQ(Current(), "S");
}

// Story levels are taken in table order, and the progress decides only where a run starts.
TEST_F(LevelChoiceTest, SequentialSetsStopAtTheirEndAndTheStoryStartsByProgress) {
  Table("StoryLevels",
        "S1\t\tT\t\t\t\t\nS2\t\tT\t\t\t\t\tP2_FirstHumanEscaped\nS3\t\tT\t\t\t\t\tP5_DestroyedAlphaCentauri\n");
  Read();
  flow->SetCurrentGameMode(GameMode::Story);
  levels->ResetCurrentLevelToStart();
  EXPECT_EQ(Current(), "S1");
  // P4 lies past S2's mark, P2, but short of S3's, P5. The start is thus the furthest level whose
  // mark has been reached, S2.
  progress->SetProgress(MetagameProgress::P4_HarvestStarted);
  levels->ResetCurrentLevelToStart();
  EXPECT_EQ(Current(), "S2");
  // Moves to the next row and does not look at its mark: S3 is picked although the progress is
  // still P4.
  levels->PickNextLevel(LevelTags::None, LevelTags::None);
  EXPECT_EQ(Current(), "S3");
  // At the end of the set the current id stays.
  data->SetSectionsVisible({"kept"});
  // S3 is the last row, so this pick has nothing to move to. The visible sections must survive as
  // well, which shows that the pick leaves the level's data alone and not just its id.
  levels->PickNextLevel(LevelTags::None, LevelTags::None);
  EXPECT_EQ(Current(), "S3");
  EXPECT_EQ(data->GetSectionsVisible(), std::vector<std::string>{"kept"});
}

// The editor has no level set, so a pick must leave the current id as it is, even one like "kept"
// that is in no table.
TEST_F(LevelChoiceTest, TheEditorPicksNothing) {
  Table("EndlessLevels", "A\tBronze\tT\t\t\t\t\n");
  Read();
  flow->SetCurrentGameMode(GameMode::LevelEditor);
  data->SetCurrentLevelID("kept");
  levels->PickNextLevel(LevelTags::None, LevelTags::None);
  EXPECT_EQ(Current(), "kept");
}

}  // namespace
