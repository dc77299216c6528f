/*
 * Checks how a SaveDataContainer turns into JSON text and back. The tests fill a container through
 * its setters, pass it through JsonMapping with chosen JsonSettings, and then compare key order,
 * values or the whole text. The same settings go to the write and the read of a round trip.
 * Expected values are spelled out here, so a renamed, reordered or newly added member fails until
 * its expectation is changed too. Change times are compared with the engine clock, which has to be
 * stepped first.
 */
#include "core/persistence/SaveDataContainer.h"

#include <gtest/gtest.h>

#include <limits>

#include <vector>

#include "tests/core/persistence/PersistenceFixture.h"

namespace {

// Adds nothing to the fixture; gtest names a suite after its fixture class, so this type gives
// these tests a suite of their own.
class SaveDataContainerTest : public PersistenceFixture {};

TEST_F(SaveDataContainerTest, FreshContainerWritesEveryMemberInOrder) {
  // The expected key list is not alphabetical, so the parsed type has to keep the order of the
  // text for the comparison to mean anything.
  const OrderedJson json = JsonMapping::Parse(JsonMapping::Serialize(SaveDataContainer{}, JsonSettings::Untyped(true)));
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"TwitchData", "SettingsData", "MultiPlayerCustomGameSettings",
                                      "CoopCustomGameSettings", "MetaGameData", "SequencePlayCount", "ChallengeData",
                                      "ChallengeEditorData", "EditorConfigData", "GameDatas", "HighScoreDatas",
                                      "TwitchBets", "WatcherInfo", "GameplayAchievementsData", "AdsSaveData"}));
  // An unset settings pointer is still written, as an explicit null, which is why its key is in
  // the list above.
  EXPECT_TRUE(json["SettingsData"].is_null());
  // The level editor's settings start with their own defaults.
  EXPECT_TRUE(json["EditorConfigData"].contains("LastEditedLevelPathUnderLevelsFolder"));
  // So does the story's record: a new player at the start of the story.
  EXPECT_EQ(json["MetaGameData"].value("CurrentProgress", -1), 0);
  // Members whose fresh value is not an empty object are skipped or handled by name, and the rest
  // fall through to the last check. A new member with defaults of its own needs its own branch
  // here.
  for (const auto& item : json.items()) {
    if (item.key() == "SettingsData" || item.key() == "EditorConfigData" || item.key() == "MetaGameData") continue;
    if (item.key() == "MultiPlayerCustomGameSettings") {
      // The whole object is compared, so an extra or missing member fails as well as a wrong
      // number.
      EXPECT_EQ(item.value(), OrderedJson::parse(R"({"StartClones":0,"StartSkillPoints":0,"SkillPointsPerDeath":0})"));
      continue;
    }
    if (item.key() == "CoopCustomGameSettings") {  // tier None, friendly fire off, no points
      EXPECT_EQ(item.value(), OrderedJson::parse(R"({"StartingTier":0,"FriendlyFire":false,"StartSkillPoints":0})"));
      continue;
    }
    if (item.key() == "TwitchData") {  // the streamer's settings before their first migration
      EXPECT_TRUE(item.value().is_object()) << item.key();
      // The fallbacks (true here, -1 below) differ from the expected values, so a member that was
      // not written fails instead of passing as its default.
      EXPECT_EQ(item.value().value("HasMigratedTwitchSettings", true), false);
      EXPECT_EQ(item.value().value("CoinsEarnedPerMinute", -1), 0);
      continue;
    }
    if (item.key() == "GameplayAchievementsData") {  // no progress, nothing new
      EXPECT_EQ(item.value(), OrderedJson::parse(R"({"ProgressDictionary":{},"NewAchievements":[]})"));
      continue;
    }
    if (item.key() == "AdsSaveData") {  // the advert cooldown not set yet, no clone cooldowns
      // lowest() is the most negative float, while min() would be the smallest positive one.
      // Reading the number back as a float makes the exact comparison valid.
      EXPECT_EQ(item.value()["AdsCooldown"].get<float>(), std::numeric_limits<float>::lowest());
      EXPECT_TRUE(item.value()["CurrentCloneCooldowns"].empty());
      continue;
    }
    if (item.key() == "ChallengeEditorData") {
      EXPECT_TRUE(item.value()["Challenges"].empty());  // no challenges yet
      continue;
    }
    // empty() is also true for null and for an empty array, so is_object() has to be checked with
    // it.
    EXPECT_TRUE(item.value().is_object() && item.value().empty()) << item.key();  // fresh records, empty maps
  }
}

