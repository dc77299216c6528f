/*
 * Drives the UI controls through their setters, through simulated pointer steps and through typed
 * text. SetUp makes one canvas and one event system for each test, Make hangs a control with its
 * own image under that canvas, and Click sends a press and a release through the event system. A
 * canvas update or a step comes before a click, so that the hit is tested against current
 * positions. Events are observed by listeners that capture the test's locals by reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestFixture.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::testing {
namespace {

class ControlsTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    root = MakeCanvas();
    system = MakeEventSystem();
  }
  // The control and its target image sit on one object, so a pointer that hits the image reaches
  // the control there. The position is an offset from the screen's centre, (400, 300).
  template <class T>
  T* Make(const std::string& name, Vector2 position = {0, 0}, Vector2 size = {160, 30}) {
    Image* image = MakeImage(name, root, position, size);
    T* control = image->gameObject()->template AddComponent<T>();
    control->SetTargetGraphic(image);
    return control;
  }
  // A click needs a press and then a release over the same object, so the two go in as separate
  // pointer steps.
  void Click(Vector2 at) {
    system->ProcessPointer(system->mousePointer(), at, true, false);
    system->ProcessPointer(system->mousePointer(), at, false, true);
  }
  RectTransform* root = nullptr;
  EventSystem* system = nullptr;
};

TEST_F(ControlsTest, SetWithoutNotifyChangesValuesSilently) {
  int events = 0;
  auto* toggle = Make<Toggle>("Toggle", {0, 100});
  toggle->onValueChanged.AddListener([&events](bool) { ++events; });
  auto* slider = Make<Slider>("Slider", {0, 50});
  slider->onValueChanged.AddListener([&events](float) { ++events; });
  auto* dropdown = Make<Dropdown>("Dropdown", {0, 0});
  dropdown->AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
  dropdown->onValueChanged.AddListener([&events](int) { ++events; });
  auto* field = Make<InputField>("Field", {0, -50});
  field->onValueChanged.AddListener([&events](std::string) { ++events; });

  toggle->SetIsOnWithoutNotify(true);
  slider->SetValueWithoutNotify(0.75f);
  dropdown->SetValueWithoutNotify(2);
  field->SetTextWithoutNotify("quiet");
  // All four listeners raise the same counter, so 0 covers every control at once.
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(field->text(), "quiet");

  // The new values differ from the silent ones set above, so each of these four calls is a real
  // change and raises one event.
  toggle->SetIsOn(false);
  slider->SetValue(0.25f);
  dropdown->SetValue(0);
  field->SetText("loud");
  EXPECT_EQ(events, 4);
  // Setting the value it already has raises nothing.
  slider->SetValue(0.25f);
  dropdown->SetValue(0);
  EXPECT_EQ(events, 4);
}

TEST_F(ControlsTest, SliderClampsWholeNumbersAndFollowsThePointer) {
  auto* slider = Make<Slider>("Slider", {0, 0}, {200, 20});
  RectTransform* fill = RectTransform::Create("Fill", slider->rectTransform());
  // With no size of its own, the fill's extent comes from its anchors alone, which the slider
  // moves.
  fill->SetSizeDelta({0, 0});
  slider->SetFillRect(fill);
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  slider->SetValue(3.6f);
  // Whole numbers round to the nearest, so 3.6 becomes 4; 42 is then held to the maximum of 10,
  // which puts the fill's right anchor at 1.
  EXPECT_FLOAT_EQ(slider->value(), 4);
  slider->SetValue(42);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
  Canvas::ForceUpdateCanvases();
  // A press at a quarter of the track: 300 + 0.25 * 200.
  Click({350, 300});
  EXPECT_FLOAT_EQ(slider->value(), 2);  // 2.5 rounds half to even
  // The fill follows the rounded value, 2 of 10, and not the pointer's quarter of the track.
  EXPECT_NEAR(fill->anchorMax().x, 0.2f, 1e-5f);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
  auto* group = root->gameObject()->AddComponent<ToggleGroup>();
  Toggle* toggles[3];
  for (int i = 0; i < 3; ++i) {
    toggles[i] = Make<Toggle>("T" + std::to_string(i), {0, i * 40.0f});
    toggles[i]->SetGroup(group);
  }
  // Switched on before the listeners are added, so this change is not in the record.
  toggles[0]->SetIsOn(true);
  std::vector<std::pair<int, bool>> changes;
  for (int i = 0; i < 3; ++i)
    toggles[i]->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back({i, on}); });
  toggles[2]->SetIsOn(true);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  // The toggle that loses its place reports off before the new one reports on.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
  // The last one on cannot be switched off unless the group allows it.
  toggles[2]->SetIsOn(false);
  // The group turns the request down, so the toggle stays on.
  EXPECT_TRUE(toggles[2]->isOn());
  group->SetAllowSwitchOff(true);
  toggles[2]->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, DropdownOpensChoosesAndCloses) {
  auto* dropdown = Make<Dropdown>("Dropdown", {0, 100}, {200, 30});
  RectTransform* captionRect = RectTransform::Create("Label", dropdown->rectTransform());
  auto* caption = captionRect->gameObject()->AddComponent<Text>();
  dropdown->SetCaptionText(caption);
  dropdown->AddOptions(std::vector<std::string>{"Easy", "Normal", "Hard"});
  EXPECT_EQ(caption->text(), "Easy");
  // -1 is no option's index, so a listener that never ran can be told from one that chose the
  // first option.
  int chosen = -1;
  dropdown->onValueChanged.AddListener([&chosen](int v) { chosen = v; });
  Canvas::ForceUpdateCanvases();
  Click({400, 400});
  ASSERT_TRUE(dropdown->IsExpanded());
  ASSERT_EQ(dropdown->items().size(), 3u);
  // Opening moves the selection to the item of the current value, here the first. Choosing an item
  // hands the selection back to the dropdown.
  EXPECT_EQ(system->currentSelectedGameObject(), dropdown->items()[0]->gameObject());
  // The first click created the items, so they need a layout before they can be hit. The dropdown
  // is 30 high about y = 400, which puts its bottom edge at 385 and the third item's centre at
  // 325.
  Canvas::ForceUpdateCanvases();
  // Items hang below the caption, 24 units each: the third is centred 60 below its bottom edge.
  Click({400, 385 - 24 * 2 - 12});
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(caption->text(), "Hard");
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(system->currentSelectedGameObject(), dropdown->gameObject());

  // Cancel closes it unchanged; so does a click outside.
  dropdown->Show();
  EXPECT_TRUE(system->SendCancel());
  EXPECT_FALSE(dropdown->IsExpanded());
  dropdown->Show();
  step();
  Click({50, 50});
  EXPECT_FALSE(dropdown->IsExpanded());
  // Neither way of closing picked another option.
  EXPECT_EQ(chosen, 2);
}

TEST_F(ControlsTest, SelectionStatesTintTheTargetGraphic) {
  auto* button = Make<Button>("Button");
  ColorBlock colors;
  colors.normalColor = Color(1, 1, 1, 1);
  colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
  colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  colors.selectedColor = Color(0.8f, 0.8f, 1, 1);
  colors.disabledColor = Color(0.3f, 0.3f, 0.3f, 0.5f);
  // With no fade the tint reaches its colour at once, so it can be read straight after each
  // pointer step.
  colors.fadeDuration = 0;
  button->SetColors(colors);
  // Reads the tint from the canvas renderer, where the control applies it, rather than the image's
  // own colour.
  const auto tint = [&] { return button->targetGraphic()->canvasRenderer()->GetColor(); };
  Canvas::ForceUpdateCanvases();
  PointerEventData& mouse = system->mousePointer();
  system->ProcessPointer(mouse, {400, 300}, false, false);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
  EXPECT_EQ(tint(), colors.highlightedColor);
  system->ProcessPointer(mouse, {400, 300}, true, false);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(tint(), colors.pressedColor);
  system->ProcessPointer(mouse, {400, 300}, false, true);
  // The press selected the button. Once the pointer leaves, the highlight no longer covers that,
  // and the selected colour shows.
  system->ProcessPointer(mouse, {100, 100}, false, false);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
  EXPECT_EQ(tint(), colors.selectedColor);
  button->SetInteractable(false);
  EXPECT_EQ(tint(), colors.disabledColor);
  // Disabling the button also drops its selection, which is why it comes back as normal and not as
  // selected.
  EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
  button->SetInteractable(true);
  EXPECT_EQ(tint(), colors.normalColor);
}

// One row of the typing table: the field's settings, the characters fed in and the text that must
// remain. A \b among the typed characters is a backspace, and a limit of 0 sets no limit.
struct TypingCase {
  const char* name;
  InputField::ContentType type;
  int limit;
  bool upper;
  const char* typed;
  const char* expected;
};

TEST_F(ControlsTest, InputFieldFiltersTypedTextByContentTypeAndLimit) {
  // Characters are filtered before they count towards the limit: the pin row drops the letter from
  // "12a3456" and still keeps four digits. The limit counts characters and not bytes, so three
  // characters with two accented letters among them keep five bytes of UTF-8.
  const TypingCase cases[] = {
      {"standard with backspace", InputField::ContentType::Standard, 0, false, "helo\blo", "hello"},
      {"integer keeps one leading minus", InputField::ContentType::IntegerNumber, 0, false, "-1-2a3", "-123"},
      {"decimal takes one point", InputField::ContentType::DecimalNumber, 0, false, "3.1.4", "3.14"},
      {"decimal takes a comma as its one point", InputField::ContentType::DecimalNumber, 0, false, "3,1.4", "3,14"},
      {"pin is digits only", InputField::ContentType::Pin, 4, false, "12a3456", "1234"},
      {"alphanumeric drops symbols", InputField::ContentType::Alphanumeric, 0, false, "ab-c_1!", "abc1"},
      {"name capitalises words", InputField::ContentType::Name, 0, false, "ada  lovelace", "Ada Lovelace"},
      {"email takes one at sign", InputField::ContentType::EmailAddress, 0, false, "a@b@c.d", "a@bc.d"},
      {"limit counts characters", InputField::ContentType::Standard, 3, false, "\xC3\xA9t\xC3\xA9s",
       "\xC3\xA9t\xC3\xA9"},
      {"upper case", InputField::ContentType::Standard, 0, true, "abc1", "ABC1"},
  };
  auto* field = Make<InputField>("Field");
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One field serves all rows, so the previous row's text has to go before the new settings
    // apply.
    field->SetTextWithoutNotify("");
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    field->SetUpperCase(c.upper);
    field->ActivateInputField();
    field->ProcessText(c.typed);
    EXPECT_EQ(field->text(), c.expected);
    // Ends this edit, so that the next row's activation starts a new one.
    field->DeactivateInputField();
  }
}

TEST_F(ControlsTest, InputFieldEndsEditOnReturnAndRestoresOnEscape) {
  auto* field = Make<InputField>("Field");
  RectTransform* labelRect = RectTransform::Create("Text", field->rectTransform());
  auto* label = labelRect->gameObject()->AddComponent<Text>();
  field->SetTextComponent(label);
  field->SetContentType(InputField::ContentType::Password);
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&ended](std::string text) { ended.push_back(text); });
  field->SetText("old");
  // Selecting the field is enough to start editing; no click is needed.
  system->SetSelectedGameObject(field->gameObject());
  EXPECT_TRUE(field->isFocused());
  // Three backspaces remove "old", "new" is typed, and the line feed ends the edit instead of
  // entering the text.
  field->ProcessText("\b\b\bnew\n");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"new"});
  // The label shows one star per character, while the end event above carried the plain text.
  EXPECT_EQ(label->text(), "***");

  field->ActivateInputField();
  field->ProcessText("er");
  ASSERT_EQ(field->text(), "newer");
  // Escape: the edit ends with the text from before it.
  ScriptedInputBackend backend;
  Input::SetBackend(&backend);
  InputEvent escape;
  escape.type = InputEventType::KeyDown;
  escape.key = KeyCode::Escape;
  backend.PushNext(escape);
  // Moves the queued key into the current frame, where OnUpdateSelected looks for it, so it must
  // run between the two.
  Input::BeginFrame(2.0);
  BaseEventData data(system);
  field->OnUpdateSelected(data);
  // The backend is a local of this test, so it is detached before it goes out of scope.
  Input::SetBackend(nullptr);
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(field->wasCanceled());
  // Escape goes back to the text the second edit began with, "new", and drops the "er".
  EXPECT_EQ(field->text(), "new");
}

}  // namespace
}  // namespace engine::testing
