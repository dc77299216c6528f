// The arena, camera and light objects: which camera films the arena as
// cameras come and go, the settings object's editor rules and dropdowns, the
// field-of-view fallback, when a light flashes its range sphere and casts
// shadows, and when an animation may change the time scale.

#include "levels/objects/ArenaObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "arena/cameras/ArenaCameraManager.h"
#include "arena/lift/ArenaCustomizationManager.h"
#include "arena/lift/ArenaTVManager.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "levels/data/LevelObjectTemplates.h"
#include "story/cutscenes/CutSceneManager.h"
#include "tests/levels/LevelsFixture.h"

namespace {

// Places arena, camera and light objects from their templates and checks what they do to the
// managers and engine settings around them. A test creates the managers it needs, sets the game
// mode, places the object through PlaceWith and sets its fields, then steps so that the object's
// first update picks them up. Later changes arrive either as plain field writes or through
// SetFloatValueFromAnimation, and several tests compare the two routes. The filming flag and the
// quality level are static state shared with other tests, so TearDown puts them back.
class ArenaObjectsTest : public LevelsFixture {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    // The templates must be registered before a test can place an object by path, and after the
    // base fixture has set up the level.
    LevelObjectTemplates::RegisterAll();
  }
  void TearDown() override {
    // Both resets come before the base TearDown and run even when a test stopped at a failed
    // ASSERT.
    CutSceneManager::SetCapturingGameFootage(false);
    engine::QualitySettings::SetQualityLevel(_quality);
    LevelsFixture::TearDown();
  }
  // Gives null when nothing was placed under the path. Callers that use the result at once rely on
  // the template carrying the component.
  template <class T>
  T* PlaceWith(const char* path) {
    ObjectPlacedInLevel* placed = Place(path);
    return placed != nullptr ? placed->GetComponent<T>() : nullptr;
  }
  // Read when the fixture is constructed, before SetUp and the test body, so it holds the level
  // from before the test changed it.
  int _quality = engine::QualitySettings::GetQualityLevel();
};

TEST_F(ArenaObjectsTest, TheLastArenaCameraFilmsAndOnlyItsDestructionGivesTheArenaItsCameraBack) {
  auto* manager = engine::GameObject::Create("Cameras")->AddComponent<ArenaCameraManager>();
  manager->ArenaCamera = engine::GameObject::Create("ArenaCamera")->AddComponent<engine::Camera>();
  auto* screens = engine::GameObject::Create("Screens")->AddComponent<ArenaTVManager>();
  // Four distinct materials, so that a comparison further down tells both choices apart: high
  // definition or not, and lit or unlit.
  screens->CommentatorsMaterial = std::make_shared<engine::Material>("Lit");
  screens->CommentatorsMaterial_Unlit = std::make_shared<engine::Material>("Unlit");
  screens->HighDefArenaCameraMaterial = std::make_shared<engine::Material>("HighDef");
  screens->HighDefArenaCameraMaterial_Unlit = std::make_shared<engine::Material>("HighDefUnlit");
  auto* first = PlaceWith<LevelEditorArenaCamera>(LevelObjectTemplates::ArenaCamera);
  ASSERT_NE(first, nullptr);
  // Set before the step, since the camera takes over the arena during that step and the screens'
  // material is chosen by its flags.
  first->UseHighDefTexture = true;
  step();
  EXPECT_EQ(manager->GetCurrentLevelEditorArenaCamera(), first);
  // While a placed camera films, the arena's own camera is switched off.
  EXPECT_FALSE(manager->ArenaCamera->enabled());
  EXPECT_EQ(screens->GetMainChannelMaterial(), screens->HighDefArenaCameraMaterial);
  first->SetEnabled(false);
  first->SetEnabled(true);  // out of the editor it films into the texture its flag names
  EXPECT_EQ(first->Camera->targetTexture(), first->HighDefRenderTexture.get());

  auto* second = PlaceWith<LevelEditorArenaCamera>(LevelObjectTemplates::ArenaCamera);
  // Only the unlit flag is set on this one, so the screens go from the high definition material to
  // the plain unlit one.
  second->UseUnlitTexture = true;
  step();
  EXPECT_EQ(manager->GetCurrentLevelEditorArenaCamera(), second);
  // The first camera was already replaced, so its destruction must not touch the current one. If
  // it reset the manager regardless, the arena's own camera would come back while the second is
  // still filming.
  engine::Destroy(first->gameObject());
  step();
  EXPECT_FALSE(manager->ArenaCamera->enabled()) << "the first was no longer the arena camera";
  EXPECT_EQ(screens->GetMainChannelMaterial(), screens->CommentatorsMaterial_Unlit);

  // Now the current camera goes: the manager forgets it, the arena's camera is enabled again and
  // the screens drop the unlit material.
  engine::Destroy(second->gameObject());
  step();
  EXPECT_EQ(manager->GetCurrentLevelEditorArenaCamera(), nullptr);
  EXPECT_TRUE(manager->ArenaCamera->enabled());
  EXPECT_EQ(screens->GetMainChannelMaterial(), screens->CommentatorsMaterial) << "the normal lit picture";
}

