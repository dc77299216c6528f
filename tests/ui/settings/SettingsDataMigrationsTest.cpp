/*
 * Starts the settings manager on hand-written JSON records and checks what start-up makes of them,
 * in memory and on disk. Start runs the whole start-up before it returns, so the checks after it
 * see the upgraded state. Getters show the values in memory, while Stored and StoredText read the
 * record back from disk. Tests with several starts use EndScene or Restart in between, because the
 * fixture reuses a repository it still holds.
 */
#include "ui/settings/SettingsDataMigrations.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/settings/SettingsFixture.h"

namespace {

class SettingsMigrationTest : public SettingsFixture {};

// An old record as an earlier build stored it: flags the cascade changes set
// the other way, and the legacy steps already run.
std::string OldRecord(int version) {
  return "{\"HasMigratedUpTo\":" + std::to_string(version) +
         ",\"CustomCoopChallengesUseFriendlyFire\":false,\"PlayerPushesGarbage\":false,\"IsGyroInverted\":true,"
         "\"TapToLockOnEnabled\":false,\"ControllerSensitivity\":0.5,\"HasMigratedFrom04\":true,"
         "\"HasMigratedFrom08\":true,\"HasMigratedFrom080\":true}";
}

TEST_F(SettingsMigrationTest, TheCascadeStartsAtTheStoredVersion) {
  // A row gives the stored version and the values expected after start-up. Neighbouring rows pin
  // down where a change stops: at 6 friendly fire is turned on, at 7 the stored false stays. In
  // the same way garbage pushing last changes at 8, the gyro flag at 13 and tap to lock at 14.
  struct Case {
    int version;
    bool friendlyFire, pushesGarbage, gyroInverted, tapToLock;
    float controllerSensitivity;
  };
  const Case cases[] = {
      {-3, true, true, false, true, 1.0f},  // below 0 runs every row
      {6, true, true, false, true, 0.5f},    {7, false, true, false, true, 0.5f},
      {8, false, true, false, true, 0.5f},   {9, false, false, false, true, 0.5f},
      {13, false, false, false, true, 0.5f}, {14, false, false, true, true, 0.5f},
      {15, false, false, true, false, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Start(false, OldRecord(c.version));
    EXPECT_EQ(settings->GetCustomCoopChallengesUseFriendlyFire(), c.friendlyFire);
    EXPECT_EQ(settings->GetPlayerPushesGarbage(), c.pushesGarbage);
    EXPECT_EQ(settings->IsGyroInverted(), c.gyroInverted);
    EXPECT_EQ(settings->GetTapToLockOnEnabled(), c.tapToLock);
    EXPECT_FLOAT_EQ(settings->GetControllerSensitivity(), c.controllerSensitivity);
    EXPECT_EQ(Stored().at("HasMigratedUpTo"), 15);
    // Drops the repository too, so the next pass builds one that reads the next record and holds
    // nothing from this one.
    EndScene();
  }
}

// No upgrade is due at 15, yet start-up saves and fills in members the record lacked. The backup
// holds the text from before the last write, so a second save would leave the completed record
// there instead of the short one.
TEST_F(SettingsMigrationTest, ACurrentRecordIsSavedOnceWithItsOwnTextAsTheBackup) {
  const std::string stored = OldRecord(15);
  Start(false, stored);
  EXPECT_NE(StoredText(), stored);  // written again, now with every member
  EXPECT_TRUE(Stored().contains("UIScale"));
  EXPECT_EQ(Read(PathOf("SettingsData") + ".bak"), stored) << "start-up writes once, so the backup is the old file";
}

// Version 16 is above the 15 written here. Lowering it would make a build that knows 16 repeat
// that step.
TEST_F(SettingsMigrationTest, ARecordOfANewerBuildKeepsItsVersionAndUnknownMembers) {
  for (const bool container : {false, true}) {
    SCOPED_TRACE(container ? "container" : "file");
    // Does nothing on the first pass. On the second it removes the file-mode repository, which
    // Start would otherwise reuse for the container.
    EndScene();
    Start(container, "{\"HasMigratedUpTo\":16,\"FutureSetting\":{\"Level\":3},\"SoundVolume\":0.25}");
    EXPECT_FLOAT_EQ(settings->GetSoundVolume(), 0.25f);
    settings->SetMusicVolume(0.5f);
    Restart();
    const OrderedJson json = Stored();
    EXPECT_EQ(json.at("HasMigratedUpTo"), 16);
    EXPECT_EQ(json.at("FutureSetting").at("Level"), 3);
    EXPECT_FLOAT_EQ(settings->GetMusicVolume(), 0.5f);
  }
}

TEST_F(SettingsMigrationTest, AnOlderRecordDropsMembersItDoesNotKnow) {
  Start(false, "{\"HasMigratedUpTo\":12,\"UseSkinInSingleplayer\":true,\"Stray\":1}");
  EXPECT_FALSE(Stored().contains("Stray"));
  EXPECT_FALSE(Stored().contains("UseSkinInSingleplayer"));
  EXPECT_FALSE(settings->GetUseSkinInSingleplayer());
}

TEST_F(SettingsMigrationTest, LoadedValuesAreRepairedAndClamped) {
  defaults.DefaultTouchScreenBowAimSensitivity = 9.0f;  // above its range: the clamp shows
  // The stored 0 gives way to the default of 9, which is then cut to the maximum, so the repair
  // comes before the clamp.
  Start(false,
        "{\"HasMigratedUpTo\":15,\"TouchScreenBowAimSensitivity\":0,\"GyroSensitivity\":50,\"MouseSensitivity\":7,"
        "\"MaxTwitchEnemiesPerRound\":null,\"ControllerConfig\":null,\"SelectedEmotes\":[\"Wave\",\"Gone\"],"
        "\"EmoteVoiceID\":0}");
  EXPECT_FLOAT_EQ(settings->GetTouchScreenBowAimSensitivity(), defaults.MaxTouchScreenBowAimSensitivity);
  EXPECT_FLOAT_EQ(settings->GetGyroSensitivity(), 50.0f) << "never clamped";
  EXPECT_FLOAT_EQ(settings->GetMouseSensitivity(), defaults.MaxMouseSensitivity);
  EXPECT_EQ(settings->GetMaxNumTwitchEnemiesPerRound("flameraptor"), 3);
  ASSERT_NE(settings->GetControllerConfig(), nullptr);
  ASSERT_NE(settings->GetSelectedEmoteIDs(), nullptr);
  // The catalogue has no "Gone". Its place goes to "Dance", which keeps two active emotes without
  // naming "Wave" twice.
  EXPECT_EQ(*settings->GetSelectedEmoteIDs(), (std::vector<std::string>{"Wave", "Dance"}));
  EXPECT_GE(settings->GetEmoteVoiceID(), 1);
  EXPECT_LE(settings->GetEmoteVoiceID(), 3);
  EXPECT_TRUE(settings->GetTapToLockOnEnabled()) << "a missing key keeps the constructor's value";
}

TEST_F(SettingsMigrationTest, ANewRecordHasTheFullSpawnTablesAndItsFirstStartFlags) {
  Start(true);
  EXPECT_FALSE(settings->HadSettingsDataSaved());
  EXPECT_EQ(settings->GetMaxNumTwitchEnemiesPerRound("emperor1"), 1);
  EXPECT_EQ(settings->GetMinTierForTwitchEnemy("emperor1"), DifficultyTier::Diamond);
  EXPECT_EQ(settings->GetMinTierForTwitchEnemy("flameraptor"), DifficultyTier::Silver);
  EXPECT_EQ(settings->GetMaxNumTwitchEnemiesPerRound("jetpack2"), defaults.DefaultMaxTwitchSpawnsPerEnemyType);
  EXPECT_EQ(settings->GetMinTierForTwitchEnemy("nobody"), defaults.DefaultMinTierForTwitchSpawnPerEnemyType);
  EXPECT_TRUE(settings->HasSeenPrivacyPolicyArrow());
  EXPECT_FALSE(settings->GetPlayerPushesGarbage());
  EXPECT_TRUE(settings->GetCustomCoopChallengesUseFriendlyFire());
  EXPECT_EQ(Stored().at("HasMigratedUpTo"), 15);
  EXPECT_EQ(*settings->GetSelectedEmoteIDs(), (std::vector<std::string>{"Wave", "Dance"}));
}

// Compares whole tables as JSON, so a missing, extra or different entry shows, even for an enemy
// that no getter check names.
TEST_F(SettingsMigrationTest, AVersionZeroRecordEndsWithTheSameSpawnTablesAsANewOne) {
  Start(false);
  const OrderedJson fresh = Stored();
  EndScene();
  Start(false, "{\"HasMigratedUpTo\":0,\"MaxTwitchEnemiesPerRound\":null,\"MinTierForTwitchEnemySpawns\":null}");
  const OrderedJson migrated = Stored();
  EXPECT_EQ(migrated.at("MaxTwitchEnemiesPerRound"), fresh.at("MaxTwitchEnemiesPerRound"));
  EXPECT_EQ(migrated.at("MinTierForTwitchEnemySpawns"), fresh.at("MinTierForTwitchEnemySpawns"));
}

TEST_F(SettingsMigrationTest, LegacyStepsRunOnceEach) {
  defaults.DefaultCommentatorVolume = 0.8f;
  defaults.DefaultWorkshopinEndlessPolicy = WorkshopinEndlessPolicy::NoWorkshop;
  // The HasMigratedFrom flags are left out, so the legacy steps run although the version is 15:
  // the volume of 0.1 becomes 0.8 and the empty tier table is filled.
  Start(false, "{\"HasMigratedUpTo\":15,\"CommentatorVolume\":0.1,\"MinTierForTwitchEnemySpawns\":{}}");
  EXPECT_FLOAT_EQ(settings->GetCommentatorVolume(), 0.8f);
  EXPECT_EQ(settings->GetMinTierForTwitchEnemy("flameraptor"), DifficultyTier::Silver);
  EXPECT_FALSE(settings->SupportsWorkshopLevelsInEndlessMode());
  settings->SetCommentatorVolume(0.3f);
  settings->SetWorkshopInEndlessPolicy(WorkshopinEndlessPolicy::BothWorkshopAndNormalLevels);
  Restart();
  EXPECT_FLOAT_EQ(settings->GetCommentatorVolume(), 0.3f);
  EXPECT_TRUE(settings->SupportsWorkshopLevelsInEndlessMode());
}

// A record created on this run must already count the legacy steps as done, or the second start
// would put the default over 0.35.
TEST_F(SettingsMigrationTest, AFirstRunCommentatorVolumeSurvivesTheSecondStart) {
  for (const bool container : {false, true}) {
    SCOPED_TRACE(container ? "container" : "file");
    EndScene();
    Start(container);
    settings->SetCommentatorVolume(0.35f);
    Restart();
    EXPECT_TRUE(settings->HadSettingsDataSaved());
    EXPECT_FLOAT_EQ(settings->GetCommentatorVolume(), 0.35f);
  }
}

TEST_F(SettingsMigrationTest, TheDeviceLanguageIsFollowedOnlyWhenItChangesAndIsSupported) {
  Start(false);
  EXPECT_EQ(settings->GetCurrentLanguageID(), "en");
  settings->SetCurrentLanguageID("de");
  Restart();
  EXPECT_EQ(settings->GetCurrentLanguageID(), "de") << "the player's choice holds while the device keeps its language";

  engine::Device::SetSystemLanguage("French");
  Restart();
  EXPECT_EQ(settings->GetCurrentLanguageID(), "fr");
  EXPECT_EQ(settings->GetLastLanguageID(), "fr");

  engine::Device::SetSystemLanguage("Japanese");
  // The list is cut in the callback because Start creates a new language manager, and the settings
  // read the list during their own start.
  Restart([&] { std::erase_if(loc->SupportedLanguages, [](const auto& l) { return l.LanguageCode == "ja"; }); });
  EXPECT_EQ(settings->GetCurrentLanguageID(), "fr") << "an unsupported device language changes nothing";
}

TEST_F(SettingsMigrationTest, AnInvalidLanguageAfterStartUpIsReportedAndReplaced) {
  engine::LogCapture log(true);
  // The last language equals the device's, so the device rule leaves "xx" alone and the later
  // validity check has to replace it. The log shows the values from before that.
  Start(false, "{\"HasMigratedUpTo\":15,\"UILanguageID\":\"xx\",\"LastUILanguageID\":\"en\"}");
  EXPECT_EQ(settings->GetCurrentLanguageID(), "en");
  EXPECT_TRUE(log.Contains("UILanguageID was not valid after init."));
  EXPECT_TRUE(log.Contains("System language: en, _data.UILanguageID xx, _data.LastUILanguageID en"));
}

TEST_F(SettingsMigrationTest, AnUnreadableRecordIsReplacedAndSavedOnceTheResetOfferIsAnswered) {
  engine::LogCapture log(true);
  Write(PathOf("SettingsData") + ".bak", "{not json");
  Start(false, "{not json");
  EXPECT_FALSE(settings->HadSettingsDataSaved());
  EXPECT_EQ(Read(PathOf("SettingsData")), "{not json") << "held until the player answers";
  // Changes the value in memory while saving is held back. The answer below ends the hold, and the
  // 0.4 is then written.
  settings->SetSoundVolume(0.4f);
  step();
  EXPECT_EQ(Read(PathOf("SettingsData")), "{not json");
  repo->OnSaveDataResetAnswered(false);
  step();
  EXPECT_FLOAT_EQ(Stored().at("SoundVolume").get<float>(), 0.4f);
  EXPECT_EQ(Read(PathOf("SettingsData") + ".bak"), "{not json") << "a declined reset keeps the old text";
}

}  // namespace
