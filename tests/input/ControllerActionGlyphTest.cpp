// Button prompts over the game's own bindings and icon tables: which picture
// a prompt shows per device family, the touch prompt, a key the player
// remapped on the desktop platform, the pad looks by name, the element-name
// fallback and "N/A", and the tutorial tracker's press threshold.
#include "input/ControllerActionGlyph.h"

#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/LogCapture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "input/GamepadTemplateGlyphs.h"
#include "input/GoogleInputSDKInputMap.h"
#include "input/InputGraphicReplacement.h"
#include "input/InputSDKInitialization.h"

using engine::mapping::ActionElementMap;
using engine::mapping::AxisRange;
using engine::mapping::ControllerType;
using Style = GamepadTemplateGlyphs::GlyphStyle;

namespace {

// Builds a prompt by hand: a root with the glyph component and three children for the picture, the
// label and the touch prompt. The tests change the action or the input mode and read the result
// from those children.
class ControllerActionGlyphTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    // The replacement table is one shared instance that outlives a test. A remapped key left in it
    // would change the pictures of the next test, so it is emptied here and again in TearDown.
    GoogleInputSDK::InputGraphicReplacement::Instance().Clear();
    engine::RectTransform* root = engine::RectTransform::Create("Prompt");
    glyph = root->gameObject()->AddComponent<ControllerActionGlyph>();
    image = engine::RectTransform::Create("Icon", root)->gameObject()->AddComponent<engine::Image>();
    label = engine::RectTransform::Create("Label", root)->gameObject()->AddComponent<engine::Text>();
    touchPrompt = engine::RectTransform::Create("Tap", root)->gameObject();
    glyph->ImageToRenderAs = image;
    glyph->FallBackText = label;
    glyph->TouchPromptObject = touchPrompt;
  }
  void TearDown() override {
    GoogleInputSDK::InputGraphicReplacement::Instance().Clear();
    InputFixture::TearDown();
  }
  // The picture the prompt shows, or "" when its image is hidden or empty.
  std::string shown() const {
    // The picture can be absent in three ways, and each must count: the image object is inactive
    // (as with "N/A"), only the component is disabled (as in touch mode), or no sprite is set. The
    // name returned is the texture's resource path.
    if (!image->gameObject()->activeSelf() || !image->enabled() || image->sprite() == nullptr) return "";
    return image->sprite()->texture()->name();
  }
  // Connects the pad and then presses and releases its first button in separate frames, leaving
  // controller mode on with nothing held. A failed ASSERT here ends only this helper; the calling
  // test goes on.
  void usePad() {
    padConnect(0);
    frame();
    padButton(0, 0, true);
    frame();
    padButton(0, 0, false);
    frame();
    ASSERT_EQ(input->GetInterfaceMode(), InterfaceInputMode::Controller);
  }

  ControllerActionGlyph* glyph = nullptr;
  engine::Image* image = nullptr;
  engine::Text* label = nullptr;
  engine::GameObject* touchPrompt = nullptr;
};

TEST_F(ControllerActionGlyphTest, MobileActionNamesAndTheActionWhosePressesCount) {
  EXPECT_EQ(ControllerActionGlyph::getMobileActionName("Secondary Attack"), "Secondary Weapon Mobile");
  EXPECT_EQ(ControllerActionGlyph::getMobileActionName("Jump"), "Jump Mobile");
  // The same ActionName resolves differently by mode: in keyboard mode it is used as it is, in
  // controller mode its mobile twin is taken if such an action exists. "Pause" has none and so
  // keeps its own name.
  glyph->ActionName = "Secondary Attack";
  EXPECT_EQ(glyph->ActualActionName(), "Secondary Attack");
  input->SetInterfaceMode(InterfaceInputMode::Controller);
  EXPECT_EQ(glyph->ActualActionName(), "Secondary Weapon Mobile");
  glyph->ActionName = "Pause";  // no mobile twin
  EXPECT_EQ(glyph->ActualActionName(), "Pause");
}

