// The sun, the sky copies a level writes its colours into, the chapter
// skies, and the seasonal date windows.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "arena/DirectionalLightManager.h"
#include "arena/props/SeasonalDecorationsManager.h"
#include "arena/props/SkyBoxManager.h"
#include "editor/workspace/LevelLightSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "story/speech/SpeechAudioManager.h"

using engine::Color;
using engine::RenderSettings;

namespace {

// Fills a LevelLightSettings, hands it to the sky or sun manager and reads the outcome from
// RenderSettings or the light itself. RenderSettings is shared state, so the sky fixture resets it
// before and after each test. The seasonal tests replace the clock through SetNowOverride, first
// on single sets and then on a list from which the decorations manager picks an audience and a
// commentator model.
class SkyTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    RenderSettings::Reset();
    sky = engine::GameObject::Create("Sky")->AddComponent<SkyBoxManager>();
    // The order matters, as tests choose a sky by index: 0 is "Default" and 3 is "Gradient".
    for (const char* name : {"Default", "Procedural", "Night", "Gradient"}) {
      auto material = std::make_shared<engine::Material>();
      material->SetName(name);
      sky->LevelConfigurableSkyboxes.push_back(material);
    }
    settings = engine::GameObject::Create("Light")->AddComponent<LevelLightSettings>();
  }
  void TearDown() override {
    RenderSettings::Reset();
    EngineFixture::TearDown();
  }

  SkyBoxManager* sky = nullptr;
  LevelLightSettings* settings = nullptr;
};

TEST_F(SkyTest, TwoGradientLevelsShareOneCopyShowingTheSecondLevelsColours) {
  const auto& shared = sky->LevelConfigurableSkyboxes[3];
  // A known colour on the shared material, so that a level colour written into it by mistake would
  // show.
  shared->SetColor("_Color1", Color::black());
  settings->SkyboxIndex = 3;
  settings->SkyColor = Color::red();
  sky->RefreshSkyboxAmbientLightAndFog(*settings);
  // Holding the copy keeps it alive, so the pointer comparisons below cannot be met by a new
  // material at the same address.
  const std::shared_ptr<engine::Material> first = RenderSettings::skybox();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, shared) << "a copy, not the shared sky";

  settings->SkyColor = Color::blue();
  sky->RefreshSkyboxAmbientLightAndFog(*settings);
  // The second level writes its colour into the existing copy, so whoever holds that material sees
  // the change.
  EXPECT_EQ(RenderSettings::skybox(), first) << "the same copy";
  EXPECT_EQ(first->GetColor("_Color1"), Color::blue());
  EXPECT_EQ(shared->GetColor("_Color1"), Color::black()) << "the shared sky keeps its own";

  // Index 0 is shown as the shared material itself, without a copy. Going there and back shows
  // that the copy is kept while another sky is in use.
  settings->SkyboxIndex = 0;
  sky->RefreshSkyboxAmbientLightAndFog(*settings);
  EXPECT_EQ(RenderSettings::skybox(), sky->LevelConfigurableSkyboxes[0]);
  settings->SkyboxIndex = 3;
  sky->RefreshSkyboxAmbientLightAndFog(*settings);
  EXPECT_EQ(RenderSettings::skybox(), first) << "back to the copy";

  // There are four skies, so the valid indices are 0 to 3.
  settings->SkyboxIndex = 9;
  sky->RefreshSkyboxAmbientLightAndFog(*settings);
  EXPECT_EQ(RenderSettings::skybox(), sky->LevelConfigurableSkyboxes[0]) << "an index past the skies uses the first";
}

TEST_F(SkyTest, AmbientFogAndTheChapterSkies) {
  settings->AmbientUsesSkybox = false;
  settings->AmbientColor = Color(0.1f, 0.2f, 0.3f, 1.0f);
  settings->FogEnabled = true;
  settings->FogStartDistance = 5;
  settings->FogEndDistance = 50;
  settings->FogColor = Color::red();
  sky->RefreshSkyboxAmbientLightAndFog(*settings);
  EXPECT_EQ(RenderSettings::ambientMode(), engine::AmbientMode::Flat);
  EXPECT_EQ(RenderSettings::effectiveAmbientLight(), Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 50.0f);

  // Only the end distance changes: the fog switch and the red colour set for the level stay.
  sky->SetChapter2EscapeFog();
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), sky->Chapter2FogEndDistance);
  EXPECT_TRUE(RenderSettings::fog()) << "fog stays on";
  EXPECT_EQ(RenderSettings::fogColor(), Color::red());
  sky->SetChapter3IntroSkybox();
  EXPECT_EQ(RenderSettings::effectiveAmbientLight(), sky->Chapter3AmbientColor);
  // Taken before the indoor sky is set: that call changes what is rendered but must leave the
  // remembered sky alone.
  const auto current = sky->GetCurrentSkybox();
  sky->SetSkyboxToChapter3Indoors();
  EXPECT_EQ(RenderSettings::skybox(), sky->LevelConfigurableSkyboxes[0]);
  EXPECT_EQ(sky->GetCurrentSkybox(), current) << "the indoor sky is not remembered as the level's";
}

