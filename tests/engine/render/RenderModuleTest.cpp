/*
 * Checks the render module as a whole: which objects a frame draws, through which cameras, and
 * what follows the cameras. Tests place boxes, lights, lines or overlays in a headless scene, run
 * frames through Draws() or step(), and read the draw count, the null device's counters or the
 * last frame's figures. The device counters keep adding up over frames, so tests compare them with
 * a value taken beforehand. Screen and quality settings are shared by the whole process, and the
 * tests that change them reset or restore them at the end.
 */
#include "engine/render/RenderModule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/HeadlessRenderFixture.h"

using namespace engine;

namespace {

// Whatever its name says, this is four vertices and two triangles around the origin, enough for
// one draw. RenderersFollowTheirFilterMesh relies on the vertex count of four.
std::shared_ptr<Mesh> Cube() {
  auto mesh = std::make_shared<Mesh>("cube");
  const std::vector<Vector3> v = {
      {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}};
  mesh->SetVertices(v);
  const std::vector<int> t = {0, 1, 2, 0, 2, 3};
  mesh->SetTriangles(t);
  return mesh;
}

// A transform of another kind, for objects whose plain transform is replaced.
class OtherTransform final : public Transform {
 private:
  // The constructor is private, so GameObject needs friendship to build this type in AddComponent.
  friend class engine::GameObject;
  explicit OtherTransform(GameObject* owner) : Transform(owner) {}
};

class RenderModuleTest : public engine::testing::HeadlessRenderFixture {
 protected:
  // Puts a complete drawable into the scene. Each one counts as one draw while it is enabled and
  // in view, and all of them share the fixture's mesh and material.
  MeshRenderer* Place(const Vector3& position, int layer = 0) {
    GameObject* object = GameObject::Create("Box");
    object->SetLayer(layer);
    object->transform()->SetPosition(position);
    object->AddComponent<MeshFilter>()->SetSharedMesh(cube);
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  }

  // GoogleTest builds a new fixture object for each test, so a test that alters the mesh or
  // material cannot affect the next one.
  std::shared_ptr<Mesh> cube = Cube();
  std::shared_ptr<Material> material = std::make_shared<Material>("Lit");
};

}  // namespace

TEST_F(RenderModuleTest, RenderersJoinWhenEnabledAndLeaveWhenDisabledOrDestroyed) {
  MeshRenderer* a = Place(Vector3(0, 0, 0));
  MeshRenderer* b = Place(Vector3(1, 0, 0));
  EXPECT_EQ(Draws(), 2u);
  a->SetEnabled(false);
  EXPECT_EQ(Draws(), 1u);
  a->SetEnabled(true);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Draws(), 1u);
  DestroyImmediate(a->gameObject());
  EXPECT_EQ(Draws(), 0u);
  // The registry is empty although b still exists: an inactive object's renderer is taken out just
  // as a destroyed one is.
  EXPECT_TRUE(RenderRegistry::renderers().empty());
}

// A match server's frames draw nothing, but it can still be asked for one.
TEST_F(RenderModuleTest, AModuleThatDrawsNoFramesSkipsTheRenderStepOnly) {
  Place(Vector3(0, 0, 0));
  module->SetDrawsFrames(false);
  EXPECT_EQ(Draws(), 0u);
  const std::uint64_t before = module->device().stats().drawCalls;
  // Calling RenderFrame directly draws even while the module skips its own frames; the setting
  // governs the frame step, not this call.
  module->RenderFrame();
  EXPECT_EQ(module->device().stats().drawCalls - before, 1u);
  module->SetDrawsFrames(true);
  EXPECT_EQ(Draws(), 1u);
}

