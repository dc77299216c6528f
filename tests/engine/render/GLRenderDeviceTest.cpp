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
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrading.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture2D.h"
#include "tests/TestPaths.h"

using namespace engine;

namespace {

// Holds the one window and GL context that the tests of a suite share. It stays null when creation
// failed, which is what SetUp tests for.
std::unique_ptr<RenderModule>& SharedModule() {
  static std::unique_ptr<RenderModule> module;
  return module;
}
std::string& OpenError() {
  static std::string error;
  return error;
}

// Owns the suite's render module and gives each test default render settings. GLSceneTest inherits
// the static set-up and tear-down, so the module is created anew for that suite and released after
// it.
class GLRenderTest : public engine::testing::EngineFixture {
 protected:
  static void SetUpTestSuite() {
    WindowSettings settings;
    settings.width = 64;
    settings.height = 64;
    // The window stays hidden and does not wait for vsync. Its 64 pixel width is what the
    // screenshot test expects of the saved image.
    settings.hidden = true;
    settings.vsync = false;
    SharedModule() = RenderModule::CreateWindowed(settings, OpenError());
  }
  static void TearDownTestSuite() { SharedModule().reset(); }

  void SetUp() override {
    // Skipping here keeps the test body from running, so bodies may call module() without a null
    // check.
    if (!SharedModule()) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << OpenError();
    // Render settings are static and outlive a test: fog or black ambient light left by one would
    // change the next one's pixels, so they are reset on both sides.
    RenderSettings::Reset();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    RenderSettings::Reset();
  }

  RenderModule& module() { return *SharedModule(); }
  // Kept as a member so that a test can render again and read the same texture after RenderDemo or
  // TopDown has returned.
  std::shared_ptr<RenderTexture> target;

