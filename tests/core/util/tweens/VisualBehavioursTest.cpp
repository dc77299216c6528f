// Texture scrolling and tiling, render-texture sizing, the console material
// tweak and the two texture export tools.
#include <gtest/gtest.h>

#include <memory>

#include "core/util/PS4BodyCubeMaterialFix.h"
#include "core/util/RenderTextureManager.h"
#include "core/util/ScrollMaterial.h"
#include "core/util/Tex_Tile.h"
#include "core/util/TextureColorSwapExporter.h"
#include "core/util/TextureGrayscaleExporter.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using engine::GameObject;
using engine::Vector2;

namespace {

class VisualBehavioursTest : public engine::testing::EngineFixture {
 protected:
  // Gives the object a renderer with a new material and keeps that material in shared, so a test
  // can tell changes to the shared material from changes to the renderer's own copy. Each call
  // replaces shared.
  engine::MeshRenderer* Renderer(GameObject* object) {
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    shared = std::make_shared<engine::Material>();
    renderer->SetSharedMaterial(shared);
    return renderer;
  }
  std::shared_ptr<engine::Material> shared;
};

TEST_F(VisualBehavioursTest, ScrollMaterialMovesItsOwnCopyUnwrapped) {
  GameObject* belt = GameObject::Create("Belt");
  // Kept inactive until the renderer, the material and the speed are set, so the scroller finds
  // them all when it wakes.
  belt->SetActive(false);
  engine::MeshRenderer* renderer = Renderer(belt);
  auto* scroll = belt->AddComponent<ScrollMaterial>();
  scroll->ScrollSpeed = {1.0f, 0.0f};
  belt->SetActive(true);
  scroll->SetSpeedMultiplier(2.0f);
  // A speed of 1 times the multiplier 2 for one second gives an offset of 2.
  stepSeconds(1.0);
  EXPECT_NEAR(renderer->material()->GetTextureOffset("_MainTex").x, 2.0f, 0.05f) << "not wrapped to [0, 1)";
  EXPECT_EQ(shared->GetTextureOffset("_MainTex").x, 0.0f) << "the shared material is untouched";
}

TEST_F(VisualBehavioursTest, TexTileFollowsTheScale) {
  GameObject* floor = GameObject::Create("Floor");
  engine::MeshRenderer* renderer = Renderer(floor);
  auto* tile = floor->AddComponent<Tex_Tile>();
  tile->InitialScaleX = 2.0f;
  step();
  floor->transform()->SetLocalScale({4, 3, 5});
  step();
  // The first value is the x scale divided by the initial one, 4 / 2 = 2. The second is the z
  // scale, 5.
  EXPECT_EQ(renderer->material()->GetTextureScale("_MainTex"), Vector2(2, 5));
  // With this set, the second value comes from y instead of z. That gives (2, 3), and the flip
  // swaps it to (3, 2).
  tile->Z_is_Up = true;
  tile->Flip_U_and_V_values = true;
  floor->transform()->SetLocalScale({4, 3, 6});
  step();
  EXPECT_EQ(renderer->material()->GetTextureScale("_MainTex"), Vector2(3, 2));
}

TEST_F(VisualBehavioursTest, ArenaScreensAreSizedForTheBuild) {
  auto* manager = GameObject::Create("Screens")->AddComponent<RenderTextureManager>();
  auto arena = std::make_shared<engine::RenderTexture>(64, 64);
  // A second texture of the same size in the other list, there to show that only the arena
  // textures are resized.
  auto other = std::make_shared<engine::RenderTexture>(64, 64);
  manager->ArenaRenderTexture = {arena};
  manager->InLevelRenderTextures = {other};
  // Created before the call because it has to be listening when the message is logged.
  engine::LogCapture capture(true);
  manager->ApplyResolution(true);
  // The console size is 512 by 256. Without the console flag the width becomes 1024, also when the
  // texture was sized for the console before.
  EXPECT_EQ(arena->width(), 512);
  EXPECT_EQ(arena->height(), 256);
  EXPECT_TRUE(capture.Contains(engine::LogType::Log,
                               "RenderTextureManager Updateing Resolution of Arena RenderTexture for Console"));
  manager->ApplyResolution(false);
  EXPECT_EQ(arena->width(), 1024);
  EXPECT_EQ(other->width(), 64);
}

TEST_F(VisualBehavioursTest, ConsoleTweakScalesDeformationOnSharedMaterials) {
  GameObject* cube = GameObject::Create("Cube");
  Renderer(cube);
  shared->SetFloat("_deform", 2.0f);
  auto* fix = cube->AddComponent<PS4BodyCubeMaterialFix>();
  EXPECT_EQ(shared->GetFloat("_deform"), 2.0f) << "this build flavour leaves it alone";
  // Called directly, so the console path can be checked on any build. It scales the value by a
  // tenth, 2.0 to 0.2, and writes it to the shared material, which affects every renderer that
  // uses it.
  fix->ApplyFix();
  EXPECT_FLOAT_EQ(shared->GetFloat("_deform"), 0.2f);
}

TEST(TextureExportersTest, ColorSwapMatchesWithinFuzzinessAndTakesTheLastPair) {
  auto* exporter = GameObject::Create("Swap")->AddComponent<TextureColorSwapExporter>();
  const engine::Color32 red{200, 0, 0, 255};
  // The same source colour is listed twice with different targets, so the result shows which pair
  // wins.
  exporter->ColorsToSwap = {{red, {0, 0, 255, 255}}, {red, {0, 255, 0, 255}}};
  EXPECT_EQ(exporter->SwapPixel({200, 0, 0, 7}), engine::Color32(0, 255, 0, 255)) << "alpha ignored, last pair wins";
  EXPECT_EQ(exporter->SwapPixel({201, 0, 0, 255}), engine::Color32(201, 0, 0, 255)) << "fuzziness 0: exact only";
  // The red channel differs by 201 - 200 = 1, which now lies within the tolerance.
  exporter->Fuzzyness = 1;
  EXPECT_EQ(exporter->SwapPixel({201, 0, 0, 255}), engine::Color32(0, 255, 0, 255));
  // A pixel that matches no pair normally keeps its colour. With this set it takes the background
  // colour, alpha included.
  exporter->PaintBGColor = true;
  exporter->BGColor = {9, 9, 9, 9};
  EXPECT_EQ(exporter->SwapPixel({0, 100, 0, 255}), engine::Color32(9, 9, 9, 9));
  // These tests run without the engine fixture, so each has to destroy its own object.
  engine::DestroyImmediate(exporter->gameObject());
}

TEST(TextureExportersTest, GrayscaleScalesSaturationAndBrightness) {
  auto* exporter = GameObject::Create("Gray")->AddComponent<TextureGrayscaleExporter>();
  // A fully transparent pixel becomes opaque black, whatever colour it carried.
  EXPECT_EQ(exporter->ConvertPixel({0.5f, 0.2f, 0.1f, 0.0f}), engine::Color(0, 0, 0, 1));
  exporter->SaturationMultiplier = 0.0f;
  const engine::Color gray = exporter->ConvertPixel({1.0f, 0.5f, 0.0f, 0.5f});
  // Without saturation the channels all take the value of the brightest one, here 1, so orange
  // turns white and not mid-grey. The half-transparent alpha is raised to 1 as well.
  EXPECT_NEAR(gray.r, 1.0f, 1e-4f);
  EXPECT_NEAR(gray.g, 1.0f, 1e-4f);
  EXPECT_EQ(gray.a, 1.0f);
  exporter->BrightnessMultiplier = 0.5f;
  // The brightest channel, 1, times 0.5 gives 0.5 in blue too, although blue was 0 in the source.
  EXPECT_NEAR(exporter->ConvertPixel({1.0f, 0.5f, 0.0f, 1.0f}).b, 0.5f, 1e-4f);
  engine::DestroyImmediate(exporter->gameObject());
}

}  // namespace