TEST_F(ControllerActionGlyphTest, KeyboardModeShowsTheMouseButtonBeforeTheKeyAndTouchModeOnlyThePrompt) {
  glyph->ActionName = "Swing Weapon";
  frames(2);  // starts, then refreshes once the input manager is up
  EXPECT_EQ(shown(), "ControllerIcons/Mouse/Mouse_Left");
  glyph->ActionName = "Jump";
  // The test changes ActionName on a prompt that is already running, so it asks for the refresh
  // itself instead of waiting for an event.
  glyph->updateHintGlyph();
  EXPECT_EQ(shown(), "ControllerIcons/Keyboard/Keyboard_Space");
  EXPECT_FALSE(label->gameObject()->activeSelf());
  EXPECT_FALSE(touchPrompt->activeSelf());

  // No frame runs between the mode change and the checks: the prompt must react within
  // SetInterfaceMode, through the mode-changed event.
  input->SetInterfaceMode(InterfaceInputMode::TouchControls);
  EXPECT_FALSE(image->enabled()) << "the image component is switched off, not its object";
  EXPECT_FALSE(label->gameObject()->activeSelf());
  EXPECT_TRUE(touchPrompt->activeSelf());
  input->SetInterfaceMode(InterfaceInputMode::KeyboardMouse);
  EXPECT_FALSE(touchPrompt->activeSelf());
  EXPECT_EQ(shown(), "ControllerIcons/Keyboard/Keyboard_Space");
}

TEST_F(ControllerActionGlyphTest, AKeyRemappedOnTheDesktopPlatformShowsTheChosenKeyAfterTheNextFrame) {
  glyph->ActionName = "Jump";
  frames(2);
  ASSERT_EQ(shown(), "ControllerIcons/Keyboard/Keyboard_Space");
  // The default action is copied into a local, and the remapped key is set on that copy.
  InputSdk::InputAction jump = GoogleInputSDK::DefaultInputActions::Jump;
  jump.RemappedControls.AndroidKeycodes = {38};  // J
  InputSdk::InputMap map;
  map.Groups.push_back(InputSdk::InputGroup{"Default keys", {jump}, 1, InputSdk::RemapOption::Enabled});
  GoogleInputSDK::InputSDKRemappingListener().OnInputMapChanged(map);
  // The listener only leaves a request on the prompt; the picture is redrawn in the next frame.
  // Both states are checked, so drawing at once or never drawing would fail.
  EXPECT_TRUE(glyph->updateHintRequested());
  EXPECT_EQ(shown(), "ControllerIcons/Keyboard/Keyboard_Space") << "not before the next frame";
  frame();
  EXPECT_EQ(shown(), "ControllerIcons/Keyboard/Keyboard_J");
}

TEST_F(ControllerActionGlyphTest, PadLooksFollowTheNamesInAnyLetterCase) {
  // Except for the last row, where both are empty, each row fills just one of the two names, so a
  // match in either must be enough. Names that match no family, and two empty names, fall back to
  // the last style tested.
  const struct {
    const char* hardware;
    const char* name;
    Style style;
  } cases[] = {
      {"", "WIRELESS CONTROLLER", Style::PlayStation},
      {"Sony Interactive Entertainment", "", Style::PlayStation},
      {"", "DualSense Edge", Style::PlayStation},
      {"Nintendo Co., Ltd.", "", Style::Switch},
      {"", "Pro Controller", Style::Switch},
      {"", "Joy-Con (L)", Style::Switch},
      {"", "Test Pad", Style::Xbox},
      {"", "", Style::Xbox},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GamepadTemplateGlyphs::GetStyle(c.hardware, c.name), c.style) << c.hardware << "|" << c.name;
}

TEST_F(ControllerActionGlyphTest, ControllerModeShowsThePadButtonOrItsNameWithoutAPicture) {
  glyph->ActionName = "Jump";
  // The action is set before the pad takes over, so the switch to controller mode itself redraws
  // the prompt, and no explicit refresh is needed.
  usePad();
  EXPECT_EQ(shown(), "ControllerIcons/XboxOne/XboxOne_A") << "\"Jump Mobile\" on the template's first face button";

  // The third face button (template element 6) has no picture, and no
  // physical element drives it: a map on an element outside the template
  // shows its name instead.
  EXPECT_EQ(GamepadTemplateGlyphs::s_paths.count(6), 0u);
  ActionElementMap odd;
  // In controller mode the prompt looks for "Jump Mobile", so the added map must carry that
  // action's id; the id of plain "Jump" would not be found.
  odd.actionId = engine::mapping::InputMapping::GetAction("Jump Mobile")->id;
  odd.controllerType = ControllerType::Joystick;
  odd.elementIdentifierId = engine::mapping::StandardGamepadTemplate::PhysicalButtonBase + 15;
  odd.elementIdentifierName = "Action Bottom Row 3";
  // The loop takes the maps by reference and so edits the player's live bindings. The entry is
  // appended, which leaves the existing ones in place, and only joystick maps of category 0
  // receive it.
  for (engine::mapping::ControllerMap& map : player->maps())
    if (map.controllerType == ControllerType::Joystick && map.categoryId == 0) map.elementMaps.push_back(odd);
  // Editing the maps directly raises no event, so the redraw is requested by hand.
  glyph->updateHintGlyph();
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(label->gameObject()->activeSelf());
  EXPECT_EQ(label->text(), "Action Bottom Row 3");
}

