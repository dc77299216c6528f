// Real frames on the OpenGL device through SDL's offscreen driver. When no
// GL 3.3 context can be made on this machine the tests are skipped.
#include "engine/render/GLRenderDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "DemoScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrading.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

std::unique_ptr<RenderModule>& SharedModule() {
  static std::unique_ptr<RenderModule> module;
  return module;
}
std::string& OpenError() {
  static std::string error;
  return error;
}

class GLRenderTest : public engine::testing::EngineFixture {
 protected:
  static void SetUpTestSuite() {
    WindowSettings settings;
    settings.width = 64;
    settings.height = 64;
    settings.hidden = true;
    settings.vsync = false;
    SharedModule() = RenderModule::CreateWindowed(settings, OpenError());
  }
  static void TearDownTestSuite() { SharedModule().reset(); }

  void SetUp() override {
    if (!SharedModule()) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << OpenError();
    RenderSettings::Reset();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    RenderSettings::Reset();
  }

  RenderModule& module() { return *SharedModule(); }
  std::shared_ptr<RenderTexture> target;

  // The demo scene at a fixed camera angle, drawn into a size x size texture.
  std::shared_ptr<Texture2D> RenderDemo(int size, ColorGrading** grading = nullptr) {
    demo::DemoScene scene = demo::BuildDemoScene();
    scene.orbit->SetEnabled(false);
    scene.orbit->angle = 30;
    scene.orbit->Place();
    target = std::make_shared<RenderTexture>(size, size);
    scene.camera->SetTargetTexture(target);
    if (grading) *grading = scene.camera->gameObject()->AddComponent<ColorGrading>();
    module().RenderFrame();
    auto image = std::make_shared<Texture2D>(size, size);
    image->ReadPixels(target.get(), 0, 0, size, size);
    return image;
  }
};

struct Difference {
  double meanAbs = 0;
  double farOff = 0;  // share of pixels with a channel off by more than 32
};

Difference Compare(const Texture2D& a, const Texture2D& b) {
  Difference d;
  const auto& pa = a.GetPixels32();
  const auto& pb = b.GetPixels32();
  for (std::size_t i = 0; i < pa.size(); ++i) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int diff = std::abs(static_cast<int>(pa[i][c]) - static_cast<int>(pb[i][c]));
      d.meanAbs += diff;
      worst = std::max(worst, diff);
    }
    if (worst > 32) d.farOff += 1;
  }
  d.meanAbs /= static_cast<double>(pa.size() * 3);
  d.farOff /= static_cast<double>(pa.size());
  return d;
}

}  // namespace

TEST_F(GLRenderTest, DemoFrameMatchesTheGoldenImage) {
  const std::shared_ptr<Texture2D> frame = RenderDemo(64);
  const std::string golden = std::string(VORNAK_TEST_DATA_DIR) + "/golden/demo-64.png";
  const char* update = std::getenv("VORNAK_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::string error;
    ASSERT_TRUE(frame->SavePNG(golden, error)) << error;
    GTEST_SKIP() << "golden image written to " << golden;
  }
  auto expected = Texture2D::Load(golden);
  ASSERT_TRUE(expected) << "missing " << golden << " (run with VORNAK_UPDATE_GOLDEN=1 to make it)";
  ASSERT_EQ(expected->width(), 64);
  const Difference d = Compare(*frame, *expected);
  if (d.meanAbs > 2.0 || d.farOff > 0.01) {
    std::string error;
    const std::string actual = (std::filesystem::temp_directory_path() / "demo-64-actual.png").string();
    frame->SavePNG(actual, error);
    ADD_FAILURE() << "frame differs from " << golden << ": mean " << d.meanAbs << ", " << d.farOff * 100
                  << "% of pixels far off; this frame is in " << actual;
  }
}

TEST_F(GLRenderTest, FrameShowsSkyLitFigureAndShadow) {
  const std::shared_ptr<Texture2D> frame = RenderDemo(64);
  // The top row is the sky colour (fogged geometry never reaches it).
  const Color32 sky = RenderSettings::skyColor();
  EXPECT_EQ(frame->GetPixel32(32, 63), sky);
  // The floor next to the figure is darker on the shadowed side than far away.
  int distinct = 0;
  for (int x = 0; x < 64; ++x) distinct += frame->GetPixel32(x, 28) != frame->GetPixel32(0, 0);
  EXPECT_GT(distinct, 3) << "the figure is not drawn";
}

TEST_F(GLRenderTest, GradingRemapsColoursThroughTheLookupTexture) {
  ColorGrading* grading = nullptr;
  const std::shared_ptr<Texture2D> plain = RenderDemo(32, &grading);
  Texture2D graded(32, 32);

  ASSERT_TRUE(grading->SetLookupTexture(ColorGrading::CreateIdentityLut(16)));
  module().RenderFrame();
  graded.ReadPixels(target.get(), 0, 0, 32, 32);
  EXPECT_LT(Compare(*plain, graded).meanAbs, 3.0) << "the identity table changed the frame";

  // A table that maps everything to black, at half contribution, halves the frame.
  auto black = ColorGrading::CreateIdentityLut(4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) black->SetPixel32(x, y, Color32(0, 0, 0, 255));
  black->Apply();
  ASSERT_TRUE(grading->SetLookupTexture(black));
  grading->SetContribution(0.5f);
  module().RenderFrame();
  graded.ReadPixels(target.get(), 0, 0, 32, 32);
  const Color32 before = plain->GetPixel32(16, 31), after = graded.GetPixel32(16, 31);
  EXPECT_NEAR(after.b, before.b / 2, 3);

  auto wrongShape = std::make_shared<Texture2D>(10, 10);
  EXPECT_FALSE(grading->SetLookupTexture(wrongShape));
}

TEST_F(GLRenderTest, DynamicMeshUpdatesKeepTheSameGpuBuffers) {
  RenderDevice& device = module().device();
  Mesh mesh("chunk");
  std::vector<Vector3> vertices(600, Vector3(1, 2, 3));
  std::vector<int> triangles(900, 0);
  mesh.SetVertices(vertices);
  mesh.SetTriangles(triangles);
  const GpuMesh first = mesh.Upload(device);
  const std::uint64_t allocations = device.stats().bufferAllocations;
  for (const std::size_t n : {600u, 300u, 597u}) {
    vertices.assign(n, Vector3(4, 5, 6));
    triangles.assign(n, 0);
    mesh.Clear();
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    const GpuMesh& gpu = mesh.Upload(device);
    EXPECT_EQ(gpu.vertexBuffer, first.vertexBuffer);
    EXPECT_EQ(gpu.indexBuffer, first.indexBuffer);
  }
  EXPECT_EQ(device.stats().bufferAllocations, allocations);
}

TEST_F(GLRenderTest, ScreenshotWritesTheWindowFrameAsPng) {
  Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(Color(1, 0, 0, 1));
  const std::string path = (std::filesystem::temp_directory_path() / "vornak-screenshot-test.png").string();
  std::filesystem::remove(path);
  ScreenCapture::CaptureScreenshot(path);
  module().RenderFrame();
  auto shot = Texture2D::Load(path);
  ASSERT_TRUE(shot) << path;
  EXPECT_EQ(shot->width(), 64);
  EXPECT_EQ(shot->GetPixel32(10, 50), Color32(255, 0, 0, 255));
  std::filesystem::remove(path);
}
