// The level's colour grading on a camera and the cutscene looks laid over it,
// and the player's cameras that carry it.
#include <gtest/gtest.h>

#include <memory>

#include "arena/PlayerCameraManager.h"
#include "arena/cameras/ColorGradingSwapper.h"
#include "core/GlobalEventManager.h"
#include "editor/workspace/LevelEditorLightManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrading.h"

namespace {

// Follows a level's colour grading from its light settings to the grading effect on a camera, and
// lays cutscene looks over it. The settings carry an index into the manager's table, a blend and
// an exposure; the effect shows them as a lookup texture, a contribution and an exposure. The
// swapper on the same camera can override the look until it is told to return to the default. The
// strips used here hold the same pixels, so the tests tell them apart by pointer.
class ColorGradingTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    lights = engine::GameObject::Create("Lights")->AddComponent<LevelEditorLightManager>();
    cameras = engine::GameObject::Create("Cameras")->AddComponent<PlayerCameraManager>();
    // The position in this list is the index a level stores: 0 is Default, 1 GhostBlue and 2
    // Saturated. TimeSlowed is left out on purpose for the missing-entry check, so adding it or
    // reordering the list changes what the tests expect.
    cameras->LutTextures = {{ColorGradingLutTextureID::Default, defaultLut},
                            {ColorGradingLutTextureID::GhostBlue, ghostLut},
                            {ColorGradingLutTextureID::Saturated, saturatedLut}};
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->AddComponent<engine::Camera>();
    grading = camera->AddComponent<engine::ColorGrading>();
    swapper = camera->AddComponent<ColorGradingSwapper>();
    step();
  }
  // A level's light settings object, started.
  LevelLightSettings* LevelLight(int grading, float blend, float exposure) {
    // The fields are filled in before the first step, so the component starts with the level's
    // values and not with its defaults.
    auto* settings = engine::GameObject::Create("LevelLight")->AddComponent<LevelLightSettings>();
    settings->CameraColorGrading = grading;
    settings->CameraColorBlend = blend;
    settings->CameraExposure = exposure;
    step();
    return settings;
  }

  std::shared_ptr<engine::Texture2D> defaultLut = engine::ColorGrading::CreateIdentityLut(4);
  std::shared_ptr<engine::Texture2D> ghostLut = engine::ColorGrading::CreateIdentityLut(4);
  std::shared_ptr<engine::Texture2D> saturatedLut = engine::ColorGrading::CreateIdentityLut(4);
  LevelEditorLightManager* lights = nullptr;
  PlayerCameraManager* cameras = nullptr;
  engine::ColorGrading* grading = nullptr;
  ColorGradingSwapper* swapper = nullptr;
};

TEST_F(ColorGradingTest, TheLevelChoosesTheLookByIndexAndOutOfRangeShowsTheDefault) {
  struct Case {
    int index;
    float blend, exposure;
    const engine::Texture2D* lut;
    float contribution;
  };
  // The contribution is one minus the blend: a blend of 0.25 gives 0.75, and a blend of 1 gives 0.
  // The table has three entries, so -1 and 3 lie just outside it on either side; they show the
  // default strip but keep their own blend and exposure.
  const Case cases[] = {{2, 0.0f, 1.2f, saturatedLut.get(), 1.0f},
                        {1, 1.0f, 0.8f, ghostLut.get(), 0.0f},
                        {-1, 0.25f, 1.0f, defaultLut.get(), 0.75f},
                        {3, 0.5f, 1.0f, defaultLut.get(), 0.5f}};
  for (const Case& c : cases) {
    LevelLightSettings* settings = LevelLight(c.index, c.blend, c.exposure);
    EXPECT_EQ(grading->lookupTexture(), c.lut) << "index " << c.index;
    EXPECT_FLOAT_EQ(grading->contribution(), c.contribution) << "index " << c.index;
    EXPECT_FLOAT_EQ(grading->exposure(), c.exposure) << "index " << c.index;
    // Destroyed at once, so the next case's settings are the only ones in the scene.
    engine::DestroyImmediate(settings->gameObject());
  }
}

TEST_F(ColorGradingTest, ACutsceneLookHoldsThroughRefreshesUntilTheDefaultReturns) {
  LevelLightSettings* settings = LevelLight(2, 0.0f, 1.0f);
  swapper->SwapColorToGhostBlue();
  EXPECT_EQ(grading->lookupTexture(), ghostLut.get());
  // The look brings its own contribution of 0.33 in place of the 1 that the level's blend of 0
  // gives.
  EXPECT_FLOAT_EQ(grading->contribution(), 0.33f);
  // Changed while the look is on. The refresh must take in the new value without dropping the
  // look.
  settings->CameraExposure = 1.5f;
  lights->RefreshLightInScene(false);
  EXPECT_EQ(grading->lookupTexture(), ghostLut.get()) << "a light refresh keeps the look";
  // Returning to the default has to apply the level's current values. A copy saved at the time of
  // the swap would bring back an exposure of 1.0 instead of 1.5.
  swapper->SwapColorToDefault();
  EXPECT_EQ(grading->lookupTexture(), saturatedLut.get());
  EXPECT_FLOAT_EQ(grading->exposure(), 1.5f) << "the newest level values";

  // A look without a table entry leaves the effect with no texture, yet it still counts as an
  // override.
  swapper->SwapColorToTimeSlowed();
  EXPECT_EQ(grading->lookupTexture(), nullptr) << "no TimeSlowed entry in the table";
  EXPECT_TRUE(swapper->HasLutOverride());
}

TEST_F(ColorGradingTest, ThePlayersCamerasShowTheLevelsGradingAndACutsceneLookOverIt) {
  // The level's settings exist before the cameras are made, so each camera has to pick up the
  // grading when it starts.
  LevelLight(2, 0.0f, 1.0f);
  engine::GameObject* game = engine::Instantiate(PlayerCameraManager::DefaultGameCameraTemplate);
  engine::GameObject* holder = engine::Instantiate(PlayerCameraManager::MechCameraTransformTemplate);
  // The path is made of child names below the holder's root, so renaming either child in the
  // template ends the test at the assertion.
  const engine::Transform* mech = holder->transform()->Find("CameraParent/PlayerCamera");
  ASSERT_NE(mech, nullptr);
  step();
  for (engine::GameObject* camera : {game, mech->gameObject()}) {
    SCOPED_TRACE(camera->name());
    auto* own = camera->GetComponent<engine::ColorGrading>();
    auto* looks = camera->GetComponent<ColorGradingSwapper>();
    // Both pointers are used below, so a camera lacking either component must stop the test here.
    ASSERT_TRUE(own != nullptr && looks != nullptr);
    EXPECT_EQ(own->lookupTexture(), saturatedLut.get()) << "the level's choice";
    looks->SwapColorToGhostBlue();
    lights->RefreshLightInScene(false);
    EXPECT_EQ(own->lookupTexture(), ghostLut.get()) << "the look holds over a refresh";
    looks->SwapColorToDefault();
    EXPECT_EQ(own->lookupTexture(), saturatedLut.get());
  }
}

}  // namespace
