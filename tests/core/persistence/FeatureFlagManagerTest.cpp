/*
 * Follows feature flags from a title-data text to an answer: the text is parsed, one entry is
 * chosen for the game version, its values are applied for the platform, and the manager then
 * answers from them. The first tests call the parser and the settings directly. The manager tests
 * put a fake backend behind PlayFabClientAPI, start a fetch, and compare the events heard, in
 * order, with the expected list. The backend's request count shows whether a fetch was repeated.
 */
#include "core/persistence/FeatureFlagManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "core/VersionNumberManager.h"
#include "engine/LogCapture.h"
#include "tests/core/persistence/PersistenceFixture.h"

namespace {

// Each version becomes an entry without flags, in the order given, because ChooseConfig answers
// with an index into that list.
FeatureFlagConfig ConfigOf(std::initializer_list<const char*> versions) {
  FeatureFlagConfig config;
  for (const char* version : versions) config.Configs.push_back({version, {}});
  return config;
}

TEST(ClientFeatureFlagSettingsTest, ChoosesExactThenLongestPatternThenDefault) {
  struct Case {
    std::initializer_list<const char*> configs;
    const char* version;
    int chosen;  // -1: none
  };
  // A longer pattern beats a shorter one wherever it stands: for 1.2.5, 1.2.* wins at index 1
  // after 1.* and at index 0 before it. Even a bare * beats default in both orders, and of two
  // equal patterns the first is taken. With no match and no default entry there is no choice.
  const Case cases[] = {
      {{"default", "1.2.*", "1.2.3"}, "1.2.3", 2},
      {{"default", "1.2.*", "1.2.3"}, "1.2.9", 1},
      {{"default", "1.2.*", "1.2.3"}, "2.0", 0},
      {{"1.*", "1.2.*"}, "1.2.5", 1},
      {{"1.2.*", "1.*"}, "1.2.5", 0},
      {{"*", "default"}, "9", 0},
      {{"default", "*"}, "9", 1},
      {{"1.*", "1.*"}, "1.0", 0},
      {{"2.*"}, "1.0", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const std::optional<std::size_t> chosen = ClientFeatureFlagSettings::ChooseConfig(ConfigOf(c.configs), c.version);
    EXPECT_EQ(chosen ? static_cast<int>(*chosen) : -1, c.chosen);
  }
}

TEST(ClientFeatureFlagSettingsTest, AppliesValuesPlatformOverridesAndSkipsUnknownFlags) {
  // For the second flag the Android override of 0.5 decides, not the iOS 0. A fraction counts as
  // enabled, so UseNewMatchmaker goes from off at 0 to on at 0.25. An empty override list leaves
  // the flag's own 0.5 in force, and the unknown flag stays off in spite of its Value of 1.
  const FeatureFlagConfig config = FeatureFlagConfig::Parse(R"({"Configs":[{"GameVersion":"default","Flags":[
      {"FlagId":"UseNewMatchmaker","Value":0},
      {"FlagId":"UseMultiplayerGameSelectionScreenV2","Value":-1,
       "PlatformOverrides":[{"Platform":"iOS","Value":0},{"Platform":"Android","Value":0.5}]},
      {"FlagId":"UseGameyeProvidedIpsForRegionPings","Value":0.5,"PlatformOverrides":[]},
      {"FlagId":"UseDevMatchmaker","Value":1},
      {"FlagId":"UseNewMatchmaker","Value":0.25}]}]})");
  ClientFeatureFlagSettings settings;
  engine::LogCapture log(true);
  settings.ApplyConfig(config, "1.0", "Android");
  EXPECT_TRUE(settings.IsFeatureEnabled(FeatureFlag::UseNewMatchmaker()));  // the later entry wins
  EXPECT_TRUE(settings.IsFeatureEnabled(FeatureFlag::UseMultiplayerGameSelectionScreenV2()));
  EXPECT_TRUE(settings.IsFeatureEnabled(FeatureFlag::UseGameyeProvidedIpsForRegionPings()));
  EXPECT_FALSE(settings.IsFeatureEnabled(FeatureFlag::UseDevMatchmaker()));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "non-existent feature flag: UseDevMatchmaker."));
}

