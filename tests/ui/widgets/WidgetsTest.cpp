/*
 * Tries small UI widgets one at a time on a bare canvas, from button looks and controller
 * navigation to typed-out labels and slider fills. The fixture creates the event manager, input
 * manager and event system first, then the canvas that the factory-made controls hang from.
 * Several tests add a component to an inactive object, fill in its fields and only then activate
 * it, because these widgets do their work on being enabled.
 */
#include <gtest/gtest.h>

#include "core/GlobalEventManager.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "input/InputManager.h"
#include "ui/root/EscMenu.h"
#include "ui/widgets/InteractableBehaviour.h"
#include "ui/widgets/SelectableUI.h"
#include "ui/widgets/ShowIfGameVersion.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIColorSwapper.h"
#include "ui/widgets/UIFactory.h"

namespace {

class WidgetsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Input")->AddComponent<InputManager>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = engine::RectTransform::Create("Canvas");
  }
  engine::RectTransform* canvas = nullptr;
};

TEST_F(WidgetsTest, ThePointerOnAButtonSelectsItsLookAndOffReturnsIt) {
  engine::Button* button = UIFactory::MakeButton("Play", canvas, "Play");
  SelectableUI* look = button->GetComponent<SelectableUI>();
  ASSERT_NE(look, nullptr);
  ASSERT_NE(look->GameThemeData, nullptr);
  step();
  engine::PointerEventData pointer(engine::EventSystem::current());
  // The handlers are called directly, so no pointer position matters. Entry 1 of ButtonBackground
  // is the selected colour and entry 0 the resting one.
  look->OnPointerEnter(pointer);
  EXPECT_EQ(look->state(), UISelectionState::Selected);
  EXPECT_EQ(look->ImageToColor->color(), look->GameThemeData->ButtonBackground[1].Color);
  const engine::Behaviour* corners = look->corners();
  ASSERT_NE(corners, nullptr);
  EXPECT_TRUE(corners->gameObject()->activeSelf());
  look->OnPointerExit(pointer);
  EXPECT_EQ(look->state(), UISelectionState::None);
  EXPECT_EQ(look->ImageToColor->color(), look->GameThemeData->ButtonBackground[0].Color);
}

TEST_F(WidgetsTest, ANavigationChainWrapsOnlyWhenAsked) {
  for (const bool wrap : {true, false}) {
    auto* setterObject = engine::GameObject::Create("Setter");
    // Kept inactive until the list and Wrap are filled in; enabled any earlier, the setter would
    // have no buttons to link.
    setterObject->SetActive(false);
    auto* setter = setterObject->AddComponent<ControllerSelectableNavigationSetter>();
    std::vector<engine::Button*> buttons;
    for (const char* name : {"A", "B", "C"}) buttons.push_back(UIFactory::MakeButton(name, canvas));
    for (engine::Button* b : buttons) setter->SelectableList.push_back(b);
    setter->Wrap = wrap;
    setterObject->SetActive(true);  // phones link the list when it is enabled
    // With Wrap, down from C leads to A and up from A leads to C. Without it both ends are null,
    // while the inner link from A to B is there either way.
    EXPECT_EQ(buttons[2]->navigation().selectOnDown.get(), wrap ? buttons[0] : nullptr);
    EXPECT_EQ(buttons[0]->navigation().selectOnUp.get(), wrap ? buttons[2] : nullptr);
    EXPECT_EQ(buttons[0]->navigation().selectOnDown.get(), buttons[1]);
  }
}

TEST_F(WidgetsTest, AColourIndexOutOfRangeWarnsAndKeepsTheColours) {
  auto* swapper = engine::GameObject::Create("Swapper")->AddComponent<UIColorSwapper>();
  swapper->ImageToColor = UIFactory::Panel("Image", canvas);
  swapper->ColorVariants = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1)};
  // Moves to green first, so that keeping the colour differs from falling back to the first
  // variant. With two variants, index 2 is the first one past the end.
  swapper->SetColorIndex(1);
  engine::LogCapture log(true);
  swapper->SetColorIndex(2);
  EXPECT_EQ(swapper->ImageToColor->color(), engine::Color(0, 1, 0, 1));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Unsupported color index: 2, Swapper"));
}

