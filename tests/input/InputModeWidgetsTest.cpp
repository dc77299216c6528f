// Interface pieces that follow the device family: fading and showing per
// mode, a button's colours, the default selection of a panel and its return,
// and keeping a gamepad's selected list item inside its scroll view.
#include "input/InputModeWidgets.h"

#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "input/SelectOnShow.h"

using engine::RectTransform;
using engine::Vector2;

namespace {

// Adds an event system to the input fixture, because selection tests read the currently selected
// object from it.
class InputModeWidgetsTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    eventSystem = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  engine::EventSystem* eventSystem = nullptr;
};

TEST_F(InputModeWidgetsTest, AFadedPieceFollowsItsModeFlagsAndTheDebugTouchSwitch) {
  auto* object = RectTransform::Create("Hint")->gameObject();
  auto* group = object->AddComponent<engine::CanvasGroup>();
  auto* hide = object->AddComponent<HideWithAlphaIfInputMode>();  // hides for keyboard and pad, shows for touch
  frame();
  EXPECT_EQ(group->alpha(), 0.0f);
  const struct {
    InterfaceInputMode mode;
    float alpha;
  } cases[] = {{InterfaceInputMode::TouchControls, 1.0f},
               {InterfaceInputMode::Controller, 0.0f},
               {InterfaceInputMode::KeyboardMouse, 0.0f}};
  for (const auto& c : cases) {
    // The alpha is read straight after the mode change with no frame between, so the piece has to
    // react to the change itself.
    input->SetInterfaceMode(c.mode);
    EXPECT_EQ(group->alpha(), c.alpha) << InterfaceInputModeName(c.mode);
  }
  // Forced touch controls win over the mode: KeyboardMouse would hide this piece, yet ShouldHide
  // now answers false. The switch is static, so it is turned off again before the test goes on.
  InputManager::SetEditorDebug_ForceShowTouchControls(true);
  EXPECT_FALSE(hide->ShouldHide(InterfaceInputMode::KeyboardMouse));
  InputManager::SetEditorDebug_ForceShowTouchControls(false);
  // A value outside the known modes throws instead of falling back to shown or hidden.
  EXPECT_THROW(hide->ShouldHide(static_cast<InterfaceInputMode>(7)), std::logic_error);
}

TEST_F(InputModeWidgetsTest, APadPieceThatAlsoShowsOnTouchHidesOnlyForKeyboardAndMouse) {
  auto* object = RectTransform::Create("PadHint")->gameObject();
  auto* show = object->AddComponent<ShowIfKeyboardOrController>();
  show->ShowOnMode = InterfaceInputMode::Controller;
  show->AlsoShowOnTouchControls = true;
  frame();
  EXPECT_FALSE(object->activeSelf());
  input->SetInterfaceMode(InterfaceInputMode::TouchControls);
  EXPECT_TRUE(object->activeSelf()) << "the mode event reaches it while inactive";
  input->SetInterfaceMode(InterfaceInputMode::Controller);
  EXPECT_TRUE(object->activeSelf());
  input->SetInterfaceMode(InterfaceInputMode::KeyboardMouse);
  EXPECT_FALSE(object->activeSelf());
}

TEST_F(InputModeWidgetsTest, AButtonTakesThePadColoursOnlyWhileAPadIsInUse) {
  auto* object = RectTransform::Create("Button")->gameObject();
  auto* button = object->AddComponent<engine::Button>();
  auto* colours = object->AddComponent<ButtonColorsForControllerMode>();
  // Only the selected colour differs between the two sets, which is enough to tell which one the
  // button was given.
  colours->ControllerColors.selectedColor = engine::Color::red();
  colours->NonControllerColors.selectedColor = engine::Color::green();
  frame();
  EXPECT_EQ(button->colors().selectedColor, engine::Color::green());
  input->SetInterfaceMode(InterfaceInputMode::Controller);
  EXPECT_EQ(button->colors().selectedColor, engine::Color::red());
}

