/*
 * Checks the saved form of a game record and the order of high score rows. Records are turned into
 * text and back with the typed and the untyped JSON settings, then compared member by member.
 * Other tests start from old or hand-written text to show what loading keeps, what it drops, and
 * what RepairAnyMissingFields adds afterwards.
 */
#include "core/persistence/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/upgrades/UpgradeManager.h"
#include "core/persistence/records/HighScoreData.h"
#include "engine/LogCapture.h"
#include "tests/core/persistence/PersistenceFixture.h"

namespace {

class GameDataTest : public PersistenceFixture {};

TEST_F(GameDataTest, RoundTripsEveryKindOfMemberAndNeverWritesTheDirtyFlag) {
  GameData data;
  data.CurentLevelID = "Arena7";
  data.PlayerUpgrades[UpgradeType::Armor] = 2;
  data.PlayerArmorParts = {MechBodyPartType::Head, MechBodyPartType::Torso};
  MechBodyPartDamage damage;
  damage.BodyPartID = {"LeftArm", static_cast<int>(MechBodyPartType::LeftArm)};
  damage.IsSevered = true;
  damage.HiddenVoxels = {{1, 2, 3}};
  data.PlayerBodyPartDamages = {damage};
  // The flag is set so that the search for it in the text means something; a record just read back
  // starts out clean, with nothing to save.
  data.SetDirty(true);
  for (const JsonSettings& settings : {JsonSettings::Typed(), JsonSettings::Untyped()}) {
    const std::string text = JsonMapping::Serialize(data, settings);
    EXPECT_EQ(text.find("Dirty"), std::string::npos);
    EXPECT_NE(text.find("\"Armor\":2"), std::string::npos);
    EXPECT_NE(text.find("\"CurentLevelID\":\"Arena7\""), std::string::npos);
    const GameData back = JsonMapping::Deserialize<GameData>(text, settings);
    EXPECT_FALSE(back.IsDirty());
    EXPECT_EQ(back.PlayerArmorParts, data.PlayerArmorParts);
    ASSERT_EQ(back.PlayerBodyPartDamages.size(), 1u);
    EXPECT_EQ(back.PlayerBodyPartDamages[0].BodyPartID, damage.BodyPartID);
    EXPECT_EQ(back.PlayerBodyPartDamages[0].HiddenVoxels, damage.HiddenVoxels);
  }
}

TEST_F(GameDataTest, RepairOfAnOldRecordAddsMissingStartUpgradesOnly) {
  auto* upgrades = engine::GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
  // SwordUnlock ends at 2 rather than at the start level of 1, so the repair leaves a level alone
  // when the record has one. Armor is missing there and gets its start level.
  upgrades->PlayerStartUpgrades = {{UpgradeType::SwordUnlock, 1}, {UpgradeType::Armor, 1}};
  GameData data = JsonMapping::Deserialize<GameData>(Fixture("old_story_without_lists.json"), JsonSettings::Typed());
  data.RepairAnyMissingFields(true);
  EXPECT_EQ(data.PlayerUpgrades.at(UpgradeType::SwordUnlock), 2);
  EXPECT_EQ(data.PlayerUpgrades.at(UpgradeType::Armor), 1);
  EXPECT_TRUE(data.PlayerBodyPartDamages.empty());
  EXPECT_TRUE(data.CurrentLevelSectionsVisible.empty());
  EXPECT_EQ(data.LevelIDsBeatenThisPlaythrough, std::vector<std::string>{"Arena1"});
}

// Every upgrade is saved under its member name; a name (or number) this
// build does not know is dropped with a warning and the record still loads.
TEST_F(GameDataTest, UpgradesAreKeyedByNameAndUnknownOnesAreSkipped) {
  GameData data;
  data.PlayerUpgrades = {{UpgradeType::UnbalanceOpponentHeavySword, 1}, {UpgradeType::GoodForm, 3}};
  const std::string text = JsonMapping::Serialize(data, JsonSettings::Typed());
  EXPECT_NE(text.find("\"UnbalanceOpponentHeavySword\":1"), std::string::npos);
  EXPECT_NE(text.find("\"GoodForm\":3"), std::string::npos);

  engine::LogCapture log(true);
  // A key may also be the number of an upgrade: 13 is Clone and is kept with level 2. Wings and 77
  // match nothing and are dropped, while the skill points beside them still load.
  const GameData back = JsonMapping::Deserialize<GameData>(
      R"({"AvailableSkillPoints":4,"PlayerUpgrades":{"Wings":2,"SwordUnlock":1,"77":1,"13":2}})",
      JsonSettings::Untyped());
  EXPECT_EQ(back.PlayerUpgrades, (std::map<UpgradeType, int>{{UpgradeType::Clone, 2}, {UpgradeType::SwordUnlock, 1}}));
  EXPECT_EQ(back.AvailableSkillPoints, 4);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'Wings'"));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'77'"));
}

TEST_F(GameDataTest, NullHumanFactsStayNull) {
  GameData data = JsonMapping::Deserialize<GameData>(R"({"HumanFacts":null})", JsonSettings::Untyped());
  // The repair doesn't replace an explicit null, so code that uses the facts of a loaded record
  // must expect one, even though a new record has them.
  data.RepairAnyMissingFields(false);
  EXPECT_EQ(data.HumanFacts, nullptr);
  EXPECT_NE(GameData{}.HumanFacts, nullptr);
}

TEST(HighScoreDataTest, SortsGreatestLevelFirst) {
  std::vector<HighScoreData> rows(4);
  // The repeated 5 covers equal rows. The comparison must answer false for them in both
  // directions, as the standard sort requires a strict order.
  const int levels[] = {3, 5, 5, 1};
  for (int i = 0; i < 4; ++i) rows[static_cast<std::size_t>(i)].LevelReached = levels[i];
  std::stable_sort(rows.begin(), rows.end(), HighScoreData::CompareByHighScoreDesc);
  std::vector<int> sorted;
  for (const HighScoreData& row : rows) sorted.push_back(row.LevelReached);
  EXPECT_EQ(sorted, (std::vector<int>{5, 5, 3, 1}));
}

}  // namespace