TEST_F(WidgetsTest, ATypingLabelWritesWholeCharactersPerFrameTime) {
  engine::Text* label = UIFactory::Label("Label", canvas, "abcde\nxyz");
  label->gameObject()->SetActive(false);
  auto* writer = label->gameObject()->AddComponent<LineByLineTextWriter>();
  writer->TextField = label;
  writer->CharatersPerSecond = 10.0f;
  writer->WaitForNewLines = 1.0f;
  label->gameObject()->SetActive(true);
  // Raised so that the steps below count in full; a cap under 0.5 s could shorten them and fewer
  // characters would be typed.
  engine::Time::SetMaximumDeltaTime(1.0f);
  stepFrame(0.0);
  // At 10 characters a second, 0.35 s earns 3.5, and only the three whole ones are written. The
  // next 0.25 s makes 0.60 s in all, six characters, which ends just on the newline.
  stepFrame(0.35);
  EXPECT_EQ(label->text(), "abc");
  stepFrame(0.25);
  EXPECT_EQ(label->text(), "abcde\n") << "stops after the newline";
  // Half a second is less than the 1 s wait after a newline, so nothing is added.
  stepFrame(0.5);
  EXPECT_EQ(label->text(), "abcde\n");
}

TEST_F(WidgetsTest, PhonesHideAnAndroidMarkedObjectOnItsFirstEnable) {
  auto* object = engine::GameObject::Create("Marked");
  object->SetActive(false);
  // Set while the object is inactive, because the widget decides on its first enable.
  object->AddComponent<HideIfGameVersion>()->HideIfAndroid = true;
  object->SetActive(true);
  EXPECT_FALSE(object->activeSelf());
  auto* shown = engine::GameObject::Create("SteamOnly");
  shown->SetActive(false);
  auto* show = shown->AddComponent<ShowIfGameVersion>();
  show->ShowIfSteam = true;
  shown->SetActive(true);
  step();
  // The two widgets do not mirror each other: an object marked only for Steam is still active
  // here, even after a full step.
  EXPECT_TRUE(shown->activeSelf()) << "left as designed";
}

TEST_F(WidgetsTest, ScreensOnTheInteractableBaseStopTakingInputUnderThePauseMenu) {
  auto* screen = engine::GameObject::Create("Upgrades")->AddComponent<InteractableBehaviour>();
  EscMenu::OnEscMenuOpen().Invoke(true);
  EXPECT_FALSE(screen->_canvasGroup->interactable());
  EscMenu::OnEscMenuOpen().Invoke(false);
  EXPECT_TRUE(screen->_canvasGroup->interactable());
  // The cast picks the overload that takes a pointer, where null gives an empty string. Markup
  // passes through the filter unchanged.
  EXPECT_EQ(ProfanityChecker::FilterForProfanities(static_cast<const std::string*>(nullptr)), "");
  EXPECT_EQ(ProfanityChecker::FilterForProfanities(std::string("<b>x</b>")), "<b>x</b>");
}

}  // namespace

namespace {

// A slider's fill covers its bar across and runs along it up to the value,
// whatever size its bar is given (a fill of its own size drew a square block).
TEST_F(WidgetsTest, ASlidersFillCoversItsBarUpToTheValue) {
  canvas->SetSizeDelta({800.0f, 600.0f});
  engine::Slider* slider = UIFactory::MakeSlider("Volume", canvas, 0.0f, 10.0f);
  auto* bar = static_cast<engine::RectTransform*>(slider->transform());
  // The bar is resized after the slider was built, so the fill has to follow its bar and not keep
  // an earlier size.
  bar->SetSizeDelta({300.0f, 20.0f});
  for (const float value : {0.0f, 2.5f, 10.0f}) {
    slider->SetValue(value);
    const engine::Rect fill = slider->fillRect()->rect();
    // The range is 0 to 10 on a bar 300 wide: 2.5 gives a fill of 75, 10 gives 300 and 0 gives
    // none, with the height staying at 20.
    EXPECT_FLOAT_EQ(fill.width(), 300.0f * value / 10.0f) << value;
    EXPECT_FLOAT_EQ(fill.height(), 20.0f) << value;
  }
}

}  // namespace