TEST_F(RenderModuleTest, CamerasSkipOtherLayersAndWhatIsOutOfView) {
  Place(Vector3(0, 0, 0), 0);
  Place(Vector3(0, 0, 0), 5);
  Place(Vector3(0, 0, -50));  // behind the camera
  Place(Vector3(500, 0, 0));  // far to the side
  // The two boxes at the origin are drawn, because the camera's mask still lets both layers
  // through.
  EXPECT_EQ(Draws(), 2u);
  // The mask has one bit per layer, so 1 << 5 keeps only the box on layer 5.
  camera->SetCullingMask(1 << 5);
  EXPECT_EQ(Draws(), 1u);
  EXPECT_EQ(module->lastFrame().cameras, 1);
}

TEST_F(RenderModuleTest, ShadowedLightKeepsOutOfViewCastersForTheShadowMap) {
  GameObject* sun = GameObject::Create("Sun");
  Light* light = sun->AddComponent<Light>();
  light->SetType(LightType::Directional);
  light->SetShadows(LightShadows::Hard);
  Place(Vector3(0, 0, 0));
  Place(Vector3(0, 0, -15));  // behind the camera, close enough to cast
  step();
  const DeviceStats& stats = module->device().stats();
  EXPECT_GT(stats.shadowPasses, 0u);
  EXPECT_EQ(Draws(), 2u);  // the out-of-view one is a shadow-only item
  // Without shadows the box behind the camera has no reason to be kept, and the count falls from 2
  // to 1.
  light->SetShadows(LightShadows::None);
  EXPECT_EQ(Draws(), 1u);
}

TEST_F(RenderModuleTest, CamerasDrawInDepthOrderIntoTheirTargets) {
  Camera* overlay = GameObject::Create("Overlay")->AddComponent<Camera>();
  overlay->SetDepth(5);
  overlay->SetClearFlags(CameraClearFlags::Depth);
  Camera* first = GameObject::Create("Under")->AddComponent<Camera>();
  first->SetDepth(-1);
  auto target = std::make_shared<RenderTexture>(64, 32);
  first->SetTargetTexture(target);
  // The frame itself creates the render texture, since nothing before this step has used it.
  step();
  EXPECT_EQ(module->lastFrame().cameras, 3);
  EXPECT_TRUE(target->IsCreated());
  // A camera's pixel size follows its target: 64 from the texture here, while the fixture's camera
  // has no texture set and stays at 320.
  EXPECT_EQ(first->pixelWidth(), 64);
  EXPECT_EQ(camera->pixelWidth(), 320);
}

TEST_F(RenderModuleTest, InstancedDrawsAreOneCallPerListAndLastOneFrame) {
  EXPECT_TRUE(Graphics::supportsInstancing());
  std::vector<Matrix4x4> matrices;
  for (int i = 0; i < 50; ++i) matrices.push_back(Matrix4x4::Translate(Vector3(static_cast<float>(i), 0, 0)));
  const std::uint64_t instancedBefore = module->device().stats().instancedDrawCalls;
  // All 50 matrices go out in a single instanced call, so the draw count rises by one rather than
  // by 50.
  Graphics::DrawMeshInstanced(*cube, 0, *material, matrices);
  EXPECT_EQ(Draws(), 1u);
  EXPECT_EQ(module->device().stats().instancedDrawCalls, instancedBefore + 1);
  EXPECT_EQ(Draws(), 0u);  // queued draws are for one frame only
}

