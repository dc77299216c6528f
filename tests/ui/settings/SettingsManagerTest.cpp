/*
 * Checks the running settings manager through its setters and getters: what a setter changes,
 * whether and when it saves, and which events or screen changes follow. Most tests call Start,
 * change a setting, then read the record back with Stored or restart to see what lasts. Some
 * effects depend on order: presets must be known before a stored one is applied, and new defaults
 * must be handed over again because Start passes on a copy.
 */
#include "ui/settings/SettingsManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/DelegateScheduler.h"
#include "core/GlobalEvents.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "platform/GooglePlayPassManager.h"
#include "tests/ui/settings/SettingsFixture.h"
#include "ui/settings/PreferredRegionUtils.h"

namespace {

class SettingsManagerTest : public SettingsFixture {
 protected:
  // The override outlives the managers, so it is cleared here. Otherwise a later test would run
  // with the platform answer chosen by this one.
  void TearDown() override {
    GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(std::nullopt);
    SettingsFixture::TearDown();
  }
  // Counts log entries whose whole text is "saveData". The capture opens here, so earlier saves
  // are not counted, but a change to that log text would make the result 0 whatever was saved.
  std::size_t SavesDuring(const std::function<void()>& action) {
    engine::LogCapture log(true);
    action();
    std::size_t saves = 0;
    for (const engine::LogEntry& entry : log.entries()) saves += entry.message == "saveData" ? 1 : 0;
    return saves;
  }
};

TEST_F(SettingsManagerTest, BeforeInitializeReadsAreTolerantAndWritesDropped) {
  auto* early = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
  engine::LogCapture log(true);
  EXPECT_FALSE(early->IsInitialized());
  EXPECT_EQ(early->GetCurrentLanguageID(), std::nullopt);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "_data is null; Check if settings data is intialized correctly"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  EXPECT_TRUE(early->GetTapToLockOnEnabled());
  EXPECT_TRUE(early->GetShowAutoAimToggle());
  EXPECT_FALSE(early->AreDevLiveNotificationsEnabled());
  EXPECT_EQ(early->GetTouchControlsLayout(), nullptr);
  // Dropped without an error, since there is no data to hold it: the getter still answers 1.0 and
  // not 0.1.
  early->SetSoundVolume(0.1f);
  EXPECT_FLOAT_EQ(early->GetSoundVolume(), 1.0f);
}

TEST_F(SettingsManagerTest, ContainerSettersStampTheSlotAndWriteNoFile) {
  Start(true);
  // Moves the clock on after start-up. The stamp is compared with "greater than", and a setter
  // called at the same time could leave an equal one.
  step();
  const float before = repo->saveDataContainer->LastUpdateTime();
  settings->SetMouseSensitivity(0.9f);
  EXPECT_GT(repo->saveDataContainer->LastUpdateTime(), before);
  EXPECT_FLOAT_EQ(repo->saveDataContainer->GetSettingsData()->MouseSensitivity, 0.9f);
  EXPECT_FALSE(engine::Files::Exists(PathOf("SettingsData")));
}

TEST_F(SettingsManagerTest, FileSettersRewriteTheFileAndKeepTheLastAsBackup) {
  Start(false);
  const std::string first = StoredText();
  settings->SetHideGameUI(true);
  EXPECT_TRUE(Stored().at("HideGameUI").get<bool>());
  EXPECT_EQ(Read(PathOf("SettingsData") + ".bak"), first);
}

TEST_F(SettingsManagerTest, VolumesSaveThenAnnounceTheChange) {
  Start(false);
  int changes = 0;
  // Reads the record from disk inside the event, so a listener that loads it again sees the new
  // value. The counter proves that the callback ran; without it a missing event would pass
  // unnoticed.
  const auto count = GlobalEventManager::Callback([&] {
    ++changes;
    EXPECT_FLOAT_EQ(Stored().at("MusicVolume").get<float>(), 0.3f) << "saved before the event";
  });
  events->AddEventListener(GlobalEvents::MusicVolumeChanged, count);
  settings->SetMusicVolume(0.3f);
  EXPECT_EQ(changes, 1);
}

TEST_F(SettingsManagerTest, AWarningNeverMarkedIsFromTheYearOne) {
  Start(false);
  // 700000 days are about 1916 years, so a date left at the start of year one passes and a recent
  // one does not. The 0.001 days below are about 86 seconds.
  EXPECT_GT(settings->GetDaysSinceSeenMultiplayerWarningMessage(), 700000.0);
  EXPECT_FALSE(settings->HasSeenMultiplayerWarningMessage("warn-1"));
  settings->MarkMultiplayerWarningSeen("warn-1");
  EXPECT_TRUE(settings->HasSeenMultiplayerWarningMessage("warn-1"));
  EXPECT_LT(settings->GetDaysSinceSeenMultiplayerWarningMessage(), 0.001);
  Restart();
  EXPECT_TRUE(settings->HasSeenMultiplayerWarningMessage("warn-1"));
}

TEST_F(SettingsManagerTest, PreferredRegionsMapToMatchmakingRegions) {
  const std::vector<PreferredRegion> regions = PreferredRegionUtils::GetAvailableRegions();
  ASSERT_EQ(regions.size(), 9u);
  EXPECT_EQ(regions.front(), PreferredRegion::Auto);
  EXPECT_EQ(regions.back(), PreferredRegion::EUEast);
  EXPECT_EQ(PreferredRegionUtils::RegionForPreferredRegion(PreferredRegion::Japan), CustomRegion::Japan);
  EXPECT_EQ(PreferredRegionUtils::RegionForPreferredRegion(PreferredRegion::USEast), CustomRegion::USEast);
  try {
    PreferredRegionUtils::RegionForPreferredRegion(PreferredRegion::Auto);
    // Reached when nothing is thrown. An exception of another type would not be caught below and
    // would fail the test as well.
    FAIL() << "Auto names no region";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Need valid preferred region.");
  }
}

TEST_F(SettingsManagerTest, ResolutionsAreAskedForInLandscape) {
  Start(false);
  settings->SetResolution(1080, 1920);
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_EQ(engine::Screen::height(), 1080);
}

TEST_F(SettingsManagerTest, APhonePresetScalesTheLastResolutionAndSetsItsSwitches) {
  engine::Device::SetScreenSize(2340, 1080);
  Start(false);
  GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(false);
  auto half =
      std::make_shared<MobileGraphicsSettingsPreset>(MobileGraphicsSettingsPreset{"Half", "half", 0.5f, false, true});
  auto profile = std::make_shared<PostProcessProfile>(PostProcessProfile{"Camera", {{"Bloom", true}}});
  defaults.PostProcessProfiles = {profile};
  // Start gave the manager a copy of the defaults, so the profile added above reaches it only
  // through this second call.
  settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>(defaults));
  settings->SetMobileGraphicsPresets({half});
  // Scales both sides by 0.5, from 2340 x 1080 to 1170 x 540, and turns post-processing off in the
  // setting and in the profile, whose bloom began active.
  settings->SetCurrentGraphicsPreset(half);
  EXPECT_EQ(engine::Screen::width(), 1170);
  EXPECT_EQ(engine::Screen::height(), 540);
  EXPECT_FALSE(settings->GetPostProcessingEnabled());
  EXPECT_FALSE(profile->IsEffectActive("Bloom"));
  EXPECT_EQ(Stored().at("MobileGraphicsSettingsPresetId"), "half");
  // The preset's switch is stored as true even though the getter below answers false on a phone,
  // so the record and the getter differ on purpose.
  EXPECT_TRUE(Stored().at("VsyncOn").get<bool>());
  EXPECT_FALSE(settings->GetVsyncOn()) << "phones never report vertical sync";
  EXPECT_EQ(settings->GetCurrentGraphicsPreset(), half);

  GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(true);  // the desktop edition keeps its window
  // Puts back the full size, which the first half of the test had halved. An applied scale would
  // show as 1170 again.
  engine::Device::SetScreenSize(2340, 1080);
  settings->ApplyMobileGraphicsPreset(*half);
  EXPECT_EQ(engine::Screen::width(), 2340);
}

TEST_F(SettingsManagerTest, AStoredPresetIsAppliedAgainAtStartAndAnUnknownOneChangesNothing) {
  engine::Device::SetScreenSize(1000, 500);
  GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(false);
  auto fast =
      std::make_shared<MobileGraphicsSettingsPreset>(MobileGraphicsSettingsPreset{"Fast", "fast", 0.5f, false, false});
  // Passed to Start as the callback before initialization, because a stored preset id is looked up
  // during start-up. The lambda reads the settings pointer when it is called, and by then Start
  // has set it to the new manager.
  const auto presets = [&] { settings->SetMobileGraphicsPresets({fast}); };
  Start(false, "{\"HasMigratedUpTo\":15,\"MobileGraphicsSettingsPresetId\":\"fast\"}", presets);
  EXPECT_EQ(engine::Screen::width(), 500);
  EndScene();
  engine::Device::SetScreenSize(1000, 500);
  Start(false, "{\"HasMigratedUpTo\":15,\"MobileGraphicsSettingsPresetId\":\"gone\"}", presets);
  EXPECT_EQ(engine::Screen::width(), 1000);
}

TEST_F(SettingsManagerTest, AnOutOfRangeUIScaleAnswersTheDeviceDefaultWithoutSaving) {
  Start(false, "{\"HasMigratedUpTo\":15,\"UIScale\":5}");
  const std::string stored = StoredText();
  // Reading must not repair the record: the getter answers with the default while the 5 stays out
  // of use, and no save is counted. The text comparison below confirms that the file is unchanged.
  EXPECT_EQ(SavesDuring([&] { EXPECT_FLOAT_EQ(settings->GetUIScale(), defaults.UIScale); }), 0u);
  EXPECT_FLOAT_EQ(settings->GetUIScale(), defaults.UIScale);
  EXPECT_EQ(StoredText(), stored);
  float announced = 0.0f;
  struct Listener : engine::Behaviour {
    float* out = nullptr;
    void OnScale(float value) { *out = value; }
  };
  auto* listener = engine::GameObject::Create("Scaler")->AddComponent<Listener>();
  // Must be set before the event fires, because the handler writes through this pointer. The
  // target starts at 0, so 0.6 can only come from the event.
  listener->out = &announced;
  settings->OnUIScaleChanged.AddListener(engine::Delegate<void(float)>::Bind(listener, &Listener::OnScale));
  settings->SetUIScale(0.6f);
  EXPECT_FLOAT_EQ(announced, 0.6f);
  EXPECT_FLOAT_EQ(Stored().at("UIScale").get<float>(), 0.6f);
}

