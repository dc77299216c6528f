#include "core/persistence/SaveDataContainer.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/persistence/PersistenceFixture.h"

namespace {

class SaveDataContainerTest : public PersistenceFixture {};

TEST_F(SaveDataContainerTest, FreshContainerWritesEveryMemberInOrder) {
  const OrderedJson json = JsonMapping::Parse(JsonMapping::Serialize(SaveDataContainer{}, JsonSettings::Untyped(true)));
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"TwitchData", "SettingsData", "MultiPlayerCustomGameSettings",
                                      "CoopCustomGameSettings", "MetaGameData", "SequencePlayCount", "ChallengeData",
                                      "ChallengeEditorData", "EditorConfigData", "GameDatas", "HighScoreDatas",
                                      "TwitchBets", "WatcherInfo", "GameplayAchievementsData", "AdsSaveData"}));
  EXPECT_TRUE(json["SettingsData"].is_null());
  for (const auto& item : json.items()) {
    if (item.key() == "SettingsData") continue;
    EXPECT_TRUE(item.value().is_object() && item.value().empty()) << item.key();  // fresh records, empty maps
  }
}

TEST_F(SaveDataContainerTest, EverySetterAndLoadingStampTheChangeTime) {
  step(3);
  const float now = engine::Time::time();
  ASSERT_GT(now, 0.0f);
  SaveDataContainer container;
  EXPECT_EQ(container.LastUpdateTime(), 0.0f);
  container.SetMetaGameData({});
  EXPECT_EQ(container.LastUpdateTime(), now);

  SaveDataContainer other;
  other.SetSettingsData(std::make_shared<SettingsData>());
  EXPECT_EQ(other.LastUpdateTime(), now);

  SaveDataContainer loaded;
  JsonMapping::DeserializeInto("{\"SettingsData\":null}", loaded, JsonSettings::Untyped());
  EXPECT_EQ(loaded.LastUpdateTime(), now);
}

TEST_F(SaveDataContainerTest, UnknownMembersAreIgnoredAndMissingOnesStayFresh) {
  SaveDataContainer loaded;
  JsonMapping::DeserializeInto(R"({"FutureMember":{"x":1},"SequencePlayCount":{"Intro":2}})", loaded,
                               JsonSettings::Untyped());
  EXPECT_EQ(loaded.GetSequencePlayCount().at("Intro"), 2);
  EXPECT_EQ(loaded.GetSettingsData(), nullptr);
  EXPECT_TRUE(loaded.GetGameDatas().empty());
}

TEST_F(SaveDataContainerTest, KeyedLookUps) {
  SaveDataContainer container;
  GameData found;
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