TEST_F(ArenaObjectsTest, ArenaSettingsAreUndeletableInTheEditorAndUsedByTheArena) {
  auto* arena = engine::GameObject::Create("Arena")->AddComponent<ArenaCustomizationManager>();
  // A value set on the defaults shows through GetActiveSettings for as long as no settings object
  // is placed.
  arena->GetDefaultSettings()->HighlightEmission = 0.25f;
  EXPECT_FLOAT_EQ(arena->GetActiveSettings()->HighlightEmission, 0.25f) << "no settings: the defaults";
  int refreshed = 0;
  events->AddEventListener(GlobalEvents::ArenaSettingsRefreshed, GlobalEventManager::Callback([&] { ++refreshed; }));

  SetMode(GameMode::LevelEditor);
  ObjectPlacedInLevel* placed = Place(LevelObjectTemplates::ArenaSettings);
  auto* settings = placed->GetComponent<LevelEditorArenaSettings>();
  // Differs from the 0.25 of the defaults, so the later read shows which of the two objects is
  // active.
  settings->HighlightEmission = 3.0f;
  step();
  EXPECT_FALSE(placed->CanBeDeleted());
  EXPECT_EQ(arena->GetActiveSettings(), settings);
  EXPECT_FLOAT_EQ(arena->GetActiveSettings()->HighlightEmission, 3.0f);
  // The number of refreshes is left open; what matters is that there was one and that every one of
  // them included the audience, which the next line checks by comparing the counts.
  EXPECT_GE(refreshed, 1) << "the editor refreshes the arena at once";
  EXPECT_EQ(arena->GetAudienceRefreshCount(), refreshed) << "with the audience";

  // Removing the placed object makes the defaults active again. It also leaves the playtest part
  // below with just one settings object.
  engine::Destroy(placed->gameObject());
  step();
  EXPECT_EQ(arena->GetActiveSettings(), arena->GetDefaultSettings());

  // In play, animated emissions ask for one refresh next frame, without the audience.
  SetMode(GameMode::SingleLevelPlaytest);
  placed = Place(LevelObjectTemplates::ArenaSettings);
  step();
  EXPECT_TRUE(placed->CanBeDeleted());
  // Sampled after the step, because placing the object may cause refreshes of its own.
  const int before = refreshed;
  const int audienceBefore = arena->GetAudienceRefreshCount();
  // Two values change within the same frame. Nothing is refreshed at the call, and the next step
  // refreshes once for both, so the count grows by one and not by two.
  placed->SetFloatValueFromAnimation("LevelEditorArenaSettings", "LightsEmission", 2.0f);
  placed->SetFloatValueFromAnimation("LevelEditorArenaSettings", "HighlightEmission", 2.0f);
  EXPECT_EQ(refreshed, before);
  step();
  EXPECT_EQ(refreshed, before + 1);
  EXPECT_EQ(arena->GetAudienceRefreshCount(), audienceBefore);
  EXPECT_FLOAT_EQ(arena->GetActiveSettings()->LightsEmission, 2.0f);
}

TEST_F(ArenaObjectsTest, ArenaSettingsOfferTheTwoStyleDropdownsOnly) {
  // No template or level is needed here: the options come from the component itself.
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<LevelEditorArenaSettings>();
  const DropdownOptionList banners = settings->GetDropdownOptions("BannerStyle");
  ASSERT_EQ(banners.size(), 4u);
  EXPECT_EQ(banners[2]->text, "Symbols");
  EXPECT_EQ(settings->GetDropdownOptions("ArenaStyle")[1]->text, "Light");
  EXPECT_TRUE(settings->HasDropDownForValue("ArenaStyle"));
  EXPECT_FALSE(settings->ShouldShowDropdownOptions("FloorColor"));
  // The catch block checks the message as well as the type, and ADD_FAILURE covers the case where
  // the call returns normally.
  try {
    settings->GetDropdownOptions("FloorColor");
    ADD_FAILURE() << "no error for another field";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unsupported fieldName: FloorColor");
  }
}

TEST_F(ArenaObjectsTest, AFieldOfViewOfZeroMeansSixty) {
  // The pair with 0.1 shows that the fallback is for zero and not for small angles in general: 0.1
  // is passed on as it is.
  for (const auto& [stored, shown] : {std::pair{0.0f, 60.0f}, std::pair{0.1f, 0.1f}, std::pair{90.0f, 90.0f}}) {
    auto* tweaker = PlaceWith<LevelEditorCameraOptionsTweaker>(LevelObjectTemplates::CameraOptionsTweaker);
    tweaker->FieldOfView = stored;
    step();
    EXPECT_FLOAT_EQ(tweaker->TargetCamera->fieldOfView(), shown) << stored;
  }
}

