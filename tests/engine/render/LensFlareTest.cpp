// Lens flares on the null back end: the batch draws, after the cameras, a glow
// and its ghosts for each enabled flare its camera sees, the ghosts on the
// line through the viewport's centre and beyond it, scaled by brightness;
// flares behind the camera, outside its view or switched off draw nothing, and
// a switched-off batch draws nothing at all.
#include "engine/render/LensFlare.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"

using namespace engine;

namespace {

class LensFlareTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    module = RenderModule::CreateHeadless(320, 240);
    engine.RegisterModule(*module, 100);
    camera = GameObject::Create("Camera")->AddComponent<Camera>();
    batch = GameObject::Create("FlareSetup")->AddComponent<LensFlareBatch>();
    batch->SetCameraToFollow(camera);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine.UnregisterModule(*module);
  }
  LensFlare* Flare(const Vector3& at, float brightness = 1.0f) {
    GameObject* object = GameObject::Create("Flare");
    object->transform()->SetPosition(at);
    auto* flare = object->AddComponent<LensFlare>();
    flare->SetBrightness(brightness);
    return flare;
  }
  std::uint64_t QuadsDrawnInAFrame() {
    const std::uint64_t before = module->device().stats().spriteQuads;
    step();
    return module->device().stats().spriteQuads - before;
  }
  static Vector2 Centre(const Rect& r) { return {r.xMin() + r.width() * 0.5f, r.yMin() + r.height() * 0.5f}; }

  std::unique_ptr<RenderModule> module;
  Camera* camera = nullptr;
  LensFlareBatch* batch = nullptr;
};

TEST_F(LensFlareTest, AFlareInViewIsAGlowWithGhostsThroughTheCentreDrawnAfterTheCameras) {
  const std::size_t perFlare = 1 + std::size(LensFlareBatch::kGhostOffsets);
  Flare(Vector3(0, 0, 10));
  EXPECT_EQ(QuadsDrawnInAFrame(), perFlare);
  EXPECT_EQ(batch->lastDrawnElements(), perFlare);

  // Up and to the right of the centre: the glow there, the far ghosts beyond
  // the centre on the other side, each on the line through it.
  LensFlare* offCentre = Flare(Vector3(3, 2, 10), 2.0f);
  offCentre->SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
  step();
  std::vector<LensFlareBatch::Element> elements;
  batch->BuildElements(240.0f, elements);
  ASSERT_EQ(elements.size(), 2 * perFlare);
  const Vector2 middle(160.0f, 120.0f);
  EXPECT_NEAR(Centre(elements[0].rect).x, middle.x, 0.01f);
  EXPECT_NEAR(Centre(elements[0].rect).y, middle.y, 0.01f);
  const Vector2 glow = Centre(elements[perFlare].rect);
  EXPECT_GT(glow.x, middle.x);
  EXPECT_LT(glow.y, middle.y) << "up on screen is a smaller y";
  EXPECT_NEAR(elements[perFlare].rect.width(), 2.0f * elements[0].rect.width(), 0.01f) << "twice as bright";
  for (std::size_t i = 0; i < std::size(LensFlareBatch::kGhostOffsets); ++i) {
    const Vector2 ghost = Centre(elements[perFlare + 1 + i].rect);
    const Vector2 expected = glow + (middle - glow) * LensFlareBatch::kGhostOffsets[i];
    EXPECT_NEAR(ghost.x, expected.x, 0.01f);
    EXPECT_NEAR(ghost.y, expected.y, 0.01f);
    EXPECT_LT(elements[perFlare + 1 + i].color.a, 1.0f);
    EXPECT_FLOAT_EQ(elements[perFlare + 1 + i].color.g, 0.5f) << "ghosts take the flare's tint";
  }
}

TEST_F(LensFlareTest, FlaresTheCameraCannotSeeOrThatAreOffDrawNothingAndAnOffBatchDrawsNoFlare) {
  Flare(Vector3(0, 0, -10));  // behind the camera
  Flare(Vector3(50, 0, 10));  // far outside its view
  Flare(Vector3(0, 0, 10), 0.0f);
  LensFlare* switchedOff = Flare(Vector3(0, 1, 10));
  switchedOff->SetEnabled(false);
  EXPECT_EQ(QuadsDrawnInAFrame(), 0u);

  Flare(Vector3(0, 0, 10));
  EXPECT_GT(QuadsDrawnInAFrame(), 0u);
  batch->SetEnabled(false);
  EXPECT_EQ(QuadsDrawnInAFrame(), 0u);
  batch->SetEnabled(true);
  EXPECT_GT(QuadsDrawnInAFrame(), 0u) << "switched on again, it draws again";
  batch->SetCameraToFollow(nullptr);
  EXPECT_EQ(QuadsDrawnInAFrame(), 0u) << "no camera to follow, nothing to draw over";
}

}  // namespace
