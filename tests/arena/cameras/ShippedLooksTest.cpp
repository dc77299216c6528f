// The arena's shipped looks: the colour-grading strips (one per look, in the
// order levels store, each one the grading effect takes; the Default strip
// maps every colour to itself and the ghost's look turns white blue) and the
// configurable skies with the properties the levels tune.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "arena/PlayerCameraManager.h"
#include "arena/props/SkyBoxManager.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/ColorGrading.h"
#include "tests/TestPaths.h"

namespace {

// Loads the shipped colour strips and skies through the managers' own read calls and checks what
// arrives: how many, in which order, and with which pixels or properties. The content path has to
// be set before those calls, so SetUp does it. That path is static and outlives the fixture, so
// TearDown sets it again for the tests that follow.
class ShippedLooksTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override { engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT); }
  void TearDown() override {
    // The engine's objects are torn down first, while the content path they were loaded from is
    // still set.
    EngineFixture::TearDown();
    engine::Paths::SetContentPath("");
  }
};

TEST_F(ShippedLooksTest, EveryLookHasAStripTheGradingTakesAndTheDefaultOneChangesNothing) {
  auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<PlayerCameraManager>();
  cameras->ReadShippedLutTextures();
  // Levels refer to a look by its position, so a new look belongs at the end. Inserted earlier, it
  // would shift the meaning of every index after it.
  const std::vector<ColorGradingLutTextureID> order = {ColorGradingLutTextureID::Default,
                                                       ColorGradingLutTextureID::GhostBlue,
                                                       ColorGradingLutTextureID::TimeSlowed,
                                                       ColorGradingLutTextureID::Desaturated,
                                                       ColorGradingLutTextureID::Desaturated_HighContrast,
                                                       ColorGradingLutTextureID::Saturated};
  // Must stop the test on a mismatch, because the loop below indexes the table up to this size.
  ASSERT_EQ(cameras->LutTextures.size(), order.size());
  auto* grading = engine::GameObject::Create("Camera")->AddComponent<engine::ColorGrading>();
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(cameras->LutTextures[i].TextureID, order[i]) << i;
    EXPECT_TRUE(grading->SetLookupTexture(cameras->LutTextures[i].LutTexture)) << "strip " << i;
  }

  const engine::Texture2D& shipped = *cameras->GetColorGradingLutTexture(ColorGradingLutTextureID::Default);
  // Size 16 means 16 slices of 16 by 16 texels side by side, which gives the 256 by 16 area walked
  // below.
  const std::shared_ptr<engine::Texture2D> identity = engine::ColorGrading::CreateIdentityLut(16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 256; ++x) {
      const engine::Color32 a = shipped.GetPixel32(x, y);
      const engine::Color32 b = identity->GetPixel32(x, y);
      // The differences of the three channels are added up: being off by one in each passes with
      // 3, being off by two in two of them fails with 4. The assertion ends the test at the first
      // bad texel instead of reporting thousands.
      ASSERT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 3) << x << ", " << y;
    }
  // White is the last texel of the last slice, at the top.
  const engine::Color32 white =
      cameras->GetColorGradingLutTexture(ColorGradingLutTextureID::GhostBlue)->GetPixel32(255, 15);
  // An identity strip would give equal blue and red for white, so the strict comparison proves a
  // tint.
  EXPECT_GT(white.b, white.r) << "the ghost's look is blue";
}

TEST_F(ShippedLooksTest, TheSkiesCarryThePropertiesTheLevelsTune) {
  auto* skies = engine::GameObject::Create("Skies")->AddComponent<SkyBoxManager>();
  skies->ReadShippedSkyboxes();
  // The size is asserted first because the entries are then taken by fixed index.
  ASSERT_EQ(skies->LevelConfigurableSkyboxes.size(), 4u);
  const engine::Material& procedural = *skies->LevelConfigurableSkyboxes[SkyBoxManager::kProceduralSkyboxIndex];
  // Checks that the names exist, not their values. A property renamed in the material but not here
  // fails with its name in the message.
  for (const char* name : {"_SkyTint", "_GroundColor", "_SunSize", "_AtmosphereThickness", "_Exposure"})
    EXPECT_TRUE(procedural.HasProperty(name)) << name;
  const engine::Material& gradient = *skies->LevelConfigurableSkyboxes[SkyBoxManager::kGradientSkyboxIndex];
  for (const char* name : {"_Color1", "_Color2", "_Color3", "_Exponent1", "_Exponent2", "_Intensity"})
    EXPECT_TRUE(gradient.HasProperty(name)) << name;
  // Ties the index constant to the right material, so reordering the list without updating the
  // constant is noticed.
  EXPECT_EQ(gradient.name(), "GradientSky");
  EXPECT_TRUE(skies->LevelConfigurableSkyboxes[0]->HasProperty("_Color"));
}

}  // namespace