TEST_F(RenderModuleTest, LinesAndTrailsDrawOnlyWithTwoPoints) {
  LineRenderer* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->SetPositionCount(1);
  EXPECT_EQ(Draws(), 0u);
  const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  line->SetPositions(points);
  EXPECT_EQ(Draws(), 1u);
  line->SetPosition(7, Vector3(9, 9, 9));  // out of range: ignored
  // Reading past the end gives zero instead of failing, matching the ignored write above.
  EXPECT_EQ(line->GetPosition(7), Vector3::zero());

  line->SetEnabled(false);
  TrailRenderer* trail = GameObject::Create("Trail")->AddComponent<TrailRenderer>();
  trail->SetTime(1);
  // The sample time is passed in, so the test controls the ages of the points without running
  // frames.
  trail->Sample(Vector3(0, 0, 0), 0);
  trail->Sample(Vector3(0, 0, 0.01f), 0.1f);  // closer than minVertexDistance
  EXPECT_EQ(trail->positionCount(), 1);
  trail->Sample(Vector3(0, 0, 1), 0.2f);
  EXPECT_EQ(trail->positionCount(), 2);
  // At time 1.1 the point from time 0 is 1.1 seconds old and over the limit of 1, while the one
  // from 0.2 is 0.9 old and stays. One leaves and one joins, so the count is still 2 and the old
  // second point is now first.
  trail->Sample(Vector3(0, 0, 2), 1.1f);  // the first point has expired
  EXPECT_EQ(trail->positionCount(), 2);
  EXPECT_EQ(trail->GetPosition(0), Vector3(0, 0, 1));
}

TEST_F(RenderModuleTest, OverlaysDrawInOrderAfterTheCameras) {
  std::vector<int> calls;
  // Added first but with order 10, this overlay must run after the one with order -5: the order
  // value decides, not the order of the AddOverlay calls. The returned id is what RemoveOverlay
  // takes.
  const int late = module->AddOverlay(
      [&](SpriteBatch& batch) {
        calls.push_back(2);
        batch.DrawQuad(Rect(0, 0, 10, 10), Color(1, 1, 1, 1));
      },
      10);
  module->AddOverlay(
      [&](SpriteBatch& batch) {
        calls.push_back(1);
        batch.DrawQuad(Rect(0, 0, 5, 5), Color(1, 0, 0, 1));
      },
      -5);
  const std::uint64_t quads = module->device().stats().spriteQuads;
  step();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  // Each callback draws one quad, so both reached the device in this frame.
  EXPECT_EQ(module->device().stats().spriteQuads, quads + 2);
  module->RemoveOverlay(late);
  calls.clear();
  step();
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST_F(RenderModuleTest, RenderTexturesAreMadeOnUseAndRemadeAfterAResize) {
  RenderTexture texture(32, 16);
  EXPECT_FALSE(texture.IsCreated());
  // Asking for the target is what creates it.
  ASSERT_NE(texture.Target(), nullptr);
  EXPECT_TRUE(texture.IsCreated());
  // A new size drops the existing target; the next Target() call builds one at 64 pixels wide.
  texture.SetSize(64, 64);
  EXPECT_FALSE(texture.IsCreated());
  EXPECT_EQ(texture.Target()->width, 64);
  texture.Release();
  EXPECT_FALSE(texture.IsCreated());
}

TEST(ScreenTest, HeadlessScreenFollowsTheDeviceAnswers) {
  // The device answers are static state, so the test resets them before it starts and again at the
  // end to leave nothing behind for other tests.
  Device::Reset();
  EXPECT_EQ(Screen::width(), Device::screenWidth());
  Device::SetScreenSize(800, 600);
  auto device = CreateNullRenderDevice();
  int w = 0, h = 0;
  device->DrawableSize(w, h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 800, 600));
  EXPECT_EQ(Screen::resolutions().front(), (Resolution{800, 600, 60}));
  Device::Reset();
}

TEST_F(RenderModuleTest, LowQualityLevelsDrawNoShadowMap) {
  Light* light = GameObject::Create("Sun")->AddComponent<Light>();
  light->SetType(LightType::Directional);
  light->SetShadows(LightShadows::Soft);
  Place(Vector3(0, 0, 0));
  // The quality level is global; it is saved here and put back at the end.
  const int level = QualitySettings::GetQualityLevel();
  struct Case {
    int level;
    bool shadows;
  };
  // Shadows start at level 2. Level 99 is past the last one and is clamped, which is why the level
  // reads 5 after the loop.
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{5, true}, Case{99, true}}) {
    QualitySettings::SetQualityLevel(c.level);
    const std::uint64_t before = module->device().stats().shadowPasses;
    step();
    EXPECT_EQ(module->device().stats().shadowPasses > before, c.shadows) << c.level;
  }
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  EXPECT_EQ(QualitySettings::names()[5], "Ultra");
  QualitySettings::SetQualityLevel(level);
}

