// A level's light settings and the manager that picks the ones in effect:
// main settings under the primary level root or an added one, overrides
// switched on by animations, the catalogue template (the arena's own light)
// when nothing qualifies, the relight after a level is spawned, the values
// the sky cannot take, the inspector's dropdowns and hidden rows, and the
// editor's light button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "arena/DirectionalLightManager.h"
#include "arena/PlayerCameraManager.h"
#include "arena/props/SkyBoxManager.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEvents.h"
#include "editor/workspace/LevelEditorLightManager.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "flow/levels/LevelManager.h"
#include "levels/data/LevelObjectTemplates.h"
#include "tests/TestPaths.h"
#include "tests/editor/workspace/EditorFixture.h"

using engine::Color;
using engine::RenderSettings;

namespace {

// The difference of two angles in degrees, from -180 to 180.
float AngleBetween(float a, float b) { return std::remainder(a - b, 360.0f); }

// Two level roots, a sky manager, a sun and the light manager make up the scene of each test. A
// test places settings through Main or Override, then reads back the sun, RenderSettings and the
// manager's choice. The pointers below are null until SetUp has run, and the fixture deletes none
// of them itself.
class LevelLightTest : public EditorFixture {
 protected:
  // The base SetUp goes first, because the flow, placement and events used by this class come from
  // it.
  void SetUp() override {
    EditorFixture::SetUp();
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    // RenderSettings is reached through static calls, so values set by one test would carry over
    // into the next. It is reset here and again in TearDown.
    RenderSettings::Reset();
    LevelObjectTemplates::RegisterAll();
    engine::GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
    primaryRoot = engine::GameObject::Create("PrimaryLevel")->transform();
    addedRoot = engine::GameObject::Create("AddedLevel")->transform();
    // The first root becomes the current level. The other is just a second place for settings to
    // sit, so a test can tell whether the manager looks at the root or merely at what was placed
    // last.
    levels->SetCurrentLevelRoot(primaryRoot);
    skies = engine::GameObject::Create("Skies")->AddComponent<SkyBoxManager>();
    skies->ReadShippedSkyboxes();
    auto* sunManager = engine::GameObject::Create("SunManager")->AddComponent<DirectionalLightManager>();
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sun = sunObject->AddComponent<engine::Light>();
    sun->SetType(engine::LightType::Directional);
    // The sun is handed to its manager directly, since no arena scene is loaded here. What the
    // light manager applies can then be read from this one light.
    sunManager->DirectionalLight = sun;
    lights = engine::GameObject::Create("Lights")->AddComponent<LevelEditorLightManager>();
    // Each refresh event adds one to refreshes, which lets a test tell a real relight from a call
    // that changed nothing.
    events->AddEventListener(GlobalEvents::LightSettingsRefreshed,
                             GlobalEventManager::Callback::Bind(this, &LevelLightTest::onRefreshed));
    // One frame runs before the test body, so the components created above are past their first
    // frame.
    step();
  }
  void TearDown() override {
    EditorFixture::TearDown();
    RenderSettings::Reset();
    engine::Paths::SetContentPath("");
  }

  void Play(GameMode mode) { flow->SetCurrentGameMode(mode); }
  // A catalogue light settings object placed under the root, started.
  LevelLightSettings* Light(const char* path, engine::Transform* root, float intensity) {
    ObjectPlacedInLevel* placed = placement->PlaceObjectInLevelRoot(Entry(path), root);
    // EXPECT with a plain return stands in for ASSERT, which cannot be used in a function that
    // returns a value. A caller gets null when the placement fails.
    EXPECT_NE(placed, nullptr) << path;
    if (placed == nullptr) return nullptr;
    placed->ForceNewUniqueIndex();
    auto* settings = placed->GetComponent<LevelLightSettings>();
    // The intensity is written before the step, so a light choice made during that frame already
    // sees it. Tests give each settings object a different intensity and use it as a mark of which
    // one lights the sun.
    settings->DirectionalIntensity = intensity;
    step();
    return settings;
  }
  LevelLightSettings* Main(engine::Transform* root, float intensity) {
    return Light(LevelObjectTemplates::MainLightSettings, root, intensity);
  }
  LevelLightSettings* Override(engine::Transform* root, float intensity) {
    return Light(LevelObjectTemplates::OverrideLightSettings, root, intensity);
  }
  // Animated values and the delete rule are reached through the placed object, which sits on the
  // same game object as the settings.
  static ObjectPlacedInLevel* Placed(LevelLightSettings* settings) {
    return settings->GetComponent<ObjectPlacedInLevel>();
  }
  void onRefreshed() { ++refreshes; }

