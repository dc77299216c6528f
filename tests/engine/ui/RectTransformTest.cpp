/*
 * Checks where rects land on screen by setting anchors, pivots, offsets, parents or scaling and
 * comparing world corners, which equal pixels on these canvases, with values worked out by hand.
 * Expected positions follow one rule: the anchors give a span of the parent, the size delta is
 * added to it, and the anchored position offsets the pivot from the anchor reference. Later tests
 * apply the same arithmetic to objects that are reparented or copied, to show that the transform,
 * its parent links and its values survive. Screen size is changed through Device and takes effect
 * on the next forced canvas update.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::testing {
namespace {

class RectTransformTest : public UITest {};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x(), x, 1e-3f);
  EXPECT_NEAR(r.y(), y, 1e-3f);
  EXPECT_NEAR(r.width(), w, 1e-3f);
  EXPECT_NEAR(r.height(), h, 1e-3f);
}

// Screen-space lower-left corner and size of a rect (overlay: world = pixels).
Rect ScreenRect(const RectTransform& rect) {
  // The lower-left and upper-right corners are enough to describe the rect as long as it isn't
  // rotated.
  Vector3 c[4];
  rect.GetWorldCorners(c);
  return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected800, expected1600;  // screen rects on 800x600 and 1600x1200
};

TEST_F(RectTransformTest, AnchorsAndPivotGiveKnownRectsAtTwoResolutions) {
  // In the top-right case the right edge is 800 - 10 = 790 and the top 600 - 20 = 580, so the
  // lower-left corner is (590, 480). With stretched anchors the size delta is relative to the
  // parent: 800 - 40 = 760 and 600 - 60 = 540.
  const AnchorCase cases[] = {
      {"centred box",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       Rect(350, 275, 100, 50),
       Rect(750, 575, 100, 50)},
      {"top-right corner, pivot top-right",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {200, 100},
       Rect(590, 480, 200, 100),
       Rect(1390, 1080, 200, 100)},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -60},
       Rect(20, 30, 760, 540),
       Rect(20, 30, 1560, 1140)},
      {"bottom strip, pivot bottom-left",
       {0, 0},
       {1, 0},
       {0, 0},
       {5, 5},
       {-10, 40},
       Rect(5, 5, 790, 40),
       Rect(5, 5, 1590, 40)},
      {"half width from the left",
       {0, 0.5f},
       {0.5f, 0.5f},
       {0, 0.5f},
       {0, 0},
       {0, 30},
       Rect(0, 285, 400, 30),
       Rect(0, 585, 800, 30)},
  };
  // All cases share one canvas, so earlier rects remain as siblings; they don't affect later ones
  // because no layout group is involved.
  RectTransform* root = MakeCanvas(800, 600);
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rect = RectTransform::Create(c.name, root);
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetSizeDelta(c.sizeDelta);
    rect->SetAnchoredPosition(c.anchoredPosition);
    Canvas::ForceUpdateCanvases();
    const Rect s = ScreenRect(*rect);
    ExpectRect(s, c.expected800.x(), c.expected800.y(), c.expected800.width(), c.expected800.height());
    Device::SetScreenSize(1600, 1200);
    Canvas::ForceUpdateCanvases();
    const Rect big = ScreenRect(*rect);
    ExpectRect(big, c.expected1600.x(), c.expected1600.y(), c.expected1600.width(), c.expected1600.height());
    // The next case expects to start at 800x600, so the size is restored and applied before the
    // loop continues.
    Device::SetScreenSize(800, 600);
    Canvas::ForceUpdateCanvases();
  }
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchorsKeepTheOtherEdge) {
  RectTransform* root = MakeCanvas(800, 600);
  RectTransform* rect = RectTransform::Create("Panel", root);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsetMin({10, 20});
  rect->SetOffsetMax({-30, -40});
  // The offsets are insets from the stretched edges: 800 - 10 - 30 = 760 and 600 - 20 - 40 = 540.
  // No canvas update comes between the setters and this read, so they must take effect at once.
  ExpectRect(ScreenRect(*rect), 10, 20, 760, 540);
  EXPECT_NEAR(rect->offsetMin().x, 10, 1e-4f);
  EXPECT_NEAR(rect->offsetMax().y, -40, 1e-4f);

  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({100, 100});
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 250);
  // Only the named axis changes; the height stays at 100.
  EXPECT_NEAR(rect->rect().width(), 250, 1e-4f);
  EXPECT_NEAR(rect->rect().height(), 100, 1e-4f);
}

TEST_F(RectTransformTest, DirectTransformWritesBecomeTheAnchoredPosition) {
  RectTransform* root = MakeCanvas(800, 600);
  RectTransform* rect = MakeRect("Moved", root, {0, 0}, {10, 10});
  rect->transform()->SetLocalPosition({25, -5, 0});
  EXPECT_EQ(rect->anchoredPosition(), Vector2(25, -5));
  // A parent resize keeps the adopted anchored position.
  Device::SetScreenSize(1000, 600);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(rect->anchoredPosition(), Vector2(25, -5));
  // The anchor is at the parent's centre, which moves from 400 to 500 when the screen widens, so
  // the box ends up at 500 + 25.
  EXPECT_NEAR(rect->transform()->position().x, 525, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPointsAndBack) {
  RectTransform* root = MakeCanvas(800, 600);
  RectTransform* rect = MakeRect("Box", root, {100, 50}, {200, 100});
  Vector2 local;
  // The box is centred at (400 + 100, 300 + 50), so this point maps to its local origin. The null
  // camera means that screen and world coordinates coincide.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {500, 350}, nullptr, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {410, 310}));
  // The box spans x 400 to 600, so 395 is just outside while 410 is inside.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {395, 310}));
  const Vector2 screen = RectTransformUtility::WorldToScreenPoint(nullptr, rect->transform()->position());
  EXPECT_EQ(screen, Vector2(500, 350));
}

TEST_F(RectTransformTest, ScalerMatchesWidthHeightOrABlend) {
  struct Case {
    Vector2 screen;
    float match;
    float expected;
  };
  // Match 0 uses the width ratio, 1 the height ratio. For the blend the logarithms are averaged:
  // the ratios 2 and 0.5 have base-2 logs 1 and -1, whose mean 0 gives a scale of 1, where a plain
  // average would give 1.25.
  const Case cases[] = {
      {{1920, 1080}, 0, 1.0f},
      {{3840, 2160}, 0, 2.0f},
      {{1920, 540}, 1, 0.5f},
      {{3840, 540}, 0.5f, 1.0f},  // twice as wide, half as high: log blend is 1
  };
  RectTransform* root = MakeCanvas();
  auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  for (const Case& c : cases) {
    scaler->SetMatchWidthOrHeight(c.match);
    Device::SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    // The root rect is measured in canvas units, so multiplied by the scale it must give back the
    // screen width, for example 1920 * 2 = 3840.
    EXPECT_NEAR(root->rect().width() * canvas->scaleFactor(), c.screen.x, 1e-2f);
  }
}

TEST_F(RectTransformTest, SafeAreaFittingUsesTheSafeFractions) {
  RectTransform* root = MakeCanvas(1000, 500);
  RectTransform* safe = RectTransform::Create("Safe", root);
  // The safe area becomes anchor fractions of the screen: x from 0.05 to 0.95 and y from 0 to
  // 0.96.
  RectTransformUtility::FitToSafeArea(*safe, Rect(50, 0, 900, 480), {1000, 500});
  const Rect s = ScreenRect(*safe);
  ExpectRect(s, 50, 0, 900, 480);
}

TEST_F(RectTransformTest, AUIObjectsTransformIsItsRectTransform) {
  RectTransform* root = MakeCanvas();
  RectTransform* panel = MakeRect("Panel", root, {0, 0}, {100, 50});
  GameObject* object = panel->gameObject();
  EXPECT_EQ(object->transform(), panel);
  EXPECT_EQ(object->GetComponent<Transform>(), panel);
  EXPECT_EQ(object->GetComponent<RectTransform>(), panel);
  EXPECT_EQ(RectTransform::Of(object), panel);
  // The rect transform replaces the plain transform instead of sitting beside it, so the object
  // has a single component.
  EXPECT_EQ(object->componentCount(), 1u);
  EXPECT_EQ(panel->parent(), root);
  // The rect's values are the world pose.
  panel->SetAnchoredPosition({30, -20});
  // The canvas centre is (400, 300), so an anchored position of (30, -20) puts the panel at (430,
  // 280).
  EXPECT_EQ(panel->position(), (Vector3{430, 280, 0}));

  // A plain object asked for a rect transform gets one as its transform.
  GameObject* plain = GameObject::Create("Plain", root);
  auto* rect = plain->AddComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  // Adding the component swaps out the object's transform, and the parent given at creation must
  // survive the swap.
  EXPECT_EQ(plain->transform(), rect);
  EXPECT_EQ(rect->parentRectTransform(), root);
  EXPECT_EQ(plain->AddComponent<Image>()->GetComponent<RectTransform>(), rect);
  // An object created without a rect transform yields null, so callers have to check the result.
  EXPECT_EQ(RectTransform::Of(GameObject::Create("Scene object")), nullptr);
}

TEST_F(RectTransformTest, MovingToAnotherParentLaysTheSubtreeOut) {
  RectTransform* root = MakeCanvas();
  RectTransform* left = MakeRect("Left", root, {-200, 0}, {200, 100});   // x 100..300, y 250..350
  RectTransform* right = MakeRect("Right", root, {200, 0}, {400, 300});  // x 400..800, y 150..450
  RectTransform* badge = MakeRect("Badge", left, {-5, -5}, {50, 20});
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetPivot({1, 1});
  RectTransform* fill = MakeRect("Fill", left, {0, 0}, {-10, -10});
  fill->SetAnchors({0, 0}, {1, 1});
  RectTransform* corner = MakeRect("Corner", fill, {0, 0}, {4, 4});
  corner->SetAnchors({1, 1}, {1, 1});
  // The parent's top-right corner is (300, 350). Less 5 on both axes that is the badge's pivot at
  // (295, 345), and its 50x20 size puts the lower-left corner at (245, 325).
  ExpectRect(ScreenRect(*badge), 245, 325, 50, 20);
  ExpectRect(ScreenRect(*fill), 105, 255, 190, 90);

  // Keeping the local values: the anchored position holds in the new parent.
  badge->gameObject()->transform()->SetParent(right->gameObject()->transform(), false);
  fill->gameObject()->transform()->SetParent(right, false);
  // The same offset of -5 now counts from the new parent's corner at (800, 450), which moves the
  // badge across the screen.
  ExpectRect(ScreenRect(*badge), 745, 425, 50, 20);
  EXPECT_EQ(badge->anchoredPosition(), (Vector2{-5, -5}));
  ExpectRect(ScreenRect(*fill), 405, 155, 390, 290);
  // This child was never touched directly; it has to follow its stretched parent, whose new corner
  // (795, 445) less half of its size 4 gives (793, 443).
  ExpectRect(ScreenRect(*corner), 793, 443, 4, 4);

  // Keeping the world pose: the anchored position is read from it.
  badge->SetParent(left);
  ExpectRect(ScreenRect(*badge), 745, 425, 50, 20);
  // The pivot stays at (795, 445) in the world, which is (495, 95) away from the old parent's
  // corner at (300, 350).
  EXPECT_EQ(badge->anchoredPosition(), (Vector2{495, 95}));
}

TEST_F(RectTransformTest, CopiesOfUIObjectsKeepTheirRectTransforms) {
  RectTransform* root = MakeCanvas();
  RectTransform* panel = MakeRect("Panel", root, {-10, -10}, {120, 40});
  panel->SetAnchors({1, 1}, {1, 1});
  panel->SetPivot({1, 1});
  // A frame with nothing but its rect, around an image that fills it.
  RectTransform* frame = MakeRect("Frame", panel, {0, 0}, {-8, -8});
  frame->SetAnchors({0, 0}, {1, 1});
  Image* icon = MakeImage("Icon", frame, {0, 0}, {0, 0});
  icon->rectTransform()->SetAnchors({0, 0}, {1, 1});
  // The panel spans 670 to 790 by 550 to 590. The frame's delta of -8 insets it by 4 on each side,
  // and the icon fills the frame, hence 112x32 at (674, 554).
  ExpectRect(ScreenRect(*icon->rectTransform()), 674, 554, 112, 32);
  // A spacer with nothing but its rect and nothing beneath it.
  MakeRect("Spacer", panel, {3, 4}, {10, 6});

  const Template stored = Template::FromObject(*panel->gameObject());
  // The world position given here is where the original panel's pivot already is, so the copy
  // should work out the same anchored position of (-10, -10).
  GameObject* fromTemplate = Instantiate(stored, root, Vector3{790, 590, 0}, Quaternion::identity());
  GameObject* duplicate = Instantiate(*panel->gameObject(), root);
  // The stored template and the direct copy take different routes, so both are held to the same
  // expectations.
  for (GameObject* copy : {fromTemplate, duplicate}) {
    ASSERT_NE(copy, nullptr);
    RectTransform* rect = RectTransform::Of(copy);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(copy->transform(), rect);
    EXPECT_EQ(rect->parentRectTransform(), root);
    EXPECT_EQ(rect->anchorMin(), (Vector2{1, 1}));
    EXPECT_EQ(rect->pivot(), (Vector2{1, 1}));
    EXPECT_EQ(rect->sizeDelta(), (Vector2{120, 40}));
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{-10, -10}));
    RectTransform* copiedFrame = RectTransform::Of(rect->Find("Frame"));
    ASSERT_NE(copiedFrame, nullptr);
    EXPECT_EQ(copiedFrame->parentRectTransform(), rect);
    const Image* copiedIcon = copy->GetComponentInChildren<Image>();
    ASSERT_NE(copiedIcon, nullptr);
    ASSERT_NE(copiedIcon->rectTransform(), nullptr);
    // The copied icon must hang under the copied frame; a link back to the original frame would
    // give the same screen rect and pass the check below.
    EXPECT_EQ(copiedIcon->rectTransform()->parentRectTransform(), copiedFrame);
    ExpectRect(ScreenRect(*copiedIcon->rectTransform()), 674, 554, 112, 32);
    // An object with neither extra components nor children is easy to lose in a copy, so its size
    // and position are checked separately.
    RectTransform* spacer = RectTransform::Of(rect->Find("Spacer"));
    ASSERT_NE(spacer, nullptr);
    EXPECT_EQ(spacer->sizeDelta(), (Vector2{10, 6}));
    EXPECT_EQ(spacer->anchoredPosition(), (Vector2{3, 4}));
  }
}

}  // namespace
}  // namespace engine::testing
