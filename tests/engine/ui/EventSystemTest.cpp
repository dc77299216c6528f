/*
 * Follows pointer input from the raycast that finds a target to the callbacks, clicks, drags and
 * scrolling that result. SetUp places two overlapping sibling images, Back and Front, and puts a
 * Recorder on each; both write to one log, so the order of events across objects can be compared.
 * Mouse feeds single pointer steps straight into the event system, while the touch test goes
 * through a scripted input backend and whole frames. Tests that change the tree or a canvas group
 * usually update the canvases before casting again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestFixture.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"

namespace engine::testing {
namespace {

// Writes every pointer callback it gets, tagged with its object's name.
class Recorder final : public Behaviour,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
 public:
  // The log belongs to the test fixture and is only pointed to here, so it must stay alive as long
  // as this component can receive events.
  explicit Recorder(std::vector<std::string>* log) : _log(log) {}
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin-drag"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("end-drag"); }

 private:
  // Entries read as the object's name, a space and the event, such as "Front enter"; the tests
  // match these strings exactly.
  void Add(const char* what) { _log->push_back(gameObject()->name() + " " + what); }
  std::vector<std::string>* _log;
};

class EventSystemTest : public UITest {
 protected:
  // With the screen's centre at (400, 300), Back spans 300 to 500 both ways, and Front spans 450
  // to 500 across and 275 to 325 up. So (475, 300) hits both images and (350, 300) hits Back
  // alone. The closing canvas update lets a test cast rays straight away.
  void SetUp() override {
    UITest::SetUp();
    root = MakeCanvas();
    system = MakeEventSystem();
    // Back covers the centre; Front overlaps its right half and is drawn later.
    back = MakeImage("Back", root, {0, 0}, {200, 200});
    front = MakeImage("Front", root, {75, 0}, {50, 50});
    back->gameObject()->AddComponent<Recorder>(&log);
    front->gameObject()->AddComponent<Recorder>(&log);
    Canvas::ForceUpdateCanvases();
  }
  // One pointer step of the mouse at a screen point.
  void Mouse(Vector2 at, bool pressed = false, bool released = false) {
    // With neither flag set, the step is a plain move.
    system->ProcessPointer(system->mousePointer(), at, pressed, released);
  }

  RectTransform* root = nullptr;
  EventSystem* system = nullptr;
  Image* back = nullptr;
  Image* front = nullptr;
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, RaycastsListTheTopmostTargetFirst) {
  std::vector<RaycastResult> hits;
  system->RaycastAll({475, 300}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject, front->gameObject());
  EXPECT_EQ(hits[1].gameObject, back->gameObject());

  // Not a raycast target: the pointer goes through.
  front->SetRaycastTarget(false);
  // The cast replaces what the list held, so one list can serve several casts.
  system->RaycastAll({475, 300}, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject, back->gameObject());

  // A later sibling order changes which is on top.
  front->SetRaycastTarget(true);
  // Later siblings are drawn over earlier ones, so moving Front to the first place puts it beneath
  // Back.
  front->transform()->SetAsFirstSibling();
  Canvas::ForceUpdateCanvases();
  system->RaycastAll({475, 300}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject, back->gameObject());
}

TEST_F(EventSystemTest, RaycastsRightAfterADestroyDoNotSeeTheDestroyedGraphic) {
  // No canvas update follows, so the cast must skip the destroyed graphic even though the last
  // update still included it.
  DestroyImmediate(front->gameObject());
  std::vector<RaycastResult> hits;
  system->RaycastAll({475, 300}, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject, back->gameObject());
}

TEST_F(EventSystemTest, AClickReachesOnlyTheTopmostTargetInOrder) {
  Mouse({475, 300});
  Mouse({475, 300}, true);
  // Released one pixel from the press but still over Front, which counts as a click.
  Mouse({476, 300}, false, true);
  // Back lies under Front but is its sibling, not its parent: it hears nothing.
  const std::vector<std::string> expected = {"Front enter", "Front down", "Front up", "Front click"};
  EXPECT_EQ(log, expected);

  log.clear();
  Mouse({350, 300});
  // The object being left hears its exit before the new one hears its enter.
  EXPECT_EQ(log, (std::vector<std::string>{"Front exit", "Back enter"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereDoesNotClick) {
  Mouse({475, 300}, true);
  log.clear();
  // The release happens over Back. Front, which took the press, still hears the up, but no click
  // follows because the pointer is no longer over it.
  Mouse({350, 300}, false, true);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Front click"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Front up"), 1);
}

TEST_F(EventSystemTest, CanvasGroupThatStopsRaycastsLetsTheEventThroughAndInteractableBlocksButtons) {
  auto* group = front->gameObject()->AddComponent<CanvasGroup>();
  // Front is still drawn, but the pointer passes through to Back beneath it.
  group->SetBlocksRaycasts(false);
  Canvas::ForceUpdateCanvases();
  Mouse({475, 300}, true);
  Mouse({475, 300}, false, true);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Back click"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Front click"), 0);

  // A group that only turns interaction off still takes the hit, but its button ignores it.
  group->SetBlocksRaycasts(true);
  group->SetInteractable(false);
  auto* button = front->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  Canvas::ForceUpdateCanvases();
  log.clear();
  Mouse({475, 300}, true);
  Mouse({475, 300}, false, true);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
  // The switched-off button still absorbs the hit, so the click does not fall through to Back.
  EXPECT_EQ(std::count(log.begin(), log.end(), "Back click"), 0);
  group->SetInteractable(true);
  Mouse({475, 300}, true);
  Mouse({475, 300}, false, true);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DraggingPastTheThresholdBeginsAndEndsADragWithoutAClick) {
  system->SetPixelDragThreshold(5);
  Mouse({475, 300}, true);
  // Two pixels from the press, which is below the threshold of 5, so no drag starts. The next step
  // is 15 pixels away and starts one.
  Mouse({477, 300});
  EXPECT_EQ(std::count(log.begin(), log.end(), "Front begin-drag"), 0);
  Mouse({490, 300});
  Mouse({491, 300}, false, true);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Front begin-drag"), 1);
  // The number of drag callbacks is left open; what is fixed is one begin and one end.
  EXPECT_GE(std::count(log.begin(), log.end(), "Front drag"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Front end-drag"), 1);
}

TEST_F(EventSystemTest, TouchesFromTheInputDevicePressAndReleaseButtons) {
  ScriptedInputBackend backend;
  Input::SetBackend(&backend);
  auto* button = front->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  InputEvent down;
  down.type = InputEventType::TouchDown;
  // The code identifies the finger; the last check asks about the same pointer number.
  down.code = 3;
  down.x = 475;
  down.y = 300;
  backend.PushNext(down);
  // The frame must begin after the event is pushed and before the step, so that the event system
  // finds the touch in the current frame.
  Input::BeginFrame(1.0);
  step();
  EXPECT_EQ(system->currentSelectedGameObject(), front->gameObject());
  // Copied from the press, so the release has the same touch number and position and can complete
  // a click.
  InputEvent up = down;
  up.type = InputEventType::TouchUp;
  backend.PushNext(up);
  Input::BeginFrame(1.1);
  step();
  // One more frame without events lets the finished touch go, so that it no longer counts as being
  // over an object.
  Input::BeginFrame(1.2);
  step();
  Input::SetBackend(nullptr);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(system->IsPointerOverGameObject(3));
}

TEST_F(EventSystemTest, PressingNothingSelectableClearsTheSelection) {
  auto* button = front->gameObject()->AddComponent<Button>();
  system->SetSelectedGameObject(button->gameObject());
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
  // This point hits Back, which has no selectable control on it, so the press clears the
  // selection.
  Mouse({350, 300}, true);
  Mouse({350, 300}, false, true);
  EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
}

TEST_F(EventSystemTest, ScrollViewMovesContentAndSpringsBack) {
  RectTransform* view = MakeRect("View", root, {-200, 0}, {100, 100});
  // Gives the view a graphic to hit; without one, the drag below would have nothing to land on.
  view->gameObject()->AddComponent<Image>();
  RectTransform* content = RectTransform::Create("Content", view);
  // Pinned to the view's top edge and stretched across it, with a height of 400. In a view 100
  // high that leaves 300 to scroll.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0, 1});
  content->SetSizeDelta({0, 400});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0);
  // Position 1 is the top, with the content at y = 0, and 0 is the bottom, with the content moved
  // up by the full 300. Halfway is 150.
  EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-3f);

  // Drag past the top: elastic overshoot, then it springs back into range.
  scroll->SetVerticalNormalizedPosition(1);
  // The view is centred on (200, 300). The drag pulls down by 100 while the content is already at
  // its top, so it would leave the range.
  Mouse({200, 300}, true);
  Mouse({200, 250});
  Mouse({200, 200});
  Mouse({200, 200}, false, true);
  EXPECT_LT(content->anchoredPosition().y, 0);
  EXPECT_GT(content->anchoredPosition().y, -100);  // rubber band gives less than the pointer moved
  // Gives the spring time to settle; the last check allows half a unit.
  stepSeconds(2);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(EventSystemTest, ScrollBarAndScrollViewDriveEachOther) {
  RectTransform* view = MakeRect("View", root, {-200, 0}, {100, 100});
  RectTransform* content = RectTransform::Create("Content", view);
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0, 1});
  content->SetSizeDelta({0, 400});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  RectTransform* track = MakeRect("Track", root, {-140, 0}, {10, 100});
  RectTransform* handle = RectTransform::Create("Handle", track);
  // With no size of its own, the handle is placed by its anchors alone, which the bar sets.
  handle->SetSizeDelta(Vector2::zero());
  auto* bar = track->gameObject()->AddComponent<Scrollbar>();
  bar->SetDirection(Scrollbar::Direction::BottomToTop);
  bar->SetHandleRect(handle);
  scroll->SetVerticalScrollbar(bar);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
  // The bar's size is the visible share of the content, 100 / 400.
  EXPECT_NEAR(bar->size(), 0.25f, 1e-4f);
  // The handle covers 0.25 of the track and leaves 0.75 to travel, so at value 0.5 it starts at
  // 0.5 * 0.75 = 0.375.
  EXPECT_NEAR(handle->anchorMin().y, 0.375f, 1e-4f);
  // Now the other way round: the bar's value moves the view to its bottom, where the content
  // stands at 300.
  bar->SetValue(0);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