  LevelManager* levels = nullptr;
  engine::Transform* primaryRoot = nullptr;
  engine::Transform* addedRoot = nullptr;
  SkyBoxManager* skies = nullptr;
  engine::Light* sun = nullptr;
  LevelEditorLightManager* lights = nullptr;
  int refreshes = 0;
};

// Three settings compete with intensities 2, 7 and 3, so the sun's intensity alone shows which one
// is in effect. The test goes through rest, an animated override, its end, the other game mode and
// the forced switch back.
TEST_F(LevelLightTest, ThePrimaryMainWinsTheAddedOneInLastBotStandingAndAnAnimatedOverrideTheFrameAfter) {
  Play(GameMode::Endless);
  LevelLightSettings* primary = Main(primaryRoot, 2.0f);
  LevelLightSettings* override = Override(primaryRoot, 7.0f);
  // This one is placed last and still must not win: in Endless the main settings of the primary
  // root count.
  LevelLightSettings* added = Main(addedRoot, 3.0f);
  EXPECT_EQ(lights->GetActiveLightSettings(), primary) << "the override is at rest";
  EXPECT_FLOAT_EQ(sun->intensity(), 2.0f);

  // Zeroed so that events from the setup do not count. The single refresh expected further down is
  // measured from here too, across both the idle call and the override's start.
  refreshes = 0;
  lights->RefreshLightInScene(true);
  EXPECT_EQ(refreshes, 0) << "the same choice again relights nothing";

  // The value is set by component name and field name, the way an animation reaches it. Both
  // strings have to match the component and its field.
  Placed(override)->SetBoolValueFromAnimation("LevelLightSettings", "IsActive", true);
  EXPECT_FLOAT_EQ(sun->intensity(), 2.0f) << "not before the next frame";
  step();
  EXPECT_EQ(lights->GetActiveLightSettings(), override);
  EXPECT_FLOAT_EQ(sun->intensity(), 7.0f);
  EXPECT_EQ(refreshes, 1);

  // Switching the override off must hand the light back to the primary settings, not leave the
  // last choice standing.
  Placed(override)->SetBoolValueFromAnimation("LevelLightSettings", "IsActive", false);
  step();
  EXPECT_EQ(lights->GetActiveLightSettings(), primary);

  Play(GameMode::BattleRoyale);
  // The objects are the same as before and just the mode differs: now the added root's 3 beats the
  // primary root's 2.
  lights->RefreshLightInScene(false);
  EXPECT_EQ(lights->GetActiveLightSettings(), added) << "the players wait in the added level";
  EXPECT_FLOAT_EQ(sun->intensity(), 3.0f);

  // The mode is still BattleRoyale, where the added settings would win. The switch gets its result
  // by deactivating their game object, which leaves the primary settings to be chosen.
  lights->SwitchToMainLevelLightSettings();
  EXPECT_FALSE(added->gameObject()->activeSelf());
  EXPECT_TRUE(primary->gameObject()->activeSelf());
  EXPECT_EQ(lights->GetActiveLightSettings(), primary);
  EXPECT_FLOAT_EQ(sun->intensity(), 2.0f);
}

// The expected sun is read from the arena's scene file instead of being written out here, so the
// default settings and that file cannot drift apart unnoticed. The same check runs twice: before
// the level has any settings, and after its settings are destroyed.
TEST_F(LevelLightTest, WithoutSettingsTheLevelShowsTheArenasOwnLightAndLosingItsLightReturnsToIt) {
  Play(GameMode::Endless);
  // The arena's sun as the arena scene builds it.
  const nlohmann::json scene = nlohmann::json::parse(
      engine::Files::ReadAllText(std::string(VORNAK_CONTENT_DIR_DEFAULT) + "/arena/ArenaScene.json"));
  const nlohmann::json& arenaSun = scene.at("Sun");
  const auto check = [&](const char* when) {
    // The trace names which of the two calls failed, as both share these lines.
    SCOPED_TRACE(when);
    EXPECT_TRUE(sun->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(sun->intensity(), arenaSun.at("Intensity").get<float>());
    EXPECT_FLOAT_EQ(sun->shadowStrength(), arenaSun.at("ShadowStrength").get<float>());
    const engine::Vector3 angles = sun->transform()->localEulerAngles();
    // Angles are compared by their difference around the circle. A light that reads 350 where the
    // file says -10 differs by 360, which the remainder turns into 0.
    EXPECT_NEAR(AngleBetween(angles.x, arenaSun.at("Rotation")[0].get<float>()), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleBetween(angles.y, arenaSun.at("Rotation")[1].get<float>()), 0.0f, 1e-3f);
    const Color c = sun->color();
    EXPECT_EQ(std::vector<float>({c.r, c.g, c.b, c.a}), arenaSun.at("Color").get<std::vector<float>>());
    // The sky and ambient light the arena shows without a sky of its own.
    EXPECT_EQ(RenderSettings::effectiveSkyColor(), Color(0.45f, 0.6f, 0.8f, 1.0f));
    EXPECT_EQ(RenderSettings::effectiveAmbientLight(), Color(0.25f, 0.25f, 0.28f, 1.0f));
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(lights->GetActiveLightSettings(), lights->GetDefaultLightSettings());
  };
  lights->RefreshLightInScene(true);
  check("no light settings in the level");

  // The intensity of 5 shows that the level's own settings took over. Without this the second
  // check could pass on a light that had never left the default.
  LevelLightSettings* primary = Main(primaryRoot, 5.0f);
  EXPECT_FLOAT_EQ(sun->intensity(), 5.0f);
  // The step gives the destruction and the new choice a frame to happen before the light is read.
  engine::Destroy(primary->gameObject());
  step();
  check("its light settings destroyed");
  EXPECT_FALSE(lights->GetDefaultLightSettings()->gameObject()->activeInHierarchy()) << "the template never starts";
}

// The delay is bracketed from both sides: 0.08 s after the event nothing may have changed, and at
// 0.08 + 0.05 = 0.13 s the relight must be done.
TEST_F(LevelLightTest, TheLevelIsRelitATenthOfASecondAfterItIsSpawnedOrOpened) {
  Play(GameMode::Endless);
  LevelLightSettings* primary = Main(primaryRoot, 2.0f);
  for (const char* event : {GlobalEvents::LevelSpawned, GlobalEvents::LevelEditorLevelOpened}) {
    SCOPED_TRACE(event);
    // Raised on each pass, from 2 to 3 and then to 4, so the light left by the first event cannot
    // satisfy the check for the second.
    primary->DirectionalIntensity += 1.0f;
    // The lift took the sun's shadows underground meanwhile.
    sun->SetShadowStrength(0.0f);
    events->Dispatch(event);
    stepSeconds(0.08);
    // The zero set above is still there, which proves that the event does not relight at once.
    EXPECT_FLOAT_EQ(sun->shadowStrength(), 0.0f);
    stepSeconds(0.05);
    EXPECT_FLOAT_EQ(sun->intensity(), primary->DirectionalIntensity);
    EXPECT_FLOAT_EQ(sun->shadowStrength(), primary->DirectionalShadowStrength) << "the level's shadows";
  }
}

// The convergence reaches the sky's material limited to 1 through 10: a stored 0.5 arrives as 1
// and 12 as 10, while 1 and 4.5 pass unchanged.
TEST_F(LevelLightTest, TheSkyTakesOnlyTheSunSizesItCanShow) {
  Play(GameMode::Endless);
  LevelLightSettings* primary = Main(primaryRoot, 1.0f);
  struct Case {
    float stored, applied;
  };
  for (const Case c : {Case{0.5f, 1.0f}, Case{12.0f, 10.0f}, Case{1.0f, 1.0f}, Case{4.5f, 4.5f}}) {
    // The value is read back from the sky's material, so the procedural sky has to be picked
    // before the refresh.
    primary->SkyboxIndex = SkyBoxManager::kProceduralSkyboxIndex;
    primary->SunSizeConvergence = c.stored;
    primary->SunSize = 3.0f;
    lights->RefreshLightInScene(false);
    // ASSERT ends the test here when there is no sky material, as the next line dereferences it.
    ASSERT_NE(RenderSettings::skybox(), nullptr);
    EXPECT_FLOAT_EQ(RenderSettings::skybox()->GetFloat("_SunSizeConvergence"), c.applied) << c.stored;
    EXPECT_FLOAT_EQ(primary->SunSize, 3.0f) << "the other values are the inspector's to bound";
  }
}

// The inspector's answers are asked of a component that has never run, so they have to come from
// its fields and from the managers' lists, not from anything set up at start.
TEST_F(LevelLightTest, TheInspectorOffersSkiesAndLooksAndShowsOnlyTheRowsThatApply) {
  auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<PlayerCameraManager>();
  cameras->ReadShippedLutTextures();
  // Never started: a plain constructed object.
  engine::GameObject* holder = engine::GameObject::Create("Plain");
  // Deactivated before the component is added. In the other order the component would join an
  // active object and could start.
  holder->SetActive(false);
  LevelLightSettings& settings = *holder->AddComponent<LevelLightSettings>();
  // Captions are gathered in the order offered. Whole vectors are compared, so an extra, missing
  // or moved entry fails.
  const auto captions = [&](const char* field) {
    std::vector<std::string> out;
    for (const auto& option : settings.GetDropdownOptions(field)) out.push_back(option->text);
    return out;
  };
  EXPECT_EQ(captions("SkyboxIndex"), (std::vector<std::string>{"Default", "Procedural", "ArenaNight", "Gradient"}));
  EXPECT_EQ(captions("CameraColorGrading"),
            (std::vector<std::string>{"Default", "GhostBlue", "TimeSlowed", "Desaturated", "Desaturated_HighContrast",
                                      "Saturated"}));
  EXPECT_TRUE(settings.HasDropDownForValue("SkyboxIndex"));
  EXPECT_FALSE(settings.HasDropDownForValue("FogEnabled"));

  struct Case {
    const char* field;
    bool hiddenPlain, hiddenTurnedOn;
  };
  // Plain: a constructed object. Turned on: an override with the sun,
  // flat ambient light, the gradient sky and fog.
  const Case cases[] = {{"IsActive", true, false},         {"DirectionalIntensity", true, false},
                        {"DirectionalColor", true, false}, {"AmbientColor", false, false},
                        {"SunSize", true, true},           {"SkyColor", true, false},
                        {"SkyIntensity", true, false},     {"FogEndDistance", false, false},
                        {"CameraExposure", false, false},  {"SkyboxIndex", false, false}};
  // The first pass runs before any field is touched. SunSize is hidden in both passes, while
  // SkyColor appears once the gradient sky is picked.
  for (const Case& c : cases) EXPECT_EQ(settings.ShouldHideField(c.field), c.hiddenPlain) << c.field;
  // Flat ambient light and fog need no lines here: AmbientColor and FogEndDistance are already
  // expected to show on the plain object.
  settings.IsOverrideSettings = true;
  settings.EnableDirectionalLight = true;
  settings.SkyboxIndex = SkyBoxManager::kGradientSkyboxIndex;
  for (const Case& c : cases) EXPECT_EQ(settings.ShouldHideField(c.field), c.hiddenTurnedOn) << c.field;
  // The opposite direction: ambient light taken from the sky and fog turned off must hide the
  // colour rows that were showing.
  settings.AmbientUsesSkybox = true;
  settings.FogEnabled = false;
  EXPECT_TRUE(settings.ShouldHideField("AmbientColor"));
  EXPECT_TRUE(settings.ShouldHideField("FogColor"));
}

// The new settings have to copy the light as it stands, so that pressing the button leaves the
// picture unchanged. A second press must find the existing object instead of making another.
TEST_F(LevelLightTest, TheLightButtonMakesSettingsThatKeepTheLightingAndSelectsThemAgainAfter) {
  sun->SetColor(Color(0.9f, 0.5f, 0.2f, 1.0f));
  sun->SetIntensity(1.7f);
  sun->transform()->SetLocalEulerAngles({40.0f, 20.0f, 0.0f});
  // Starting from a different tool makes the later DragFreely check prove that the button changed
  // it.
  tools->SetActiveTool(LevelEditorToolType::Move);
  lights->OnLightSettingsButtonClickedInLevelEditor();
  step();
  ASSERT_EQ(Selection().size(), 1u);
  ObjectPlacedInLevel* made = Selection()[0];
  auto* settings = made->GetComponent<LevelLightSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(LevelEditorToolManager::ActiveToolType(), LevelEditorToolType::DragFreely);
  EXPECT_TRUE(settings->EnableDirectionalLight);
  EXPECT_FLOAT_EQ(sun->intensity(), 1.7f) << "nothing changes";
  EXPECT_EQ(sun->color(), Color(0.9f, 0.5f, 0.2f, 1.0f));
  EXPECT_NEAR(AngleBetween(sun->transform()->localEulerAngles().x, 40.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(AngleBetween(settings->DirectionalRotationY, 20.0f), 0.0f, 1e-3f);
  EXPECT_FALSE(made->CanBeDeleted()) << "the level's main light stays";

  // With the selection cleared first, the single selected object afterwards can be credited to the
  // button.
  placement->DeselectEverything();
  lights->OnLightSettingsButtonClickedInLevelEditor();
  ASSERT_EQ(Selection().size(), 1u);
  EXPECT_EQ(Selection()[0], made) << "the same object, no second one";
  EXPECT_EQ(engine::FindObjectsOfType<LevelLightSettings>().size(), 1u);

  // Override settings may be deleted, in contrast to the main settings made by the button.
  LevelLightSettings* override = Override(placement->GetLevelRoot(), 1.0f);
  EXPECT_TRUE(Placed(override)->CanBeDeleted());
}

}  // namespace
