/*
 * Checks how a camera converts between world, viewport and screen space, how it casts rays through
 * a point, and how the main camera is chosen. Each test builds its cameras through one fixture
 * helper that draws into a render texture of a stated size, so expected pixels follow from that
 * size and not from a window. In the converted points x and y locate the point on the view, while
 * z keeps its depth along the view direction in world units. Most expected values are worked out
 * by hand; the round trip and the held projection are compared with the camera's own answers.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenProjection.h"

using namespace engine;

namespace {

class CameraTest : public engine::testing::EngineFixture {
 protected:
  // A camera at `position` looking along +z, drawing into a width x height target.
  Camera* MakeCamera(int width, int height, const Vector3& position = Vector3::zero()) {
    GameObject* object = GameObject::Create("Camera");
    object->transform()->SetPosition(position);
    Camera* camera = object->AddComponent<Camera>();
    camera->SetTargetTexture(std::make_shared<RenderTexture>(width, height));
    // The ray test relies on this distance: its expected origins all lie at z = 1.
    camera->SetNearClipPlane(1);
    return camera;
  }
};

// Compares each component on its own, so a failure shows which axis is off, and `what` names the
// table row or step that produced it.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

}  // namespace

// With a 90 degree view the half extent at depth 10 is 10 * tan(45) = 10, so y = 5 lands at 0.5 +
// 5 / 20 = 0.75. At 60 degrees it is 10 * tan(30) = 5.7735, which puts that height on the top
// edge.
TEST_F(CameraTest, WorldToScreenAndViewportMatchKnownValues) {
  struct Case {
    const char* name;
    bool orthographic;
    // Degrees for a perspective case; for an orthographic one, half the view's height in world
    // units. With 5, x = 2.5 gives 0.5 + 2.5 / 10 = 0.75.
    float fovOrSize;
    Vector3 world;
    Vector3 viewport;
  };
  // 100 x 100 target: the screen point is the viewport point times 100.
  const std::vector<Case> cases = {
      {"centre", false, 90, {0, 0, 10}, {0.5f, 0.5f, 10}},
      {"right edge at 45 degrees", false, 90, {10, 0, 10}, {1, 0.5f, 10}},
      {"half way up", false, 90, {0, 5, 10}, {0.5f, 0.75f, 10}},
      {"narrow field of view", false, 60, {0, 5.7735f, 10}, {0.5f, 1, 10}},
      {"behind the camera keeps negative depth", false, 90, {0, 0, -4}, {0.5f, 0.5f, -4}},
      {"orthographic", true, 5, {2.5f, -5, 3}, {0.75f, 0, 3}},
      {"orthographic ignores depth", true, 5, {2.5f, -5, 300}, {0.75f, 0, 300}},
  };
  Camera* camera = MakeCamera(100, 100);
  for (const Case& c : cases) {
    // One camera serves all the cases and keeps its settings between them, so each case sets the
    // mode as well as the value that mode uses.
    camera->SetOrthographic(c.orthographic);
    if (c.orthographic)
      camera->SetOrthographicSize(c.fovOrSize);
    else
      camera->SetFieldOfView(c.fovOrSize);
    ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport, c.name);
    ExpectNear(camera->WorldToScreenPoint(c.world), Vector3(c.viewport.x * 100, c.viewport.y * 100, c.viewport.z),
               c.name);
  }
}

TEST_F(CameraTest, ConversionsFollowThePoseAndTheViewportRect) {
  Camera* camera = MakeCamera(200, 100, Vector3(1, 2, 3));
  camera->SetFieldOfView(90);
  camera->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // looks along +x
  camera->SetRect(Rect(0.5f, 0, 0.5f, 1));                        // right half: 100 x 100 pixels
  // The aspect comes from the 100 x 100 pixels of the rect, not from the 200 x 100 texture.
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
  // Screen points count from the corner of the whole target: the rect starts at pixel 100 and its
  // middle is 50 further on, hence 150. Depth is 11 - 1 = 10 along the turned view.
  ExpectNear(camera->WorldToScreenPoint(Vector3(11, 2, 3)), Vector3(150, 50, 10), "straight ahead");
  // Left-handed: with +x forward and y up, +z is to the left.
  ExpectNear(camera->WorldToViewportPoint(Vector3(11, 2, 13)), Vector3(0, 0.5f, 10), "left edge");
}

TEST_F(CameraTest, AProjectionHeldStillAnswersForTheCameraAsItStoodWhenMade) {
  Camera* camera = MakeCamera(200, 100, Vector3(-2, 3, -10));
  camera->transform()->SetRotation(Quaternion::Euler(20, -35, 5));
  camera->SetRect(Rect(0.25f, 0.1f, 0.5f, 0.8f));
  const std::vector<Vector3> points = {{0, 0, 0}, {3, -1, 4}, {-7, 2, 12}, {1, 8, -2}};
  for (const bool ortho : {false, true}) {
    camera->SetOrthographic(ortho);
    // Made after the mode is set, because it has to capture the projection as well as the pose.
    const ScreenProjection projection(*camera);
    std::vector<Vector3> before;
    for (const Vector3& p : points) {
      before.push_back(camera->ViewportToScreenPoint(camera->WorldToViewportPoint(p)));
      ExpectNear(projection.WorldToScreenPoint(p), before.back(), ortho ? "orthographic" : "perspective");
    }
    camera->transform()->SetPosition(Vector3(5, 5, 5));
    for (std::size_t i = 0; i < points.size(); ++i)
      ExpectNear(projection.WorldToScreenPoint(points[i]), before[i], "the camera moved after");
    // Puts the camera back so that the orthographic pass starts from the same pose as the
    // perspective one.
    camera->transform()->SetPosition(Vector3(-2, 3, -10));
  }
}

// The round trip is possible because the screen point carries depth in z; x and y alone would only
// fix a line through the scene. The tilted pose and uneven target keep swapped axes or a missing
// aspect from cancelling out.
TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
  Camera* camera = MakeCamera(320, 180, Vector3(-2, 3, -10));
  camera->transform()->SetRotation(Quaternion::Euler(20, -35, 5));
  const std::vector<Vector3> points = {{0, 0, 0}, {3, -1, 4}, {-7, 2, 12}, {1, 8, -2}};
  for (const bool ortho : {false, true}) {
    camera->SetOrthographic(ortho);
    for (const Vector3& p : points) {
      ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, ortho ? "orthographic" : "perspective");
      ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p, "viewport");
    }
  }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughThePixel) {
  Camera* camera = MakeCamera(100, 100);
  camera->SetFieldOfView(90);
  const Ray centre = camera->ScreenPointToRay(Vector3(50, 50, 0));
  ExpectNear(centre.origin(), Vector3(0, 0, 1), "centre origin");
  ExpectNear(centre.direction(), Vector3(0, 0, 1), "centre direction");
  // At 90 degrees the near plane, 1 away, reaches 1 to each side, so its top right corner is (1,
  // 1, 1). The direction is that same vector scaled to length one, since the camera stands at the
  // origin.
  const Ray corner = camera->ViewportPointToRay(Vector3(1, 1, 0));
  ExpectNear(corner.origin(), Vector3(1, 1, 1), "corner origin");
  ExpectNear(corner.direction(), Vector3(1, 1, 1).normalized(), "corner direction");

  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5);
  // Orthographic rays share one direction and differ in origin: the top left of a view of size 5
  // is (-5, 5) on the near plane.
  const Ray parallel = camera->ViewportPointToRay(Vector3(0, 1, 0));
  ExpectNear(parallel.origin(), Vector3(-5, 5, 1), "orthographic origin");
  ExpectNear(parallel.direction(), Vector3(0, 0, 1), "orthographic direction");
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* other = MakeCamera(10, 10);
  Camera* main = MakeCamera(10, 10);
  main->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), main);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  main->SetEnabled(true);
  main->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Only the untagged camera still counts, as the other one's object is inactive. It was enabled
  // throughout, yet main() never fell back to it.
  EXPECT_EQ(Camera::allCamerasCount(), 1);
  (void)other;
}