TEST_F(SaveDataContainerTest, EverySetterAndLoadingStampTheChangeTime) {
  // Moves the clock off zero. An untouched container reports 0, so at time zero a stamp could not
  // be told from no stamp at all.
  step(3);
  const float now = engine::Time::time();
  ASSERT_GT(now, 0.0f);
  SaveDataContainer container;
  EXPECT_EQ(container.LastUpdateTime(), 0.0f);
  // Even an empty value stamps the time. The clock is not stepped again in this test, so exact
  // equality with now holds for all three containers.
  container.SetMetaGameData({});
  EXPECT_EQ(container.LastUpdateTime(), now);

  SaveDataContainer other;
  other.SetSettingsData(std::make_shared<SettingsData>());
  EXPECT_EQ(other.LastUpdateTime(), now);

  SaveDataContainer loaded;
  // The text holds just a null member, yet loading it still counts as a change.
  JsonMapping::DeserializeInto("{\"SettingsData\":null}", loaded, JsonSettings::Untyped());
  EXPECT_EQ(loaded.LastUpdateTime(), now);
}

TEST_F(SaveDataContainerTest, UnknownMembersAreIgnoredAndMissingOnesStayFresh) {
  SaveDataContainer loaded;
  // The unknown member comes first and holds a nested object, so the reader must skip that whole
  // value to reach the play count behind it.
  JsonMapping::DeserializeInto(R"({"FutureMember":{"x":1},"SequencePlayCount":{"Intro":2}})", loaded,
                               JsonSettings::Untyped());
  EXPECT_EQ(loaded.GetSequencePlayCount().at("Intro"), 2);
  EXPECT_EQ(loaded.GetSettingsData(), nullptr);
  EXPECT_TRUE(loaded.GetGameDatas().empty());
}

