// The endless tier ladder over a table of rows and the count of levels won.
#include "flow/progression/EndlessModeManager.h"

#include <gtest/gtest.h>

#include "core/persistence/JsonCustomSettings.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "tests/TestPaths.h"

namespace {

// The ladder is tested as a pure function of two inputs: a table of tiers with their round counts,
// and the number of levels won. Most tests put a small table straight into the manager, so no
// content file is involved; the last one loads the shipped table and checks its shape. Walking
// down the rows and using up their rounds gives the tier of the next level, and a row with -1
// rounds never runs out.
class EndlessModeManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override { tiers = engine::GameObject::Create("Tiers")->AddComponent<EndlessModeManager>(); }
  void Rows(std::vector<EndlessTierDescription> rows) { tiers->TierDescriptions = std::move(rows); }
  EndlessModeManager* tiers = nullptr;
};

// With 5 rounds each for Bronze and Silver, wins 0 to 4 mean Bronze, 5 to 9 Silver, and 10 or more
// Gold. The cases sit on both sides of each step.
TEST_F(EndlessModeManagerTest, LevelsWonClimbTheLadder) {
  Rows({{DifficultyTier::Bronze, "B", {}, 5, ""},
        {DifficultyTier::Silver, "S", {}, 5, ""},
        {DifficultyTier::Gold, "G", {}, -1, ""}});
  struct Case {
    // Levels already beaten, not the number of the level being played: with 5 won, the sixth level
    // is next and it is the first of Silver.
    int won;
    DifficultyTier tier;
    bool first;
  };
  const Case cases[] = {
      {0, DifficultyTier::Bronze, true}, {1, DifficultyTier::Bronze, false}, {4, DifficultyTier::Bronze, false},
      {5, DifficultyTier::Silver, true}, {6, DifficultyTier::Silver, false}, {9, DifficultyTier::Silver, false},
      {10, DifficultyTier::Gold, true},  {11, DifficultyTier::Gold, false},  {1000, DifficultyTier::Gold, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.won);
    EXPECT_EQ(tiers->GetNextLevelDifficultyTier(c.won), c.tier);
    EXPECT_EQ(tiers->GetCurrentDifficultyTier(c.won), c.tier);
    EXPECT_EQ(tiers->IsCurrentLevelFirstInDifficultyTier(c.won), c.first);
  }
  EXPECT_EQ(tiers->GetNumLevelsToBeatToStartDifficultyTier(DifficultyTier::Bronze), 0);
  EXPECT_EQ(tiers->GetNumLevelsToBeatToStartDifficultyTier(DifficultyTier::Silver), 5);
  // The rounds of all earlier rows added up: 5 + 5 = 10.
  EXPECT_EQ(tiers->GetNumLevelsToBeatToStartDifficultyTier(DifficultyTier::Gold), 10);
  // The table has no such row, and the answer 0 is the same as for the first tier, so 0 alone does
  // not tell a caller that a tier exists.
  EXPECT_EQ(tiers->GetNumLevelsToBeatToStartDifficultyTier(DifficultyTier::Insanium), 0);  // logged
  // None stands for "no tier asked for" and counts as reached at any time.
  EXPECT_TRUE(tiers->HasReached(DifficultyTier::None));
  EXPECT_FALSE(tiers->HasCompleted(tiers->GetCurrentDifficultyTier()));
}

TEST_F(EndlessModeManagerTest, AZeroRoundRowIsSkippedAndIndicesAreRangeChecked) {
  // Bronze 3, Silver 0, Gold -1: 2 won is Bronze, 3 is Gold (never Silver) and first in its tier.
  Rows({{DifficultyTier::Bronze, "B", {}, 3, ""},
        {DifficultyTier::Silver, "S", {}, 0, ""},
        {DifficultyTier::Gold, "G", {}, -1, ""}});
  EXPECT_EQ(tiers->GetNextLevelDifficultyTier(2), DifficultyTier::Bronze);
  EXPECT_EQ(tiers->GetNextLevelDifficultyTier(3), DifficultyTier::Gold);
  EXPECT_TRUE(tiers->IsCurrentLevelFirstInDifficultyTier(3));
  // The table has indices 0 to 2; one step outside on either side gives None instead of reading
  // past the rows.
  EXPECT_EQ(tiers->GetDifficultyTier(-1), DifficultyTier::None);
  EXPECT_EQ(tiers->GetDifficultyTier(3), DifficultyTier::None);
  EXPECT_EQ(tiers->GetDifficultyTier(2), DifficultyTier::Gold);
  // -1 means that the tier has no row. Silver below keeps index 1 although it has no rounds, since
  // the index is its place in the table.
  EXPECT_EQ(tiers->GetDifficultyIndex(DifficultyTier::DebugTest), -1);
  EXPECT_EQ(tiers->GetDifficultyIndex(DifficultyTier::Silver), 1);
}

// Two rounds cover wins 0 and 1. At 2 wins the table is used up, and the description is then null,
// so callers of a table without a -1 row must be ready for it.
TEST_F(EndlessModeManagerTest, ATableWithoutAnOpenRowRunsOut) {
  Rows({{DifficultyTier::Bronze, "B", {}, 2, ""}});
  EXPECT_EQ(tiers->GetNextLevelDifficultyTier(1), DifficultyTier::Bronze);
  EXPECT_EQ(tiers->GetNextLevelDifficultyTier(2), DifficultyTier::None);
  EXPECT_EQ(tiers->GetNextLevelDifficultyTierDescription(2), nullptr);
}

TEST_F(EndlessModeManagerTest, TheShippedTableClimbsFromBronzeToAnOpenInsanium) {
  RuntimeJsonSettings::ApplyCustomConverters();
  engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
  ASSERT_TRUE(tiers->LoadTierTable());
  engine::Paths::SetContentPath("");
  ASSERT_EQ(tiers->TierDescriptions.size(), 7u);
  EXPECT_EQ(tiers->TierDescriptions.front().Tier, DifficultyTier::Bronze);
  EXPECT_EQ(tiers->TierDescriptions.back().Tier, DifficultyTier::Insanium);
  // The open last row is what keeps the shipped ladder from running out.
  EXPECT_EQ(tiers->TierDescriptions.back().NumRounds, -1);
  // Stops before the last row, whose -1 would fail the check for positive rounds.
  for (std::size_t i = 0; i + 1 < tiers->TierDescriptions.size(); ++i) {
    // The enum values must run 1, 2, 3 in row order, so row 0 is the tier with value 1 and no tier
    // is left out or swapped.
    EXPECT_EQ(static_cast<int>(tiers->TierDescriptions[i].Tier), static_cast<int>(i) + 1);
    EXPECT_GT(tiers->TierDescriptions[i].NumRounds, 0);
  }
}

}  // namespace