TEST_F(SkyTest, TheSunFollowsTheLevelOrGoesDarkKeepingItsValues) {
  auto* sun = engine::GameObject::Create("SunManager")->AddComponent<DirectionalLightManager>();
  engine::GameObject* sunObject = engine::GameObject::Create("Sun");
  sun->DirectionalLight = sunObject->AddComponent<engine::Light>();
  settings->EnableDirectionalLight = true;
  settings->DirectionalColor = Color::red();
  settings->DirectionalIntensity = 2;
  settings->DirectionalRotationX = 30;
  settings->DirectionalShadowStrength = 0.5f;
  sun->RefreshDirectionalLight(*settings);
  EXPECT_EQ(sun->DirectionalLight->color(), Color::red());
  EXPECT_FLOAT_EQ(sun->DirectionalLight->intensity(), 2.0f);
  EXPECT_NEAR(sunObject->transform()->localEulerAngles().x, 30.0f, 1e-3f);
  EXPECT_FLOAT_EQ(sun->DirectionalLight->shadowStrength(), 0.5f);

  // The colour is changed together with the switch, which shows that a disabled sun is turned off
  // without taking over the new values.
  settings->EnableDirectionalLight = false;
  settings->DirectionalColor = Color::blue();
  sun->RefreshDirectionalLight(*settings);
  EXPECT_FALSE(sunObject->activeSelf());
  EXPECT_EQ(sun->DirectionalLight->color(), Color::red()) << "switched off, its values stay";
}

// Local noon of a day of the current year.
SeasonalOverrideSet::TimePoint Noon(int month, int day, int yearOffset = 0) {
  // Starts from the real current year, so the cases need only a month and a day; yearOffset moves
  // the result whole years away.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::tm at{};
  at.tm_year = local.tm_year + yearOffset;
  // std::tm counts months from 0, so June, month 6, is stored as 5.
  at.tm_mon = month - 1;
  at.tm_mday = day;
  at.tm_hour = 12;
  // Lets mktime work out whether daylight saving applies on that date, so the result is noon on
  // the local clock.
  at.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&at));
}

TEST(SeasonalOverrideSetTest, DateWindowsIncludingOnesOverNewYear) {
  struct Case {
    int startMonth, startDay, endMonth, endDay;
    int month, day;
    bool active;
  };
  // A window runs from midnight of its start day up to midnight of its end day. At noon on 26
  // December a window ending on the 26th is over, and at noon on 1 March one from 1 March to 1
  // March is too. Where the end comes before the start in the year, the window runs over New Year:
  // 31 December and 6 January both lie in 15 December to 7 January.
  const Case cases[] = {
      {12, 15, 1, 7, 12, 31, true},   {12, 15, 1, 7, 1, 6, true},      {12, 15, 1, 7, 1, 8, false},
      {12, 20, 12, 26, 12, 25, true}, {12, 20, 12, 26, 12, 26, false}, {3, 1, 3, 1, 3, 1, false},
  };
  for (const Case& c : cases) {
    SeasonalOverrideSet set;
    set.StartMonth = c.startMonth;
    set.StartDay = c.startDay;
    set.EndMonth = c.endMonth;
    set.EndDay = c.endDay;
    set.SetNowOverride(Noon(c.month, c.day));
    EXPECT_EQ(set.ShouldBeActive(), c.active) << c.month << "-" << c.day;
  }

  SeasonalOverrideSet firstInstant;
  firstInstant.StartMonth = firstInstant.EndMonth = 3;
  firstInstant.StartDay = firstInstant.EndDay = 1;
  SeasonalOverrideSet::TimePoint midnight;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Takes the full year, while std::tm counts from 1900. Its result is asserted because midnight
  // is only usable if the date exists.
  ASSERT_TRUE(SeasonalOverrideSet::LocalMidnight(local.tm_year + 1900, 3, 1, midnight));
  firstInstant.SetNowOverride(midnight);
  EXPECT_TRUE(firstInstant.ShouldBeActive()) << "a one-day window is on at its first instant only";

  SeasonalOverrideSet missingDay;
  missingDay.StartMonth = 2;
  // February never has 30 days, so this start cannot be turned into a date in any year.
  missingDay.StartDay = 30;
  missingDay.SetNowOverride(Noon(12, 24));
  EXPECT_FALSE(missingDay.ShouldBeActive()) << "a day the year lacks skips the set";
}

