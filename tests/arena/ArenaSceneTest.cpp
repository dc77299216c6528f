// The arena's dressing as the gameplay scene builds it from our data: the
// managers the rest of the game looks up are there with their content, and a
// damaged file still leaves a playable, if bare, arena.
#include "arena/ArenaScene.h"

#include <gtest/gtest.h>

#include <string>

#include "arena/DirectionalLightManager.h"
#include "arena/PlayerCameraManager.h"
#include "engine/Paths.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Light.h"
#include "tests/TestPaths.h"

namespace {

class ArenaSceneTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override { engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT); }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::Paths::SetContentPath("");
  }
};

TEST_F(ArenaSceneTest, TheShippedArenaHasThePlayerCamerasWithEveryLookAndASun) {
  ArenaScene::BuildShipped();
  const PlayerCameraManager* cameras = PlayerCameraManager::Instance();
  ASSERT_NE(cameras, nullptr);
  EXPECT_EQ(cameras->LutTextures.size(), 6u);
  EXPECT_NE(cameras->GetColorGradingLutTexture(ColorGradingLutTextureID::Saturated), nullptr);

  DirectionalLightManager* sun = DirectionalLightManager::Instance();
  ASSERT_NE(sun, nullptr);
  const engine::Light* light = sun->DirectionalLight.get();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->type(), engine::LightType::Directional);
  sun->SetShadowStrengthTo(0.1f);
  EXPECT_FLOAT_EQ(light->shadowStrength(), 0.1f);
}

TEST_F(ArenaSceneTest, AFileThatIsNotJsonIsNamedAndTheManagersAreStillBuilt) {
  std::string error;
  EXPECT_FALSE(ArenaScene::Build("{ \"Sun\": [", "arena/Broken.json", error));
  EXPECT_NE(error.find("arena/Broken.json"), std::string::npos) << error;
  EXPECT_NE(PlayerCameraManager::Instance(), nullptr);
  EXPECT_NE(DirectionalLightManager::Instance(), nullptr);
}

}  // namespace