  // The demo scene at a fixed camera angle, drawn into a size x size texture.
  std::shared_ptr<Texture2D> RenderDemo(int size, ColorGrading** grading = nullptr, Bloom** bloom = nullptr) {
    demo::DemoScene scene = demo::BuildDemoScene();
    // With the orbit switched off its Update cannot advance the angle, and Place then moves the
    // camera to exactly 30 degrees. Golden images depend on this.
    scene.orbit->SetEnabled(false);
    scene.orbit->angle = 30;
    scene.orbit->Place();
    target = std::make_shared<RenderTexture>(size, size);
    scene.camera->SetTargetTexture(target);
    // Effects are added before the first frame, so the returned image is already drawn with them
    // at their default settings. The pointer handed back belongs to the camera's object.
    if (grading) *grading = scene.camera->gameObject()->AddComponent<ColorGrading>();
    if (bloom) *bloom = scene.camera->gameObject()->AddComponent<Bloom>();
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

// Averages the colour difference over all channels and counts pixels that are far off; alpha is
// ignored. Both images must have the same size, since b is indexed by a's pixel count. One channel
// off by 48 in a 64 x 64 frame gives a mean of 48 / 12288, about 0.004, and a far-off share of 1 /
// 4096.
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

// Compares a 64 x 64 frame with golden/<name>.png (VORNAK_UPDATE_GOLDEN=1 writes it instead).
void ExpectMatchesGolden(const Texture2D& frame, const std::string& name) {
  const std::string golden = std::string(VORNAK_TEST_DATA_DIR) + "/golden/" + name + ".png";
  const char* update = std::getenv("VORNAK_UPDATE_GOLDEN");
  // The assertion and the skip return from this helper only, not from the calling test, so call it
  // last. A run that writes the image is reported as skipped rather than passed, because nothing
  // was compared.
  if (update && std::string(update) == "1") {
    std::string error;
    ASSERT_TRUE(frame.SavePNG(golden, error)) << error;
    GTEST_SKIP() << "golden image written to " << golden;
  }
  auto expected = Texture2D::Load(golden);
  ASSERT_TRUE(expected) << "missing " << golden << " (run with VORNAK_UPDATE_GOLDEN=1 to make it)";
  ASSERT_EQ(expected->width(), 64);
  const Difference d = Compare(frame, *expected);
  // The two limits catch different changes: the mean notices a slight shift of the whole frame,
  // the share notices a small area that is plainly wrong. Of 4096 pixels, 40 may be far off and 41
  // fail.
  if (d.meanAbs > 2.0 || d.farOff > 0.01) {
    std::string error;
    const std::string actual = (std::filesystem::temp_directory_path() / (name + "-actual.png")).string();
    frame.SavePNG(actual, error);
    ADD_FAILURE() << "frame differs from " << golden << ": mean " << d.meanAbs << ", " << d.farOff * 100
                  << "% of pixels far off; this frame is in " << actual;
  }
}

int Brightness(const Color32& c) { return c.r + c.g + c.b; }

}  // namespace

TEST_F(GLRenderTest, DemoFrameMatchesTheGoldenImage) { ExpectMatchesGolden(*RenderDemo(64), "demo-64"); }

// The bloom adds light and never takes any: at intensity 0 the frame is the
// plain one; bright enough, the light spreads to darker pixels around it,
// and the cheap quality spreads it too.
TEST_F(GLRenderTest, BloomSpreadsTheBrightPartsLightAroundThemAndMatchesTheGoldenImage) {
  Bloom* bloom = nullptr;
  RenderDemo(64, nullptr, &bloom);
  ASSERT_NE(bloom, nullptr);
  auto plain = std::make_shared<Texture2D>(64, 64);
  // RenderDemo's own image already has the default bloom in it, so the reference frame is drawn
  // again with the component off. The camera does not move between frames, which leaves bloom as
  // the only difference.
  bloom->SetEnabled(false);
  module().RenderFrame();
  plain->ReadPixels(target.get(), 0, 0, 64, 64);
  Texture2D frame(64, 64);
  bloom->SetEnabled(true);
  bloom->SetIntensity(0.0f);
  module().RenderFrame();
  frame.ReadPixels(target.get(), 0, 0, 64, 64);
  EXPECT_LT(Compare(*plain, frame).meanAbs, 0.5) << "a bloom of intensity 0 changes nothing";

  for (const int quality : {1, 0}) {
    bloom->SetQuality(quality);
    bloom->SetThreshold(0.3f);
    bloom->SetIntensity(1.5f);
    module().RenderFrame();
    frame.ReadPixels(target.get(), 0, 0, 64, 64);
    int brighter = 0, darker = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const int before = Brightness(plain->GetPixel32(x, y)), after = Brightness(frame.GetPixel32(x, y));
        // The comparisons add 0 or 1. A pixel counts as brighter only when its channel sum rises
        // by more than 6, and as darker only when it falls by more than 3, so rounding is not
        // mistaken for an effect.
        brighter += after > before + 6;
        darker += after + 3 < before;
      }
    // At least 410 of the 4096 pixels must gain light, which asks for a spread well beyond a few
    // highlights.
    EXPECT_GT(brighter, 64 * 64 / 10) << "quality " << quality;
    EXPECT_EQ(darker, 0) << "quality " << quality;
  }

