// Resizing an editor panel by its edges and corners: which way a drag grows
// the panel, the limits and the floor of 1, the kept ratio, and the release
// that ends the drag wherever the pointer is; a grip's light and press.
#include "editor/dialogs/ResizablePanel.h"

#include "editor/dialogs/ResizeHandle.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "core/GlobalEvents.h"
#include "engine/Device.h"
#include "engine/ui/RectTransform.h"
#include "tests/editor/workspace/EditorFixture.h"
#include "ui/widgets/UIManager.h"

namespace {

// Gives the tests one 200 by 100 panel under a UIManager root and counts its two resize signals.
// The root is as large as the screen, so a pointer step of one pixel is one unit of panel size and
// the expected sizes can be worked out from the pointer positions alone.
class ResizablePanelTest : public EditorFixture {
 protected:
  // The base runs first because the listener added below needs its event bus.
  void SetUp() override {
    EditorFixture::SetUp();
    engine::Device::SetScreenSize(1000, 800);
    engine::RectTransform* root = engine::RectTransform::Create("UIRoot");
    root->SetSizeDelta({1000.0f, 800.0f});
    engine::GameObject::Create("UIManager")->AddComponent<UIManager>()->UIRoot = root;
    engine::RectTransform* rect = engine::RectTransform::Create("Panel", root);
    rect->SetSizeDelta({200.0f, 100.0f});
    panel = rect->gameObject()->AddComponent<ResizablePanel>();
    panel->ResizedCallback = [this]() { ++resizes; };
    events->AddEventListener(GlobalEvents::LevelEditorResizablePanelResized, [this]() { ++announced; });
  }
  // The frame after the event lets the panel take in the new position before the test goes on; two
  // moves without it would not be two steps of a drag.
  void MoveTo(float x, float y) {
    Push(engine::MouseMoveEvent(x, y));
    Frame();
  }
  // The cast holds because SetUp adds the panel to an object created as a RectTransform.
  engine::Vector2 Size() const { return static_cast<const engine::RectTransform*>(panel->transform())->sizeDelta(); }

  ResizablePanel* panel = nullptr;
  int resizes = 0;
  int announced = 0;
};

TEST_F(ResizablePanelTest, EachGripGrowsItsSideWithinTheLimitAndNeverBelowOne) {
  struct Case {
    // The flags are handed to StartDragging in this order. A maxWidth of -1 stands for no limit.
    bool dragX, dragY, up, right;
    float maxWidth;
    float toX, toY;
    engine::Vector2 size;
  };
  // The drags start at (500, 400) with a size of 200 by 100. The left edge pulled to 560 gives 200
  // - 60 = 140; pulled to 900 it would give -200, which is raised to 1. Y grows upwards, so going
  // from 400 to 430 adds 30 at the top edge and takes 30 off at the bottom edge.
  const Case cases[] = {
      {true, false, false, false, -1.0f, 560.0f, 400.0f, {140.0f, 100.0f}},  // the left edge to the right shrinks
      {true, false, false, false, -1.0f, 900.0f, 400.0f, {1.0f, 100.0f}},    // past the width: 1
      {true, false, false, true, 300.0f, 700.0f, 400.0f, {300.0f, 100.0f}},  // the limit holds
      {true, false, false, true, -1.0f, 700.0f, 400.0f, {400.0f, 100.0f}},   // no limit
      {false, true, true, false, -1.0f, 700.0f, 430.0f, {200.0f, 130.0f}},   // the top edge up
      {false, true, false, false, -1.0f, 500.0f, 430.0f, {200.0f, 70.0f}},   // the bottom edge up
  };
  for (const Case& c : cases) {
    // One panel serves all the cases, so the size left by the previous case has to be undone
    // first.
    static_cast<engine::RectTransform*>(panel->transform())->SetSizeDelta({200.0f, 100.0f});
    panel->MaxWidth = c.maxWidth;
    // The pointer must be in place before StartDragging, as the change in size is measured from
    // there.
    MoveTo(500.0f, 400.0f);
    panel->StartDragging(c.dragX, c.dragY, c.up, c.right);
    MoveTo(c.toX, c.toY);
    EXPECT_NEAR(Size().x, c.size.x, 0.01f) << c.toX << "," << c.toY;
    EXPECT_NEAR(Size().y, c.size.y, 0.01f) << c.toX << "," << c.toY;
    // The drag was begun by a call, with no button held. The press gives the release something to
    // follow, and the release ends the drag before the next case resets the size.
    Button(true);
    Frame();
    Button(false);
    Frame();
  }
  // Without this check the equality below would also hold if neither signal ever came.
  EXPECT_GT(resizes, 0);
  EXPECT_EQ(resizes, announced);
}

TEST_F(ResizablePanelTest, AKeptRatioFollowsTheLargerChangeAndAReleaseEndsTheDrag) {
  panel->PreserveAspectRatio = true;
  MoveTo(500.0f, 400.0f);
  panel->StartDragging(true, true, true, true);
  // The width changes by 50 and the height by 10, so the width leads: 200 becomes 250, and the
  // height follows at 250 / 2 = 125. Had the height led, the size would be 220 by 110.
  MoveTo(550.0f, 410.0f);
  EXPECT_NEAR(Size().x, 250.0f, 0.01f);
  EXPECT_NEAR(Size().y, 125.0f, 0.01f);
  Button(true);
  Frame();
  Button(false);
  Frame();
  // Taken after the release, so that a later difference can come only from the move that follows.
  const int before = resizes;
  MoveTo(700.0f, 600.0f);
  EXPECT_NEAR(Size().x, 250.0f, 0.01f) << "released: the drag is over";
  EXPECT_EQ(resizes, before);
}

TEST_F(ResizablePanelTest, AGripLightsUnderThePointerAndItsPressDragsItsEdge) {
  auto* image = engine::RectTransform::Create("Grip")->gameObject()->AddComponent<engine::Image>();
  // The grip is not a child of the panel; TargetPanel alone ties the two together.
  auto* grip = image->gameObject()->AddComponent<ResizeHandle>();
  grip->MouseOverImage = image;
  grip->TargetPanel = panel;
  grip->DragX = true;
  grip->DragRight = true;
  // The grip has its resting colour once a frame has run.
  Frame();
  EXPECT_EQ(image->color(), grip->MouseOutColor) << "out until the pointer comes";
  grip->OnMouseOver();
  EXPECT_EQ(image->color(), grip->MouseOverColor);
  grip->OnMouseOut();
  EXPECT_EQ(image->color(), grip->MouseOutColor);

  MoveTo(500.0f, 400.0f);
  grip->OnMouseDown();
  // The pointer also drops by 20, yet the height stays at 100 because the grip was set to drag
  // along X only.
  MoveTo(550.0f, 380.0f);
  EXPECT_EQ(Size(), engine::Vector2(250.0f, 100.0f)) << "the right edge, the width only";
}

}  // namespace
