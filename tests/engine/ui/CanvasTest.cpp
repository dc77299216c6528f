/*
 * Follows a UI canvas from layout through batched vertices to raycasts. Tests build a tree of
 * rects under the root that MakeCanvas returns, call Canvas::ForceUpdateCanvases to bring layout
 * and vertices up to date, then read the batch or cast screen points at it. The inherited canvas
 * pointer names the canvas made last, so a test with two canvases copies it after each MakeCanvas.
 * Positions passed to the helpers are offsets from the screen's centre, (400, 300), while vertices
 * and raycasts use screen coordinates.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "UITestFixture.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

class CanvasTest : public UITest {
 protected:
  // A screen of panels with labels and buttons under a vertical layout.
  void BuildScreen(RectTransform* root, int rows) {
    RectTransform* column = MakeRect("Column", root, {0, 0}, {400, 500});
    column->gameObject()->AddComponent<VerticalLayoutGroup>()->SetSpacing(2);
    for (int i = 0; i < rows; ++i) {
      RectTransform* row = RectTransform::Create("Row" + std::to_string(i), column);
      auto* image = row->gameObject()->AddComponent<Image>();
      row->gameObject()->AddComponent<Button>()->SetTargetGraphic(image);
      RectTransform* label = RectTransform::Create("Label", row);
      // Anchors from zero to one with no extra size stretch the label over its whole row, whatever
      // size the layout gives that row.
      label->SetAnchors(Vector2::zero(), Vector2::one());
      label->SetSizeDelta(Vector2::zero());
      label->gameObject()->AddComponent<Text>()->SetText("Row <b>" + std::to_string(i) + "</b>");
    }
  }
  static Rect VertexBounds(const Canvas& c) {
    // The box starts inside out so that the first vertex sets all four sides. An empty batch
    // leaves it inside out, so callers need at least one vertex.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const SpriteVertex& v : c.vertices()) {
      x0 = std::min(x0, v.position[0]), y0 = std::min(y0, v.position[1]);
      x1 = std::max(x1, v.position[0]), y1 = std::max(y1, v.position[1]);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
  }
};

TEST_F(CanvasTest, AnUnchangedScreenReusesLayoutAndVerticesWithoutAllocating) {
  RectTransform* root = MakeCanvas();
  BuildScreen(root, 20);
  MakeEventSystem();
  Canvas::ForceUpdateCanvases();
  // First-time building happens here, before the counters are read, so that the loop below
  // measures a settled screen.
  step(2);
  const std::uint64_t builds = canvas->batchBuilds();
  const std::uint64_t layouts = Canvas::layoutPasses();
  const std::size_t vertexCount = canvas->vertices().size();
  // The row images alone make 20 quads of 6 vertices, so more than 120 means the labels are in the
  // batch too.
  ASSERT_GT(vertexCount, 20u * 6u);
  // The counter also sees allocations made by the test, so nothing but the updates may stand
  // between this reading and the next.
  const long long before = g_allocations.load();
  for (int i = 0; i < 10; ++i) Canvas::ForceUpdateCanvases();
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_EQ(canvas->batchBuilds(), builds);
  EXPECT_EQ(Canvas::layoutPasses(), layouts);

  // A colour change rebuilds the batch but not the layout; a new size re-runs the layout.
  root->transform()->Find("Column/Row3")->gameObject()->GetComponent<Image>()->SetColor(Color::red());
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(canvas->batchBuilds(), builds + 1);
  EXPECT_EQ(Canvas::layoutPasses(), layouts);
  root->transform()->Find("Column")->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({300, 500});
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Canvas::layoutPasses(), layouts + 1);
  // Counted from the start: one build for the colour and one for the new size.
  EXPECT_EQ(canvas->batchBuilds(), builds + 2);
}

TEST_F(CanvasTest, CanvasGroupAlphaMultipliesDownUnlessIgnoringParents) {
  RectTransform* root = MakeCanvas();
  RectTransform* panel = MakeRect("Panel", root, {0, 0}, {100, 100});
  panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* inner = MakeImage("Inner", panel, {0, 0}, {10, 10});
  auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  Canvas::ForceUpdateCanvases();
  ASSERT_EQ(canvas->vertices().size(), 6u);
  // The two alphas multiply to 0.25, and 63.75 rounds to 64.
  EXPECT_EQ(canvas->vertices()[0].color[3], 64);  // 0.25 of 255
  innerGroup->SetIgnoreParentGroups(true);
  Canvas::ForceUpdateCanvases();
  // The panel's 0.5 no longer applies; the inner 0.5 alone gives 127.5, which rounds to 128.
  EXPECT_EQ(canvas->vertices()[0].color[3], 128);
  innerGroup->SetAlpha(0);
  Canvas::ForceUpdateCanvases();
  // A fully transparent image adds no vertices at all, rather than vertices with zero alpha.
  EXPECT_TRUE(canvas->vertices().empty());
}

TEST_F(CanvasTest, RectMaskClipsChildrenAndTheirRaycasts) {
  RectTransform* root = MakeCanvas();
  RectTransform* view = MakeRect("View", root, {0, 0}, {100, 100});
  view->gameObject()->AddComponent<RectMask2D>();
  // The mask spans 350 to 450 across, and this image 400 to 500, so 400 to 450 stays visible.
  MakeImage("HalfOut", view, {50, 0}, {100, 20});  // right half past the mask
  MakeImage("Outside", view, {300, 0}, {20, 20});
  auto* system = MakeEventSystem();
  Canvas::ForceUpdateCanvases();
  const Rect b = VertexBounds(*canvas);
  EXPECT_NEAR(b.xMin(), 400, 1e-3f);
  EXPECT_NEAR(b.xMax(), 450, 1e-3f);  // cut at the mask's right edge
  EXPECT_NEAR(b.yMin(), 290, 1e-3f);
  EXPECT_NEAR(b.yMax(), 310, 1e-3f);
  std::vector<RaycastResult> hits;
  // This point lies inside HalfOut's own rect but past the mask. The next one is the centre of
  // Outside, and (420, 300) is in the part of HalfOut that still shows.
  system->RaycastAll({470, 300}, hits);
  EXPECT_TRUE(hits.empty());
  system->RaycastAll({700, 300}, hits);
  EXPECT_TRUE(hits.empty());
  system->RaycastAll({420, 300}, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject->name(), "HalfOut");
}

TEST_F(CanvasTest, HigherSortOrderCanvasesDrawAndHitFirst) {
  RectTransform* lowRoot = MakeCanvas();
  Canvas* low = canvas;
  MakeImage("Low", lowRoot, {0, 0}, {100, 100});
  RectTransform* highRoot = MakeCanvas();
  Canvas* high = canvas;
  MakeImage("High", highRoot, {0, 0}, {100, 100});
  // The orders run against both the names and the order of creation, so Low can come first only
  // through its sorting order.
  low->SetSortingOrder(5);
  high->SetSortingOrder(-1);
  auto* system = MakeEventSystem();
  Canvas::ForceUpdateCanvases();
  std::vector<RaycastResult> hits;
  system->RaycastAll({400, 300}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "Low");
  high->SetSortingOrder(10);
  // No canvas update comes between the new order and this cast, so the change must count at once.
  system->RaycastAll({400, 300}, hits);
  EXPECT_EQ(hits[0].gameObject->name(), "High");
}

TEST_F(CanvasTest, CameraCanvasFillsTheCameraViewAndTakesRaycastsThroughIt) {
  Device::SetScreenSize(800, 600);
  GameObject* eye = GameObject::Create("Eye");
  Camera* camera = eye->AddComponent<Camera>();
  RectTransform* root = MakeCanvas();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  canvas->SetPlaneDistance(10);
  Image* image = MakeImage("Centre", root, {0, 0}, {100, 100});
  auto* system = MakeEventSystem();
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(root->rect().width(), 800, 1e-2f);
  // The canvas plane stands at the plane distance in front of the camera, which was left where it
  // was created.
  EXPECT_NEAR(root->transform()->position().z, 10, 1e-3f);
  // The vertices still come out in screen units: the 100-wide image about 400 spans 350 to 450.
  // The tolerance is wider than in the mask test.
  const Rect b = VertexBounds(*canvas);
  EXPECT_NEAR(b.xMin(), 350, 0.05f);
  EXPECT_NEAR(b.xMax(), 450, 0.05f);
  EXPECT_NEAR(b.yMin(), 250, 0.05f);
  std::vector<RaycastResult> hits;
  // Inside the image on both axes, 350 to 450 across and 250 to 350 up; the later point at 460 is
  // 10 past its right edge.
  system->RaycastAll({440, 340}, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].graphic, image);
  system->RaycastAll({460, 300}, hits);
  EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace engine::testing