// Every record kind of the container, written, read back through the reader
// and written again: the same bytes, typed and untyped, compact and indented.
TEST_F(SaveDataContainerTest, EveryRecordKindRoundTripsByteForByte) {
  SaveDataContainer container;
  GameData run;
  run.NumClones = 4;
  // The accented letter and the quotes make the text go through escaping and non-ASCII handling in
  // both directions.
  run.CurentLevelID = "Arena \u00e9 \"3\"";
  run.LevelIDsBeatenThisPlaythrough = {"A", "B"};
  run.PlayerUpgrades[UpgradeType::SwordUnlock] = 2;
  run.PlayerArmorParts = {static_cast<MechBodyPartType>(1), static_cast<MechBodyPartType>(3)};
  MechBodyPartDamage damage;
  damage.BodyPartID = {"Head", 7};
  damage.IsDamaged = true;
  damage.HiddenVoxels = {{1, 2, 3}, {-4, 5, 600}};
  run.PlayerBodyPartDamages = {damage};
  run.HumanFacts = std::make_shared<HumanFactSet>();
  run.HumanFacts->FirstName = "Ada";
  container.SetGameData("StoryModeData", run);
  HighScoreData row;
  row.LevelReached = 12;
  // Both records now point at one HumanFactSet, so facts shared between two records are covered
  // too.
  row.HumanFacts = run.HumanFacts;
  // A filled row is followed by a default one, so set and unset members are both written within
  // one list.
  container.SetHighScoreData("EndlessHighScores", {row, HighScoreData{}});
  auto settings = std::make_shared<SettingsData>();
  settings->HasMigratedFrom05 = true;
  container.SetSettingsData(settings);
  container.SetSequencePlayCount({{"Intro", 2}, {"Outro", -1}});
  container.SetChallengeData({{"Gauntlet", ChallengeData{}}});
  // Three levels deep: a map of maps of lists, with two bets in the innermost list so that their
  // order counts as well.
  container.SetTwitchBets({{"KillerBets", {{"swordsman1", {TwitchBet{"Ann", 30}, TwitchBet{"bob", 10}}}}}});
  container.SetWatcherInfo({{"viewer", TwitchWatcherInfo{}}});
  // Inside this loop the name settings means the JSON settings, not the SettingsData pointer
  // above.
  for (const JsonSettings& settings :
       {JsonSettings::Untyped(), JsonSettings::Untyped(true), JsonSettings::Typed(), JsonSettings::Typed(true)}) {
    const std::string text = JsonMapping::Serialize(container, settings);
    const SaveDataContainer back = JsonMapping::Deserialize<SaveDataContainer>(text, settings);
    // Comparing texts needs no equality operator on the records, and it also catches members that
    // change their order.
    EXPECT_EQ(JsonMapping::Serialize(back, settings), text);
  }
  LevelDataContainer levels;
  LevelEditorLevelData level;
  level.Title = "Mine";
  levels.SetLevelEditorLevelData("Levels/Mine", level);
  const std::string levelText = JsonMapping::Serialize(levels, JsonSettings::Typed(true));
  EXPECT_EQ(JsonMapping::Serialize(JsonMapping::Deserialize<LevelDataContainer>(levelText, JsonSettings::Typed(true)),
                                   JsonSettings::Typed(true)),
            levelText);
}

// The duel settings a server keeps are copied from the customise request;
// its "StartingSkillPoints" lands in StartSkillPoints.
TEST_F(SaveDataContainerTest, DuelSettingsCopyTheCustomiseRequestAndSurviveTheSave) {
  // A local type unrelated to any real request: the constructor accepts whatever offers these
  // three accessors. The three values differ, so members copied crosswise would show.
  struct Request {
    int StartClones() const { return 3; }
    int StartingSkillPoints() const { return 5; }
    int SkillPointsPerDeath() const { return 2; }
  };
  const Multiplayer1v1CustomGameSettings duel{Request{}};
  EXPECT_EQ(duel.StartClones, 3);
  EXPECT_EQ(duel.StartSkillPoints, 5);
  EXPECT_EQ(duel.SkillPointsPerDeath, 2);
  SaveDataContainer container;
  container.SetMultiPlayerCustomGameSettings(duel);
  const SaveDataContainer back = JsonMapping::Deserialize<SaveDataContainer>(
      JsonMapping::Serialize(container, JsonSettings::Typed(true)), JsonSettings::Typed(true));
  EXPECT_EQ(back.GetMultiPlayerCustomGameSettings().StartSkillPoints, 5);
  EXPECT_EQ(back.GetMultiPlayerCustomGameSettings().SkillPointsPerDeath, 2);
}

TEST_F(SaveDataContainerTest, KeyedLookUps) {
  SaveDataContainer container;
  GameData found;
  // Planted so that the failed look-up below can be seen to reset its output: 9 becomes 0 instead
  // of staying as it was.
  found.NumClones = 9;
  EXPECT_FALSE(container.TryGetGameData("StoryModeData", found));
  EXPECT_EQ(found.NumClones, 0);
  GameData story;
  story.NumClones = 2;
  container.SetGameData("StoryModeData", story);
  story.NumClones = 5;
  container.SetGameData("StoryModeData", story);  // replaces
  EXPECT_TRUE(container.TryGetGameData("StoryModeData", found));
  EXPECT_EQ(found.NumClones, 5);
}

}  // namespace