TEST(ScreenTest, HeadlessSetResolutionChangesTheScreenAnswers) {
  Device::Reset();
  Screen::SetResolution(1024, 768, true);
  EXPECT_EQ(Screen::width(), 1024);
  EXPECT_EQ(Screen::height(), 768);
  EXPECT_TRUE(Screen::fullScreen());
  Screen::SetFullScreen(false);
  EXPECT_FALSE(Screen::fullScreen());
  // One bad dimension rejects the whole call, so the earlier width of 1024 stands.
  Screen::SetResolution(0, 100, false);  // ignored
  EXPECT_EQ(Screen::width(), 1024);
  Device::Reset();
}

TEST_F(RenderModuleTest, RenderersFollowTheirFilterMesh) {
  MeshRenderer* renderer = Place(Vector3(0, 0, 0));
  MeshFilter* filter = renderer->GetComponent<MeshFilter>();
  EXPECT_EQ(Draws(), 1u);
  filter->SetSharedMesh(std::make_shared<Mesh>("empty"));
  EXPECT_EQ(Draws(), 0u);
  filter->SetSharedMesh(cube);
  EXPECT_EQ(Draws(), 1u);
  // Clearing this copy stops the draw but leaves the shared mesh with its four vertices, so other
  // users of that mesh are not affected.
  Mesh* own = filter->mesh();  // a private copy replaces the shared mesh
  EXPECT_NE(own, cube.get());
  own->Clear();
  EXPECT_EQ(Draws(), 0u);
  EXPECT_EQ(cube->vertexCount(), 4);
  filter->SetSharedMesh(cube);
  // Losing the filter leaves the renderer without a mesh; it then draws nothing, although it is
  // still enabled.
  DestroyImmediate(filter);
  EXPECT_EQ(Draws(), 0u);
}

TEST_F(RenderModuleTest, RenderersFollowAReplacedTransform) {
  MeshRenderer* renderer = Place(Vector3(0, 0, 0));
  EXPECT_EQ(Draws(), 1u);
  auto* replaced = renderer->gameObject()->AddComponent<OtherTransform>();
  EXPECT_EQ(Draws(), 1u);  // the old transform is gone after this frame
  // Moving the new transform out of view has to stop the draw, which shows that the renderer reads
  // this one and not the transform it started with.
  replaced->SetPosition(Vector3(500, 0, 0));
  EXPECT_EQ(Draws(), 0u);
  replaced->SetPosition(Vector3(0, 0, 0));
  EXPECT_EQ(Draws(), 1u);
}

// The caller of a screenshot learns whether it was written: a file in a
// writable folder is, one in a folder that does not exist is not, with a
// reason naming the file.
TEST_F(RenderModuleTest, ScreenshotsTellWhetherTheyWereWritten) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vornak-screenshot-result";
  // Files left by an earlier run would make the is_regular_file check pass by mistake, so the
  // folder starts out empty. Its "missing" subfolder is not created, which makes the second case
  // fail to write.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  struct Case {
    std::string path;
    bool written;
  };
  const Case cases[] = {{(folder / "shot.png").string(), true}, {(folder / "missing/shot.png").string(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    int calls = 0;
    // Starting from the opposite of the expected result means that a callback which never runs
    // cannot pass the check.
    bool written = !c.written;
    std::string error;
    ScreenCapture::CaptureScreenshot(c.path, [&](bool ok, const std::string& why) {
      ++calls;
      written = ok;
      error = why;
    });
    // The result arrives by the end of this step. The callback refers to locals of this loop pass,
    // so the step has to run before they go out of scope.
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(std::filesystem::is_regular_file(c.path), c.written);
    if (!c.written) {
      EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
  }
  std::filesystem::remove_all(folder);
}