TEST_F(ArenaObjectsTest, AnAnimatedRangeMovesTheLightWithoutFlashingTheSphere) {
  ObjectPlacedInLevel* placed = Place(LevelObjectTemplates::PointLight);
  auto* light = placed->GetComponent<LevelEditorPointLight>();
  // Written before the first step, so the first update already sees 12. The sphere is scaled by
  // the diameter, 2 * 12 = 24.
  light->Range = 12.0f;
  step();
  // The first update flashes: the last rendered range starts at 0.
  engine::GameObject* sphere = light->GetRangePreviewSphere();
  ASSERT_NE(sphere, nullptr);
  EXPECT_FLOAT_EQ(sphere->transform()->localScale().x, 24.0f);
  // The time is a little over the second for which the sphere stays. The pointer taken above must
  // not be used after this, so the sphere is asked for again.
  stepSeconds(1.2);
  EXPECT_EQ(light->GetRangePreviewSphere(), nullptr) << "the sphere goes after a second";

  // The animated value reaches the light, yet no sphere appears, unlike after a change of the
  // field followed by updateLightToMatchValues.
  placed->SetFloatValueFromAnimation("LevelEditorPointLight", "Range", 20.0f);
  step();
  EXPECT_FLOAT_EQ(light->PointLight->range(), 20.0f);
  EXPECT_EQ(light->GetRangePreviewSphere(), nullptr);

  // The range moves from 20 to 30, a real change, so the direct update shows the sphere at once
  // and at 2 * 30 = 60.
  light->Range = 30.0f;
  light->updateLightToMatchValues();  // as the editor's file-changed event does
  ASSERT_NE(light->GetRangePreviewSphere(), nullptr);
  EXPECT_FLOAT_EQ(light->GetRangePreviewSphere()->transform()->localScale().y, 60.0f);
}

TEST_F(ArenaObjectsTest, ShadowsFollowTheGraphicsQuality) {
  auto* light = PlaceWith<LevelEditorSpotLight>(LevelObjectTemplates::SpotLight);
  light->SpotAngle = 45.0f;
  step();
  EXPECT_FLOAT_EQ(light->PointLight->spotAngle(), 45.0f);
  // The component's own flag comes first: without it there are no shadows even at the highest
  // level listed. With it, the level decides between soft, hard and none.
  const struct {
    bool useShadows;
    int quality;
    engine::LightShadows expected;
  } cases[] = {
      {false, VornakQualityLevels::Beautiful, engine::LightShadows::None},
      {true, VornakQualityLevels::Beautiful, engine::LightShadows::Soft},
      {true, VornakQualityLevels::Good, engine::LightShadows::Hard},
      {true, VornakQualityLevels::Fast, engine::LightShadows::None},
  };
  for (const auto& c : cases) {
    engine::QualitySettings::SetQualityLevel(c.quality, false);
    light->UseShadows = c.useShadows;
    // Called directly, so each case takes effect without waiting for a frame.
    light->updateLightToMatchValues();
    EXPECT_EQ(light->PointLight->shadows(), c.expected) << c.useShadows << " at " << c.quality;
  }
}

TEST_F(ArenaObjectsTest, AnimationsChangeTheTimeScaleInStoryModeOrWhileFilming) {
  auto* time = engine::GameObject::Create("Time")->AddComponent<TimeManager>();
  const float normal = time->GetBaseTimeScale();
  // Endless appears with and without filming, so the only difference between those two cases is
  // the filming flag.
  const struct {
    GameMode mode;
    bool filming;
    bool applies;
  } cases[] = {
      {GameMode::Story, false, true},
      {GameMode::Endless, false, false},
      {GameMode::Endless, true, true},
  };
  for (const auto& c : cases) {
    SetMode(c.mode);
    CutSceneManager::SetCapturingGameFootage(c.filming);
    // The scale outlives the object that set it. Without this reset, the 0.5 left by the Story
    // case would still be there when Endless is checked.
    time->SetBaseTimeScale(normal);
    ObjectPlacedInLevel* placed = Place(LevelObjectTemplates::TimeScaleSetter);
    placed->GetComponent<AnimatedTimeScaleSetter>()->OverrideTimeScale = 0.5f;
    step();
    placed->SetFloatValueFromAnimation("AnimatedTimeScaleSetter", "OverrideTimeScale", 0.5f);
    EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), c.applies ? 0.5f : normal) << GameModeName(c.mode);
    engine::Destroy(placed->gameObject());
    // Lets the destruction finish, so the check after it sees any restoring that the removal might
    // cause.
    step();
    EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), c.applies ? 0.5f : normal) << "nothing restores it";
  }
}

TEST_F(ArenaObjectsTest, TheWeldingArmTurnsAboutItsZAxis) {
  ObjectPlacedInLevel* placed = Place(LevelObjectTemplates::WeldingArm);
  auto* rotator = placed->GetComponent<LevelEditorWeldingArmRotator>();
  step();
  // The rotation is applied within the call, so the angles can be read without another step.
  placed->SetFloatValueFromAnimation("LevelEditorWeldingArmRotator", "ArmRotation", 30.0f);
  const engine::Vector3 euler = rotator->ArmTransform->localEulerAngles();
  EXPECT_NEAR(euler.z, 30.0f, 1e-3f);
  EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
}

}  // namespace