TEST_F(SettingsManagerTest, StoryDifficultyNames) {
  Start(false);
  // The last pair is an index without a name, which is answered with the number itself as text.
  const std::pair<int, const char*> cases[] = {{0, "Normal"}, {1, "Hard"}, {2, "Insane"}, {7, "7"}};
  for (const auto& [index, name] : cases) {
    settings->SetStoryDifficultyIndex(index);
    EXPECT_EQ(settings->GetStoryDifficultyString(), name);
  }
  loc->Initialize();
  EXPECT_EQ(settings->GetDifficultyOptions(), (std::vector<std::string>{"Normal", "Hard", "Insane"}));
}

TEST_F(SettingsManagerTest, OnlyAChangedTikTokLinkIsSaved) {
  Start(false);
  EXPECT_EQ(SavesDuring([&] { settings->SetLastSeenTikTok("https://example.org/a"); }), 1u);
  EXPECT_EQ(SavesDuring([&] { settings->SetLastSeenTikTok("https://example.org/a"); }), 0u);
}

// Marks seven tutorials first, so that those a reset leaves alone can be told from ones that were
// never seen.
TEST_F(SettingsManagerTest, ResetDataClearsOnlyTheFirstThreeTutorials) {
  Start(false);
  settings->MarkTutorialOverlaySeen();
  settings->MarkTutorialOverlayBowSeen();
  settings->MarkTutorialOverlayJetpackSeen();
  settings->MarkTutorialOverlayKickSeen();
  settings->MarkTutorialOverlayHammerSeen();
  settings->MarkTutorialOverlayFlameBreathSeen();
  settings->MarkTutorialOverlayAimTimeSeen();
  settings->ResetData();
  EXPECT_FALSE(settings->HasSeenTutorialOverlay());
  EXPECT_FALSE(settings->HasSeenTutorialOverlayBow());
  EXPECT_FALSE(settings->HasSeenJetpackTutorial());
  EXPECT_TRUE(settings->HasSeenKickTutorial());
  EXPECT_TRUE(settings->HasSeenHammerTutorial());
  EXPECT_TRUE(settings->HasSeenFlameBreathTutorial());
  EXPECT_TRUE(settings->HasSeenAimTimeTutorial());
}

TEST_F(SettingsManagerTest, TheTouchLayoutIsStoredAsACopy) {
  Start(false);
  TouchControlsLayoutData layout;
  layout.Version = TouchControlsLayoutData::CurrentVersion;
  layout.JumpButtonAnchoredPos = {-120.0f, 80.0f};
  settings->SetTouchControlsLayout(&layout);
  // Changes the caller's layout after the call. A manager that kept the pointer would now hold 0
  // instead of -120 and could save that later.
  layout.JumpButtonAnchoredPos = {0.0f, 0.0f};
  Restart();
  ASSERT_NE(settings->GetTouchControlsLayout(), nullptr);
  EXPECT_FLOAT_EQ(settings->GetTouchControlsLayout()->JumpButtonAnchoredPos.x, -120.0f);
  settings->SetTouchControlsLayout(nullptr);
  EXPECT_TRUE(Stored().at("TouchControlsLayout").is_null());
}

TEST_F(SettingsManagerTest, StartUpSetsTheLongestFrameStepAndChecksForATinyScreen) {
  // Has to exist while time is stepped, although the test never calls it. The size check comes
  // with a delay: right after Start the width is still 3, and after 1.1 seconds it is 640 x 480.
  auto* scheduler = engine::GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>();
  (void)scheduler;
  engine::Device::SetScreenSize(3, 400);
  Start(false);
  EXPECT_FLOAT_EQ(engine::Time::maximumDeltaTime(), 0.16f);
  EXPECT_EQ(engine::Screen::width(), 3);
  stepSeconds(1.1);
  EXPECT_EQ(engine::Screen::width(), 640);
  EXPECT_EQ(engine::Screen::height(), 480);
}

TEST_F(SettingsManagerTest, QualityIsStoredByName) {
  Start(false);
  const auto& names = engine::QualitySettings::names();
  ASSERT_GE(names.size(), 2u);
  settings->SetQuality(1);
  EXPECT_EQ(Stored().at("QualityName"), names[1]);
  EXPECT_EQ(settings->GetSavedQualityIndex(), 1);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
  // An index outside the list of names is ignored, so the stored name stays as it was.
  EXPECT_EQ(SavesDuring([&] { settings->SetQuality(99); }), 0u);
}

}  // namespace