TEST_F(InputModeWidgetsTest, APanelSelectsItsDefaultAndGivesTheSelectionBackWhenItCloses) {
  // Connecting a pad and then pressing a button on it brings the interface into Controller mode,
  // the state the selection steps below start from.
  padConnect(0);
  frame();
  padButton(0, 0, true);
  frame();
  ASSERT_EQ(input->GetInterfaceMode(), InterfaceInputMode::Controller);
  auto* before = RectTransform::Create("Before")->gameObject();
  before->AddComponent<engine::Button>();
  input->SetControllerSelectTarget(before);
  frame();
  ASSERT_EQ(eventSystem->currentSelectedGameObject(), before);

  auto* panel = RectTransform::Create("Panel")->gameObject();
  // The panel is put together while inactive, so DefaultSelectObject is already set when
  // SetActive(true) shows it for the first time.
  panel->SetActive(false);
  auto* first = RectTransform::Create("First", panel->GetComponent<RectTransform>())->gameObject();
  first->AddComponent<engine::Button>();
  auto* select = panel->AddComponent<SelectOnShow>();
  select->DefaultSelectObject = first;
  panel->SetActive(true);
  // The old selection is remembered as soon as the panel is shown, before the default takes over.
  // The move itself may take some frames, so the test runs three before looking.
  EXPECT_EQ(select->previouslySelectedObject(), before);
  frames(3);
  EXPECT_EQ(eventSystem->currentSelectedGameObject(), first);
  panel->SetActive(false);
  frames(3);
  EXPECT_EQ(eventSystem->currentSelectedGameObject(), before);
  // Once the selection is given back the remembered object is dropped, so a later showing starts
  // without a stale pointer.
  EXPECT_EQ(select->previouslySelectedObject(), nullptr);
}

// A list of ten 100-unit items in a 300-unit viewport, content pivoted at its top.
class ScrollSelectTest : public InputModeWidgetsTest {
 protected:
  // Content of 1000 units in a window of 300 leaves 700 units to scroll. The normalized position
  // runs from 1 at the top to 0 at the bottom, so a window whose lower edge is at -430 has (1000 -
  // 430) / 700 as its position.
  void SetUp() override {
    InputModeWidgetsTest::SetUp();
    RectTransform* view = RectTransform::Create("List");
    view->SetSizeDelta({200, 300});
    scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    RectTransform* viewport = RectTransform::Create("Viewport", view);
    viewport->SetAnchorMin({0, 0});
    viewport->SetAnchorMax({1, 1});
    // With the anchors at opposite corners, a zero size delta makes the viewport as large as the
    // list, 200 by 300.
    viewport->SetSizeDelta({0, 0});
    content = RectTransform::Create("Content", viewport);
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    // The pivot and both anchors lie on the top edge, so item offsets count downwards from zero at
    // the top of the content.
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1000});
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    // Unrestricted movement does not pull the content back into range by itself, so the clamping
    // seen in the tests is not owed to the scroll view's elastic or clamped modes.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    for (int i = 0; i < 10; ++i) {
      RectTransform* item = RectTransform::Create("Item", content);
      item->SetAnchorMin({0.5f, 1});
      item->SetAnchorMax({0.5f, 1});
      item->SetSizeDelta({200, 100});
      // This is the item's centre: item 0 spans 0 to -100, and item 9, centred at -950, spans -900
      // to -1000.
      item->SetAnchoredPosition({0, -50.0f - 100.0f * i});
      items.push_back(item->gameObject()->AddComponent<GamePadItemScrollSelect>());
      items.back()->Prepare(scroll, nullptr);
    }
    scroll->SetVerticalNormalizedPosition(1);  // at the top: items 0 to 2 in view
  }
  void select(int index) {
    // OnSelect is called directly, without running a frame, so the scroll position can be read
    // right afterwards.
    engine::BaseEventData e(eventSystem);
    e.SetSelectedObject(items[static_cast<std::size_t>(index)]->gameObject());
    items[static_cast<std::size_t>(index)]->OnSelect(e);
  }
  // The kind of controller used last decides whether a selection scrolls, so each test sets it
  // before selecting.
  void lastActive(engine::mapping::Controller* controller) { player->controllers.SetLastActiveController(controller); }

  engine::ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<GamePadItemScrollSelect*> items;
};

TEST_F(ScrollSelectTest, AnItemInViewStaysAndOneHalfBelowComesUpWithAMargin) {
  lastActive(engine::mapping::InputMapping::custom());
  // Item 1 spans -100 to -200, well within the window from 0 to -300.
  select(1);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "inside the viewport: no scroll";
  // Item 3 spans -400..-300 below the window's lower edge at -300: the new
  // lower edge sits 0.3 item heights under the item's bottom, at -430.
  select(3);
  // That leaves 570 of the 700 units below the window, a position of about 0.814, with the window
  // now spanning -130 to -430.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), (1000.0f - 430.0f) / 700.0f, 1e-4f);
  // Back up to the first item: its top comes 0.3 heights under the window's top.
  select(0);
  // A margin of 30 above item 0 would put the lower edge at -270 and ask for 730 / 700, about
  // 1.04, which is past the top.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "clamped";
}

TEST_F(ScrollSelectTest, ASelectionByMouseNeverScrolls) {
  lastActive(engine::mapping::InputMapping::mouse());
  // Item 5 spans -500 to -600, entirely below the window, so a pad selection would have to scroll
  // here. A pointer is already over the item it selects, and moving the list would pull it away.
  select(5);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

}  // namespace