class SeasonalDecorationsTest : public engine::testing::EngineFixture {};

// A commentator's face.
class FaceAnimator : public ISpeechAnimator {};

TEST_F(SeasonalDecorationsTest, TheFirstActiveSetWithRobotsDressesTheAudienceAndTheLastModelStays) {
  auto* seasons = engine::GameObject::Create("Seasons")->AddComponent<SeasonalDecorationsManager>();
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  engine::GameObject* stand = engine::GameObject::Create("CommentatorStand");
  engine::GameObject* oldModel = engine::GameObject::Create("Commentatron", stand->transform());
  // A position away from the origin, so the replacement model can be seen to take it over.
  oldModel->transform()->SetPosition(engine::Vector3(3, 4, 5));
  SpeakerDefinition commentatron;
  commentatron.SpeakerName = SpeakerNames::Commentatron;
  commentatron.SpeechAnimator = oldModel->AddComponent<FaceAnimator>();
  speech->SpeakerDefinitions.push_back(commentatron);

  // The window covers nearly the whole year, so 1 June is inside it. The same day three years back
  // is outside, which gives a set that is switched off with the same dates.
  auto window = [](bool on) {
    SeasonalOverrideSet set;
    set.StartMonth = 1;
    set.StartDay = 1;
    set.EndMonth = 12;
    set.EndDay = 31;
    set.SetNowOverride(on ? Noon(6, 1) : Noon(6, 1, -3));
    return set;
  };
  // Each model carries a FaceAnimator, because the speaker definition has to point at an animator
  // on the new model.
  auto model = [](const char* name) {
    return engine::Template(
        name, [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<FaceAnimator>(); });
  };
  // Four sets with different parts to play: one out of season, one active without an audience, one
  // active with both an audience and a commentator, and a later active one with only an audience.
  // The audience must come from the third, the first that is both active and has robots.
  SeasonalOverrideSet off = window(false);
  off.AudienceTemplates = {model("OffSeasonFan")};
  SeasonalOverrideSet empty = window(true);
  empty.CommentatronOverrideTemplate = model("WinterCommentatron");
  SeasonalOverrideSet winter = window(true);
  winter.AudienceTemplates = {model("WinterFan")};
  winter.CommentatronOverrideTemplate = model("SnowCommentatron");
  SeasonalOverrideSet later = window(true);
  later.AudienceTemplates = {model("LateFan")};
  seasons->SeasonalOverrides = {off, empty, winter, later};

  const std::vector<engine::Template>* audience = seasons->GetAudienceTemplateOverrides();
  ASSERT_NE(audience, nullptr);
  EXPECT_EQ((*audience)[0].name(), "WinterFan");

  // Goes through the active sets in order: the first model is replaced by WinterCommentatron and
  // that one by SnowCommentatron.
  seasons->Initialize();
  // Lets the replaced models be removed before the Find calls below look for them.
  step();
  // Read through the speaker definition, since the speech manager must end up pointing at the new
  // model and not at the old one.
  const engine::Behaviour* now = speech->GetSpeakerDefinition(SpeakerNames::Commentatron)->SpeechAnimator.get();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->gameObject()->name(), "SnowCommentatron(Clone)") << "the last set in the list stays";
  EXPECT_EQ(now->transform()->parent(), stand->transform());
  // Parent and position have passed through both replacements unchanged.
  EXPECT_EQ(now->transform()->position(), engine::Vector3(3, 4, 5));
  EXPECT_EQ(engine::GameObject::Find("Commentatron"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("WinterCommentatron(Clone)"), nullptr) << "replaced in turn";
}

}  // namespace