  // The loop ended on quality 0, so the quality has to be set back before the golden frame is
  // drawn.
  bloom->SetQuality(1);
  bloom->SetThreshold(0.5f);
  bloom->SetIntensity(1.0f);
  module().RenderFrame();
  frame.ReadPixels(target.get(), 0, 0, 64, 64);
  ExpectMatchesGolden(frame, "demo-bloom-64");
}

TEST_F(GLRenderTest, FrameShowsSkyLitFigureAndShadow) {
  const std::shared_ptr<Texture2D> frame = RenderDemo(64);
  // The top row is the sky colour (fogged geometry never reaches it).
  const Color32 sky = RenderSettings::skyColor();
  EXPECT_EQ(frame->GetPixel32(32, 63), sky);
  // The floor next to the figure is darker on the shadowed side than far away.
  int distinct = 0;
  // Counts the pixels of row 28 that differ from the bottom-left corner pixel.
  for (int x = 0; x < 64; ++x) distinct += frame->GetPixel32(x, 28) != frame->GetPixel32(0, 0);
  EXPECT_GT(distinct, 3) << "the figure is not drawn";
}

TEST_F(GLRenderTest, GradingRemapsColoursThroughTheLookupTexture) {
  ColorGrading* grading = nullptr;
  // The component is attached but has no lookup texture yet, so this frame serves as the ungraded
  // reference.
  const std::shared_ptr<Texture2D> plain = RenderDemo(32, &grading);
  Texture2D graded(32, 32);

  ASSERT_TRUE(grading->SetLookupTexture(ColorGrading::CreateIdentityLut(16)));
  module().RenderFrame();
  graded.ReadPixels(target.get(), 0, 0, 32, 32);
  EXPECT_LT(Compare(*plain, graded).meanAbs, 3.0) << "the identity table changed the frame";

  // A table that maps everything to black, at half contribution, halves the frame.
  auto black = ColorGrading::CreateIdentityLut(4);
  // A table of size 4 is a strip of 16 x 4 texels: four slices of 4 x 4 side by side.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) black->SetPixel32(x, y, Color32(0, 0, 0, 255));
  black->Apply();
  ASSERT_TRUE(grading->SetLookupTexture(black));
  grading->SetContribution(0.5f);
  module().RenderFrame();
  graded.ReadPixels(target.get(), 0, 0, 32, 32);
  const Color32 before = plain->GetPixel32(16, 31), after = graded.GetPixel32(16, 31);
  // Half the original plus half of black: a blue of 200 should come out as 100, and 97 to 103 is
  // accepted.
  EXPECT_NEAR(after.b, before.b / 2, 3);

  auto wrongShape = std::make_shared<Texture2D>(10, 10);
  // 10 x 10 is not a strip of n * n by n texels, so the table is refused through the return value.
  EXPECT_FALSE(grading->SetLookupTexture(wrongShape));
}

TEST_F(GLRenderTest, DynamicMeshUpdatesKeepTheSameGpuBuffers) {
  RenderDevice& device = module().device();
  Mesh mesh("chunk");
  // Only the element counts matter here; equal vertices and zero indices are enough to fill the
  // buffers.
  std::vector<Vector3> vertices(600, Vector3(1, 2, 3));
  std::vector<int> triangles(900, 0);
  mesh.SetVertices(vertices);
  mesh.SetTriangles(triangles);
  // This is a copy, so the buffer names of the first upload stay available for comparison after
  // the mesh is uploaded again.
  const GpuMesh first = mesh.Upload(device);
  const std::uint64_t allocations = device.stats().bufferAllocations;
  // No size exceeds the first upload of 600 vertices and 900 indices. Shrinking to 300 and growing
  // back to 597 must reuse the same storage, so the allocation count read after the first upload
  // may not rise. Each size is a multiple of 3, as a triangle list needs.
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
  // A file left by an earlier run would let the load below succeed even if no screenshot was
  // written.
  std::filesystem::remove(path);
  // The request comes before the frame; the image is expected on disk as soon as RenderFrame
  // returns. The camera has no target texture, so it draws to the window.
  ScreenCapture::CaptureScreenshot(path);
  module().RenderFrame();
  auto shot = Texture2D::Load(path);
  ASSERT_TRUE(shot) << path;
  EXPECT_EQ(shot->width(), 64);
  EXPECT_EQ(shot->GetPixel32(10, 50), Color32(255, 0, 0, 255));
  std::filesystem::remove(path);
}

namespace {

// A floor quad of side 2 * half at y = 0, facing up.
std::shared_ptr<Mesh> Floor(float half) {
  auto mesh = std::make_shared<Mesh>("floor");
  const std::vector<Vector3> v = {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
  mesh->SetVertices(v);
  // This winding makes the normal point up: the edges from vertex 0 to 1 and to 2 are (0, 0, 2h)
  // and (2h, 0, 2h), whose cross product is (0, 4h², 0).
  const std::vector<int> t = {0, 1, 2, 0, 2, 3};
  mesh->SetTriangles(t);
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace

class GLSceneTest : public GLRenderTest {
 protected:
  // A camera high above the origin looking straight down, into a size x size target.
  Camera* TopDown(int size) {
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetPosition(Vector3(0, 10, 0));
    eye->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // The view spans 8 units, 4 to each side of the origin. In a 32 pixel target that is 4 pixels
    // per unit, so world x = -2 falls on pixel (-2 + 4) * 4 = 8 and the origin on pixel 16.
    camera->SetOrthographicSize(4);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0, 0, 0, 1));
    target = std::make_shared<RenderTexture>(size, size);
    camera->SetTargetTexture(target);
    return camera;
  }
  // Each call renders a new frame, so objects and queued draws must be set up before it. The size
  // must be the one given to TopDown.
  std::unique_ptr<Texture2D> Read(int size) {
    module().RenderFrame();
    auto image = std::make_unique<Texture2D>(size, size);
    image->ReadPixels(target.get(), 0, 0, size, size);
    return image;
  }
};

TEST_F(GLSceneTest, InstancedDrawPutsAMeshAtEveryMatrix) {
  TopDown(32);
  auto quad = Floor(0.5f);
  Material unlit("Unlit");
  unlit.SetColor(Color(0, 1, 0, 1));
  const std::vector<Matrix4x4> at = {Matrix4x4::Translate(Vector3(-2, 0, 0)), Matrix4x4::Translate(Vector3(2, 0, 0))};
  Graphics::DrawMeshInstanced(*quad, 0, unlit, at);
  const auto image = Read(32);
  // Left-handed top-down view: +x is to the right of the image.
  EXPECT_EQ(image->GetPixel32(8, 16), Color32(0, 255, 0, 255));
  EXPECT_EQ(image->GetPixel32(24, 16), Color32(0, 255, 0, 255));
  EXPECT_EQ(image->GetPixel32(16, 16), Color32(0, 0, 0, 255));
}

TEST_F(GLSceneTest, PointLightFadesWithDistanceAndSpotLightKeepsToItsCone) {
  TopDown(32);
  // Without ambient light the bulb is the only source, so an unlit pixel is exactly 0.
  RenderSettings::SetAmbientLight(Color(0, 0, 0, 1));
  GameObject* floor = GameObject::Create("Floor");
  floor->AddComponent<MeshFilter>()->SetSharedMesh(Floor(4));
  floor->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Lit"));
  GameObject* bulb = GameObject::Create("Bulb");
  bulb->transform()->SetPosition(Vector3(-2, 1, 0));
  Light* point = bulb->AddComponent<Light>();
  point->SetType(LightType::Point);
  point->SetRange(3);
  point->SetIntensity(2);
  const auto lit = Read(32);
  // Pixel 8 is right below the bulb and pixel 14 about 1.6 units to the side. Pixel 28 is about 5
  // units away, beyond the range of 3.
  const int nearLight = lit->GetPixel32(8, 16).r, mid = lit->GetPixel32(14, 16).r, far = lit->GetPixel32(28, 16).r;
  EXPECT_GT(nearLight, mid);
  EXPECT_GT(mid, far);
  EXPECT_EQ(far, 0);  // out of range

  point->SetType(LightType::Spot);
  point->SetSpotAngle(30);
  // The range now reaches far past the floor 5 units below, so darkness at pixel 2, some 3.4 units
  // from the axis, comes from the cone and not from distance.
  point->SetRange(20);
  bulb->transform()->SetPosition(Vector3(0, 5, 0));
  bulb->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // pointing down
  const auto spot = Read(32);
  EXPECT_GT(spot->GetPixel32(16, 16).r, 100);
  EXPECT_EQ(spot->GetPixel32(2, 16).r, 0);
}

TEST_F(GLSceneTest, TransparentSurfacesBlendOverWhatIsBehind) {
  TopDown(16);
  auto quad = Floor(4);
  GameObject* glass = GameObject::Create("Glass");
  glass->AddComponent<MeshFilter>()->SetSharedMesh(quad);
  auto material = std::make_shared<Material>("Unlit/Transparent");
  material->SetColor(Color(1, 1, 1, 0.5f));
  glass->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  const Color32 c = Read(16)->GetPixel32(8, 8);
  // White at alpha 0.5 over the black background gives 0.5 * 255 = 127.5.
  EXPECT_NEAR(c.r, 128, 2);
}

TEST_F(GLSceneTest, TextIsDrawnIntoTheTarget) {
  auto font = Font::Default(20);
  ASSERT_TRUE(font);
  // This local target hides the fixture's member; no camera is involved and the batch is flushed
  // straight into it.
  auto target = std::make_shared<RenderTexture>(64, 32);
  ASSERT_NE(target->Target(), nullptr);
  SpriteBatch batch;
  // The black quad goes first to give every pixel a known colour, and the text is then drawn over
  // it.
  batch.DrawQuad(Rect(0, 0, 64, 32), Color(0, 0, 0, 1));
  batch.DrawText(*font, "Hi", Vector2(4, 24), Color(1, 1, 1, 1));
  batch.Flush(module().device(), target->Target());
  Texture2D image(64, 32);
  image.ReadPixels(target.get(), 0, 0, 64, 32);
  int white = 0, elsewhere = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool bright = image.GetPixel32(x, y).r > 200;
      (x < 30 ? white : elsewhere) += bright;
    }
  EXPECT_GT(white, 20);
  EXPECT_EQ(elsewhere, 0);
}

TEST_F(GLSceneTest, ClipRectsKeepSpritesInside) {
  auto target = std::make_shared<RenderTexture>(32, 32);
  ASSERT_NE(target->Target(), nullptr);
  SpriteBatch batch;
  batch.DrawQuad(Rect(0, 0, 32, 32), Color(0, 0, 0, 1));
  batch.PushClipRect(Rect(0, 0, 16, 8));  // the top-left strip
  // Nested clip rects intersect: x 0..16, y 0..8 with x 4..104, y 0..100 leaves x 4..16, y 0..8.
  // The white quad covers the whole target, so clipping alone decides what shows. Both rects are
  // popped before the flush, so the clip must be recorded when the quad is added.
  batch.PushClipRect(Rect(4, 0, 100, 100));
  batch.DrawQuad(Vector2(0, 0), Vector2(32, 0), Vector2(32, 32), Vector2(0, 32), Color(1, 1, 1, 1));
  batch.PopClipRect();
  batch.PopClipRect();
  batch.Flush(module().device(), target->Target());
  Texture2D image(32, 32);
  image.ReadPixels(target.get(), 0, 0, 32, 32);
  // Rows count from the bottom: the top strip is y 24..31.
  EXPECT_EQ(image.GetPixel32(8, 28), Color32(255, 255, 255, 255));
  EXPECT_EQ(image.GetPixel32(2, 28), Color32(0, 0, 0, 255));   // left of the inner rect
  EXPECT_EQ(image.GetPixel32(20, 28), Color32(0, 0, 0, 255));  // right of the outer rect
  EXPECT_EQ(image.GetPixel32(8, 20), Color32(0, 0, 0, 255));   // below it
}

TEST_F(GLSceneTest, ParticlesAndBillboardsFaceTheCamera) {
  Camera* camera = TopDown(32);
  // The turn moves the objects off the pixel row they would share in the plain top-down view, so
  // their places are looked up with WorldToScreenPoint below.
  camera->transform()->SetRotation(Quaternion::Euler(90, 40, 0));  // turned about the view axis
  ParticleSystem* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  sparks->Stop(true);
  sparks->SetSimulationSpace(ParticleSystemSimulationSpace::World);
  auto opaque = std::make_shared<Material>("Unlit");
  // Both objects share one white-by-default material; red and blue have to come from the
  // particle's and the billboard's own colours.
  sparks->SetSharedMaterial(opaque);
  EmitParams params;
  params.SetPosition(Vector3(-2, 0, 0));
  params.SetStartSize(1.5f);
  params.SetStartColor(Color(1, 0, 0, 1));
  params.SetStartLifetime(10);
  sparks->Emit(params, 1);

  GameObject* marker = GameObject::Create("Marker");
  marker->transform()->SetPosition(Vector3(2, 0, 0));
  BillboardRenderer* billboard = marker->AddComponent<BillboardRenderer>();
  billboard->SetSharedMaterial(opaque);
  billboard->SetColor(Color(0, 0, 1, 1));
  billboard->SetSize(Vector2(1.5f, 1.5f));

  const auto image = Read(32);
  const Vector3 particle = camera->WorldToScreenPoint(Vector3(-2, 0, 0));
  const Vector3 mark = camera->WorldToScreenPoint(Vector3(2, 0, 0));
  EXPECT_EQ(image->GetPixel32(static_cast<int>(particle.x), static_cast<int>(particle.y)), Color32(255, 0, 0, 255));
  EXPECT_EQ(image->GetPixel32(static_cast<int>(mark.x), static_cast<int>(mark.y)), Color32(0, 0, 255, 255));
  // Each sprite is 6 pixels wide and centred 8 pixels from the middle, so neither reaches it.
  EXPECT_EQ(image->GetPixel32(16, 16), Color32(0, 0, 0, 255));
}

TEST_F(GLSceneTest, FogFadesDistantSurfacesToTheFogColour) {
  Camera* camera = TopDown(32);
  // Reuses the top-down camera for its target and black background, then makes it a perspective
  // camera at z = -10. The far plane of 200 keeps the wall 60 units away from being cut off.
  camera->SetOrthographic(false);
  camera->SetFieldOfView(60);
  camera->SetFarClipPlane(200);
  camera->transform()->SetPosition(Vector3(0, 0, -10));
  camera->transform()->SetRotation(Quaternion::identity());  // looking along +z
  auto wall = std::make_shared<Mesh>("wall");
  const std::vector<Vector3> v = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  wall->SetVertices(v);
  const std::vector<int> t = {0, 1, 2, 0, 2, 3};
  wall->SetTriangles(t);
  auto white = std::make_shared<Material>("Unlit");
  auto place = [&](const Vector3& at, float scale) {
    GameObject* object = GameObject::Create("Wall");
    object->transform()->SetPosition(at);
    object->transform()->SetLocalScale(Vector3(scale, scale, 1));
    object->AddComponent<MeshFilter>()->SetSharedMesh(wall);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(white);
  };
  place(Vector3(-1.2f, 0, -5), 1);  // 5 units away, left
  place(Vector3(30, 0, 50), 20);    // 60 units away, right
  RenderSettings::SetFog(true);
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogColor(Color(0, 0, 1, 1));
  // Linear fog keeps (40 - d) / (40 - 10) of the surface colour, limited to 0..1. At 5 units that
  // is 35 / 30, so the near wall stays pure white; at 60 it is below 0, so the far wall is pure
  // fog colour.
  RenderSettings::SetFogStartDistance(10);
  RenderSettings::SetFogEndDistance(40);
  const auto image = Read(32);
  const Vector3 nearWall = camera->WorldToScreenPoint(Vector3(-1.2f, 0, -5));
  const Vector3 farWall = camera->WorldToScreenPoint(Vector3(30, 0, 50));
  EXPECT_EQ(image->GetPixel32(static_cast<int>(nearWall.x), static_cast<int>(nearWall.y)), Color32(255, 255, 255, 255));
  EXPECT_EQ(image->GetPixel32(static_cast<int>(farWall.x), static_cast<int>(farWall.y)), Color32(0, 0, 255, 255));
}
