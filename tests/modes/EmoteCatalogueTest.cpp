// The emote catalogue: positions outside it play nothing; the wheel skips
// unknown ids and exclusives the local player lacks (the stored list stays);
// the library lists the other visible emotes, unlocked first, each group by
// id ignoring case; locks follow the achievements; an achievement finds the
// emote it unlocks; random voices never reach the upper bound; the preview
// line is one the speech library holds; and the server's check refuses a
// blank player, positions outside the catalogue and exclusives the player
// was not assigned. A locked icon shows the achievement that opens it and
// refuses its click; our table locks by achievements of our list, holds an
// exclusive emote off the default wheel, and has a picture for every emote.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "modes/EmoteManager.h"
#include "modes/EmoteSelectionUIItem.h"
#include "online/MultiplayerLoginManager.h"
#include "online/PlayFabPlayerDataManager.h"
#include "platform/GameplayAchievementManager.h"
#include "tests/TestPaths.h"
#include "tests/platform/AchievementsKit.h"
#include "tests/ui/text/TextFixture.h"

namespace {

class EmoteCatalogueTest : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    MultiplayerLoginManager::_playFabID = "Me";
    players = engine::GameObject::Create("Players")->AddComponent<PlayFabPlayerDataManager>();
    emotes = engine::GameObject::Create("Emotes")->AddComponent<EmoteManager>();
    EmoteDefinition locked{"beta"};
    locked.LockedByAchievementID = "NoSuchAchievement";
    EmoteDefinition exclusive{"Crown"};
    exclusive.LockedByExclusivePlayerAssignment = true;
    EmoteDefinition lateLock{"Zed"};
    lateLock.LockedByAchievementID = "NoSuchAchievement";
    emotes->Emotes = {EmoteDefinition{}, EmoteDefinition{"Wave"},  locked,
                      exclusive,         EmoteDefinition{"alpha"}, lateLock};
    emotes->MaxNumActiveEmotes = 2;
    emotes->NumVoiceAlternatives = 4;
    emotes->Initialize();
  }
  void TearDown() override {
    MultiplayerLoginManager::_playFabID.clear();
    TextFixture::TearDown();
  }
  static std::vector<std::string> Ids(const std::vector<const EmoteDefinition*>& list) {
    std::vector<std::string> ids;
    for (const EmoteDefinition* emote : list) ids.push_back(emote->EmoteID);
    return ids;
  }

  PlayFabPlayerDataManager* players = nullptr;
  EmoteManager* emotes = nullptr;
};

TEST_F(EmoteCatalogueTest, PositionsOutsideTheCatalogueAreNoEmote) {
  EXPECT_EQ(emotes->GetEmote(0), nullptr);
  EXPECT_EQ(emotes->GetEmote(-1), nullptr);
  EXPECT_EQ(emotes->GetEmote(static_cast<int>(emotes->Emotes.size())), nullptr);
  ASSERT_NE(emotes->GetEmote(static_cast<int>(emotes->Emotes.size()) - 1), nullptr);
  EXPECT_EQ(emotes->GetEmote(static_cast<int>(emotes->Emotes.size()) - 1)->EmoteID, "Zed");
  EXPECT_EQ(Ids(emotes->GetAllEmotes()), (std::vector<std::string>{"Wave", "beta", "Crown", "alpha", "Zed"}));
}

TEST_F(EmoteCatalogueTest, TheWheelSkipsUnknownAndHiddenEmotesAndKeepsLockedOnes) {
  settings->SetSelectedEmoteIDs({"Crown", "Gone", "beta", "Wave"});
  EXPECT_EQ(Ids(emotes->GetActiveEmoteDefinitions()), (std::vector<std::string>{"beta", "Wave"}));
  EXPECT_EQ(settings->GetSelectedEmoteIDs()->size(), 4u) << "the stored list is left as it is";
  const auto slots = emotes->GetActiveEmoteSlots();
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0].second, 2u);
  EXPECT_EQ(slots[1].second, 3u);

  players->onPlayerDataReceived({{"exclusiveEmotes", {"Crown", "Private"}}});
  EXPECT_EQ(Ids(emotes->GetActiveEmoteDefinitions()), (std::vector<std::string>{"Crown", "beta", "Wave"}));
}

TEST_F(EmoteCatalogueTest, TheLibraryListsTheOtherVisibleEmotesUnlockedFirstByIdIgnoringCase) {
  settings->SetSelectedEmoteIDs({"Wave"});
  EXPECT_TRUE(emotes->GetEmoteByID("beta")->IsLocked()) << "an unknown achievement keeps it locked";
  EXPECT_FALSE(emotes->GetEmoteByID("alpha")->IsLocked());
  EXPECT_EQ(Ids(emotes->GetInactiveEmoteDefinitions()), (std::vector<std::string>{"alpha", "beta", "Zed"}));
  EXPECT_LT(EmoteDefinition::CompareByUnlockedStatus(*emotes->GetEmoteByID("alpha"), *emotes->GetEmoteByID("Wave")), 0);
  EXPECT_EQ(emotes->GetEmoteUnlockedByAchievement("NoSuchAchievement")->EmoteID, "Zed") << "the later one wins";
  EXPECT_EQ(emotes->GetEmoteUnlockedByAchievement("Other"), nullptr);
}

TEST_F(EmoteCatalogueTest, RandomVoicesNeverReachTheUpperBound) {
  std::set<int> voices;
  for (int i = 0; i < 300; ++i) voices.insert(emotes->GetRandomVoiceID());
  EXPECT_EQ(voices, (std::set<int>{1, 2, 3}));
}