TEST_F(ControllerActionGlyphTest, AnUnknownActionReadsNAOnlyInKeyboardMode) {
  glyph->ActionName = "No Such Action";
  frame();  // starts listening to the mode
  // A marker text: if it survives the refresh in controller mode, the prompt did not write to the
  // label for the unknown action.
  label->SetText("before");
  input->SetInterfaceMode(InterfaceInputMode::Controller);
  glyph->updateHintGlyph();
  EXPECT_EQ(label->text(), "before");
  // Going back to keyboard mode is enough to write "N/A"; updateHintGlyph is not called again.
  input->SetInterfaceMode(InterfaceInputMode::KeyboardMouse);
  EXPECT_TRUE(label->gameObject()->activeSelf());
  EXPECT_EQ(label->text(), "N/A");
  // Here the whole image object is switched off, whereas touch mode disables only the image
  // component.
  EXPECT_FALSE(image->gameObject()->activeSelf());
}

TEST_F(ControllerActionGlyphTest, AMissingPictureWarnsOnceAndStaysMissing) {
  engine::LogCapture log(true);
  // No other test in this file asks for this path, so its single warning falls inside this
  // capture. The second request must return null again without another line in the log.
  EXPECT_EQ(GamepadTemplateGlyphs::loadSprite("ControllerIcons/NoSuchPicture"), nullptr);
  EXPECT_EQ(GamepadTemplateGlyphs::loadSprite("ControllerIcons/NoSuchPicture"), nullptr);
  int warnings = 0;
  // The comparison adds 1 for an exact match of the whole message and 0 otherwise, so other log
  // lines do not count.
  for (const engine::LogEntry& e : log.entries())
    warnings += e.message == "[Glyph] Sprite not found in Resources: ControllerIcons/NoSuchPicture";
  EXPECT_EQ(warnings, 1);
}

// Follows one press through the tracker: at 0.7 nothing happens, at 0.75 the press colour shows,
// and back at 0 the pressed colour stays, because HasBeenPressed keeps its value after the
// release.
TEST_F(ControllerActionGlyphTest, TheTutorialTrackerCountsAnAxisPressOnlyPastSevenTenths) {
  usePad();
  glyph->ActionName = "Move Vertical";
  glyph->ActionAxisRange = AxisRange::Positive;
  auto* tracker = glyph->gameObject()->AddComponent<ControllerActionGlyphTutorialPressTracker>();
  tracker->PressColor = engine::Color::red();
  tracker->HasPressedColor = engine::Color::green();
  // White differs from both tracker colours, so an image that is still white shows that the
  // tracker has not touched it.
  image->SetColor(engine::Color::white());
  // Exactly 0.7 does not count as a press: the value must be greater than the threshold, not equal
  // to it.
  padAxis(0, 1, -0.7f);  // the raw stick grows downwards: 0.7 forwards
  frames(2);
  EXPECT_FALSE(tracker->IsCurrentlyPressing());
  EXPECT_FALSE(tracker->HasBeenPressed());
  EXPECT_EQ(image->color(), engine::Color::white());
  padAxis(0, 1, -0.75f);
  frame();
  EXPECT_TRUE(tracker->IsCurrentlyPressing());
  EXPECT_EQ(image->color(), engine::Color::red());
  padAxis(0, 1, 0.0f);
  frame();
  EXPECT_FALSE(tracker->IsCurrentlyPressing());
  EXPECT_TRUE(tracker->HasBeenPressed());
  EXPECT_EQ(image->color(), engine::Color::green());
}

}  // namespace
