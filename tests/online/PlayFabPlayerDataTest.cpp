/*
 * Hands made-up backend answers straight to the login and player data managers and checks what
 * they keep. One test turns a refused login's error details into a ban record; the other passes
 * keyed player data and looks at the unlocked emotes and that same record.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "online/MultiplayerLoginManager.h"
#include "online/PlayFabPlayerDataManager.h"

namespace {

class PlayFabPlayerDataTest : public engine::testing::EngineFixture {
 protected:
  void TearDown() override {
    EngineFixture::TearDown();
    // Both values are static and outlive the engine's objects; left set, they would leak into the
    // next test.
    PlayFabPlayerDataManager::_banOrWarningMessage.reset();
    MultiplayerLoginManager::_playFabID.clear();
  }
};

TEST_F(PlayFabPlayerDataTest, ARefusedLoginsBanDetailsMakeARecordOnlyWhenTheyRead) {
  struct Case {
    const char* what;
    std::string reason;
    std::vector<std::string> expiries;
    bool stored;
    const char* textKey;  // the notice's text key (no translations loaded)
  };
  // IsWarning is true on purpose: the stored record must come out false, whatever the text says.
  const std::string record = R"({"IsWarning":true,"PlayerAction":"speedhacking","NumDays":3})";
  for (const Case& c : {Case{"not JSON", "cheating", {"Indefinite"}, false, ""},
                        Case{"no expiry", record, {}, false, ""}, Case{"a bad expiry", record, {"soon"}, false, ""},
                        Case{"permanent", record, {"Indefinite"}, true, "permanentBanMessage"},
                        Case{"dated", record, {"2027-01-16T08:00:00.000Z"}, true, "temporaryBanMessage"}}) {
    // Without this a record kept from an earlier case could pass for the current one.
    PlayFabPlayerDataManager::_banOrWarningMessage.reset();
    services::PlayFabError error;
    error.Error = 1002;
    // The reason text is the key and its expiries are the value.
    error.ErrorDetails = {{c.reason, c.expiries}};
    MultiplayerLoginManager::processBanDetailsForLoginError(error);
    // Asserted, not just expected, because the record is dereferenced below.
    ASSERT_EQ(PlayFabPlayerDataManager::_banOrWarningMessage.has_value(), c.stored) << c.what;
    if (!c.stored) continue;
    const BanOrWarningMessage& ban = *PlayFabPlayerDataManager::_banOrWarningMessage;
    EXPECT_FALSE(ban.IsWarning) << c.what << ": a refused login is a ban";
    // NumDays is 3 in both stored cases, so it is the expiry that decides between the permanent
    // and the temporary text.
    EXPECT_EQ(ban.GetTranslatedBanMessage(), c.textKey) << c.what;
  }
}

TEST_F(PlayFabPlayerDataTest, ExclusiveEmotesSkipEmptyPartsAndABadBanRecordStopsTheRest) {
  MultiplayerLoginManager::_playFabID = "A1";
  auto* manager = engine::GameObject::Create("Data")->AddComponent<PlayFabPlayerDataManager>();
  // Splitting at the commas gives "wave", "", "bow" and ""; the empty parts must not become an
  // emote that the lookup of "" would find.
  manager->onPlayerDataReceived({{"exclusiveEmotes", {"wave,,bow,", "Private"}}});
  EXPECT_TRUE(manager->IsPlayerExclusiveEmoteUnlocked("wave"));
  EXPECT_TRUE(manager->IsPlayerExclusiveEmoteUnlocked("A1", "bow"));
  EXPECT_FALSE(manager->IsPlayerExclusiveEmoteUnlocked(""));
  EXPECT_FALSE(manager->IsPlayerExclusiveEmoteUnlocked("B2", "wave"));

  manager->onPlayerDataReceived(
      {{"banOrWarningMessage", {"not a record", "Private"}}, {"exclusiveEmotes", {"cheer", ""}}});
  // The unreadable record is dropped, and the emotes from the first call stay as they were.
  EXPECT_FALSE(PlayFabPlayerDataManager::_banOrWarningMessage.has_value());
  EXPECT_TRUE(manager->IsPlayerExclusiveEmoteUnlocked("wave")) << "the keys after a bad record are not read";
  EXPECT_FALSE(manager->IsPlayerExclusiveEmoteUnlocked("cheer"));
}

}  // namespace