TEST(FeatureFlagConfigTest, ParsesBlankTextAndRejectsOtherShapes) {
  // Blank text is a config without entries, but a list at the top, an object for Configs or a word
  // as a Value throws.
  EXPECT_TRUE(FeatureFlagConfig::Parse("  \n").Configs.empty());
  for (const char* text : {"{", "[1]", R"({"Configs":{}})", R"({"Configs":[{"Flags":[{"Value":"on"}]}]})"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(FeatureFlagConfig::Parse(text), std::invalid_argument);
  }
}

class FakeTitleData : public services::PlayFabClientAPI::Backend {
 public:
  // Answers before it returns, so a test can check the outcome right after the event that started
  // the fetch, without stepping a frame.
  void GetTitleData(const std::vector<std::string>& keys, const services::PlayFabClientAPI::SuccessCallback& onSuccess,
                    const services::PlayFabClientAPI::ErrorCallback& onError) override {
    ++requests;
    if (fail)
      onError("TitleDataError");
    else
      onSuccess(data);
  }
  services::PlayFabClientAPI::TitleData data;
  bool fail = false;
  int requests = 0;
};

class FeatureFlagManagerTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    services::PlayFabClientAPI::SetBackend(backend);
    engine::GameObject::Create("Versions")->AddComponent<VersionNumberManager>()->SetVersionString("1.2.3");
    manager = engine::GameObject::Create("Flags")->AddComponent<FeatureFlagManager>();
    manager->Initialize();
    for (const char* name :
         {GlobalEvents::FeatureFlagsLoaded, GlobalEvents::LoadFeatureFlagsFailed, GlobalEvents::PlayfabTitleDataFail}) {
      // The delegates are bound to a Recorder's address. The vector may move its elements as it
      // grows, so each recorder sits behind a unique_ptr and stays where it is.
      recorders.push_back(std::make_unique<Recorder>(Recorder{name, &heard}));
      events->AddEventListener(name, engine::Delegate<void()>::Bind(recorders.back().get(), &Recorder::Hear));
    }
  }
  void TearDown() override {
    services::PlayFabClientAPI::SetBackend(nullptr);
    PersistenceFixture::TearDown();
  }
  struct Recorder {
    std::string name;
    std::vector<std::string>* heard;
    void Hear() { heard->push_back(name); }
  };

  std::shared_ptr<FakeTitleData> backend = std::make_shared<FakeTitleData>();
  FeatureFlagManager* manager = nullptr;
  std::vector<std::string> heard;
  std::vector<std::unique_ptr<Recorder>> recorders;
};

TEST_F(FeatureFlagManagerTest, LoadsOnceAndAnswersAgainWithoutANewRequest) {
  backend->data["FeatureFlags"] =
      R"({"Configs":[{"GameVersion":"1.2.*","Flags":[{"FlagId":"UseNewMatchmaker","Value":0}]}]})";
  engine::LogCapture log(true);
  EXPECT_TRUE(manager->IsFeatureEnabled(FeatureFlag::UseNewMatchmaker()));  // default before loading
  EXPECT_TRUE(
      log.Contains(engine::LogType::Warning, "before the FeatureFlagManager was initialized: UseNewMatchmaker."));
  events->Dispatch(GlobalEvents::PlayfabReadyToFetchFeatureFlags);
  EXPECT_TRUE(manager->IsFlagDataLoaded());
  EXPECT_FALSE(manager->IsFeatureEnabled(FeatureFlag::UseNewMatchmaker()));
  // The second ready event makes no new request but still announces the loaded flags, so a
  // listener that arrived late gets its event too.
  events->Dispatch(GlobalEvents::PlayfabReadyToFetchFeatureFlags);
  EXPECT_EQ(backend->requests, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"FeatureFlagsLoaded", "FeatureFlagsLoaded"}));

  // The manual override hides the loaded 0 only until it is cleared; the loaded value is kept and
  // answers again.
  manager->DebugSetManualFlagOverride(FeatureFlag::UseNewMatchmaker(), true);
  EXPECT_TRUE(manager->IsFeatureEnabled(FeatureFlag::UseNewMatchmaker()));
  manager->DebugClearManualFlagOverride(FeatureFlag::UseNewMatchmaker());
  EXPECT_FALSE(manager->IsFeatureEnabled(FeatureFlag::UseNewMatchmaker()));
}

// A backend failure, a missing key and text that does not parse all end in
// the failure events, and the flags keep their defaults.
TEST_F(FeatureFlagManagerTest, EveryFailureEndsInTheFailureEvents) {
  struct Case {
    bool fail;
    const char* text;  // null: no key
  };
  const Case cases[] = {{true, nullptr}, {false, nullptr}, {false, "{not json"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : (c.fail ? "backend error" : "no key"));
    heard.clear();
    // A failed fetch also counts as finished, so each case needs a manager of its own. Its handler
    // is called directly to keep the other managers' events out of the heard list.
    manager = engine::GameObject::Create("Flags")->AddComponent<FeatureFlagManager>();
    backend->fail = c.fail;
    backend->data.clear();
    if (c.text) backend->data["FeatureFlags"] = c.text;
    engine::LogCapture log(true);
    manager->OnPlayfabReadyToFetchFeatureFlags();
    EXPECT_EQ(heard, (std::vector<std::string>{"LoadFeatureFlagsFailed", "PlayfabTitleDataFail"}));
    EXPECT_FALSE(manager->IsFlagDataLoaded());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "FeatureFlagManager.onGetTitleDataError"));
    const int before = backend->requests;
    manager->OnPlayfabReadyToFetchFeatureFlags();  // a finished fetch is not repeated
    EXPECT_EQ(backend->requests, before);
  }
}

}  // namespace