TEST_F(EmoteCatalogueTest, TheServerRefusesBlankPlayersOutsidePositionsAndUnassignedExclusives) {
  const int crown = 3;
  struct Case {
    const char* player;
    int index;
    bool available;
  };
  for (const Case& c :
       {Case{"", 1, false}, Case{"   ", 1, false}, Case{"Other", 0, false}, Case{"Other", 6, false},
        Case{"Other", 1, true}, Case{"Other", 2, true}, Case{"Other", crown, false}, Case{"Me", crown, false}})
    EXPECT_EQ(emotes->IsEmoteAvailableToPlayer(c.player, c.index), c.available) << c.player << " " << c.index;
  players->onPlayerDataReceived({{"exclusiveEmotes", {"Crown", "Private"}}});
  EXPECT_TRUE(emotes->IsEmoteAvailableToPlayer("Me", crown));
  EXPECT_FALSE(emotes->IsEmoteAvailableToPlayer("Other", crown));
}

TEST_F(EmoteCatalogueTest, ALockedIconShowsItsAchievementAndRefusesItsClick) {
  auto* achievements = engine::GameObject::Create("Achievements")->AddComponent<GameplayAchievementManager>();
  achievements->Achievements = {achievementskit::Simple("politeRobot")};
  achievements->Initialize();
  EmoteDefinition locked{"Dance"};
  locked.LockedByAchievementID = "politeRobot";
  const EmoteDefinition free{"Wave"};
  const engine::Template icon = EmoteSelectionUIItem::MakeTemplate();
  for (const EmoteDefinition* emote : std::initializer_list<const EmoteDefinition*>{&locked, &free}) {
    auto* item = engine::Instantiate(icon, nullptr)->GetComponent<EmoteSelectionUIItem>();
    ASSERT_NE(item, nullptr);
    int clicks = 0;
    item->SetIconClickedCallback([&](EmoteSelectionUIItem*) { ++clicks; });
    item->Initialize(emote, 0.0f);
    const bool isLocked = emote == &locked;
    ASSERT_TRUE(item->LockedRoot) << emote->EmoteID;
    EXPECT_EQ(item->LockedRoot->activeSelf(), isLocked) << emote->EmoteID;
    if (isLocked) EXPECT_EQ(item->LockedDescription->text(), "politeRobot");
    item->OnMouseClick();
    EXPECT_EQ(clicks, isLocked ? 0 : 1) << emote->EmoteID;
  }
}

TEST(EmoteTableTest, OurTableLocksByOurAchievementsKeepsItsExclusiveOffTheDefaultWheelAndHasEveryPicture) {
  EmoteManager emotes;
  std::vector<std::string> errors;
  ASSERT_TRUE(emotes.LoadTable(EmoteManager::DefaultPath, errors)) << (errors.empty() ? "" : errors.front());
  std::set<std::string> ours;
  for (const auto& achievement : GameplayAchievementManager::Shipped()) ours.insert(achievement->AchievementID);
  int locks = 0, exclusives = 0;
  for (std::size_t i = 1; i < emotes.Emotes.size(); ++i) {
    const EmoteDefinition& emote = emotes.Emotes[i];
    EXPECT_NE(emote.ImageSprite, nullptr) << emote.EmoteID << " has no picture";
    if (!emote.LockedByAchievementID.empty()) {
      ++locks;
      EXPECT_EQ(ours.count(emote.LockedByAchievementID), 1u) << emote.EmoteID << " would stay locked for good";
    }
    if (emote.LockedByExclusivePlayerAssignment) ++exclusives;
  }
  EXPECT_GT(locks, 0);
  EXPECT_GT(exclusives, 0);
  EXPECT_NE(emotes.DefaultImageSprite, nullptr);
  for (const std::string& id : emotes.GetDefaultSelectedEmoteIDs())
    EXPECT_FALSE(emotes.GetEmoteByID(id)->LockedByExclusivePlayerAssignment)
        << id << " would leave a gap in most players' default wheel";
}

// An emote's id is the key of its name: a key that also names an upgrade (the
// bow weapon's "Bow") would give the emote the weapon's name in every other
// language. Each emote's key is its own, with a text in every sheet.
TEST(EmoteTableTest, EveryEmoteNamesItselfByAKeyOfItsOwn) {
  EmoteManager emotes;
  std::vector<std::string> errors;
  ASSERT_TRUE(emotes.LoadTable(EmoteManager::DefaultPath, errors)) << (errors.empty() ? "" : errors.front());
  const std::string content = VORNAK_CONTENT_DIR_DEFAULT;
  const std::string upgrades = engine::Files::ReadAllText(content + "/upgrades/UpgradeDescriptions.json");
  ASSERT_NE(upgrades.find("\"UpgradeName\": \"Bow\""), std::string::npos) << "the upgrades' names are read here";
  std::vector<std::string> sheets;
  for (const auto& file : std::filesystem::directory_iterator(content + "/text"))
    if (file.path().filename().string().rfind("ui-", 0) == 0)
      sheets.push_back(engine::Files::ReadAllText(file.path().string()));
  ASSERT_GT(sheets.size(), 1u);
  for (std::size_t i = 1; i < emotes.Emotes.size(); ++i) {
    const std::string& id = emotes.Emotes[i].EmoteID;
    EXPECT_EQ(upgrades.find("\"UpgradeName\": \"" + id + "\""), std::string::npos) << id << " is an upgrade's name too";
    for (const std::string& sheet : sheets)
      EXPECT_NE(sheet.find("\n" + id + "\t"), std::string::npos) << id << " has no text in a sheet";
  }
}

}  // namespace
