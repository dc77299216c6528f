/*
 * Checks how the input manager picks the active device family and what follows from it. Scripted
 * events go in through the fixture, a frame lets the manager compare the devices, and the tests
 * read the mode, the enabled maps, the log and the mode-changed event. Further tests call the
 * manager directly for the cursor, controller selection, gyroscope, look settings and key
 * bindings. The icon table test needs no scene, because the parsers are static and turn a text
 * into a table.
 */
#include "input/InputManager.h"

#include <gtest/gtest.h>

#include "InputFixture.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/SettingsData.h"
#include "engine/LogCapture.h"
#include "engine/input/Cursor.h"
#include "engine/input/Gyroscope.h"
#include "engine/ui/EventData.h"
#include "ui/widgets/SelectableUI.h"

using engine::InputEventType;
using engine::KeyCode;
using engine::mapping::ControllerType;

namespace {

class InputManagerTest : public InputFixture {
 protected:
  int modeChanges = 0;
  void SetUp() override {
    InputFixture::SetUp();
    // Subscribed after the base SetUp, so mode changes during initialisation are not counted and
    // each test starts from 0.
    events->AddEventListener(GlobalEvents::InterfaceInputModeChanged, [this] { ++modeChanges; });
  }
};

// With no device used yet, the first frame must not take the starting mode for a change: no event
// and no log line.
TEST_F(InputManagerTest, AFirstFrameWithoutInputStaysOnKeyboardAndMouseAndSaysNothing) {
  engine::LogCapture log(true);
  frame();
  EXPECT_EQ(input->GetInterfaceMode(), InterfaceInputMode::KeyboardMouse);
  EXPECT_EQ(modeChanges, 0);
  EXPECT_FALSE(log.Contains("Input Interface was changed"));
}

TEST_F(InputManagerTest, APadSwitchesToControllerAndAKeyPressBack) {
  engine::LogCapture log(true);
  padConnect(0);
  frame();
  padButton(0, 0, true);
  frame();
  EXPECT_EQ(input->GetInterfaceMode(), InterfaceInputMode::Controller);
  EXPECT_TRUE(log.Contains("Input Interface was changed: Controller"));
  EXPECT_EQ(modeChanges, 1);
  // Keyboard maps of the default category are off while the pad is in use.
  EXPECT_FALSE(player->AreMapsEnabled(ControllerType::Keyboard, 0));
  // Only category 0 is switched off for the pad; the keyboard maps of category 2 stay on.
  EXPECT_TRUE(player->AreMapsEnabled(ControllerType::Keyboard, 2));
  // The keyboard maps of the default category are disabled at this moment, yet the press must
  // bring keyboard mode back. Detecting the device therefore cannot depend on those maps being
  // enabled.
  key(KeyCode::W, true);
  frame();
  EXPECT_EQ(input->GetInterfaceMode(), InterfaceInputMode::KeyboardMouse);
  EXPECT_TRUE(player->AreMapsEnabled(ControllerType::Keyboard, 0));
  EXPECT_EQ(modeChanges, 2);
}

TEST_F(InputManagerTest, TouchesDecideOnlyOffTheDesktopEditionAndNeverOverAnActivePad) {
  touch(InputEventType::TouchDown, 1, 100, 100);
  frame();
  EXPECT_EQ(input->GetInterfaceMode(), InterfaceInputMode::KeyboardMouse) << "desktop edition: no touch stamp";
  // The override changes after the manager was initialised, so the edition has to be asked again
  // while running, not remembered from start-up.
  GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(false);
  // Finger 1 is still down from the first touch, so a move is enough and no second TouchDown is
  // queued.
  touch(InputEventType::TouchMove, 1, 110, 100);
  frame();
  EXPECT_EQ(input->GetInterfaceMode(), InterfaceInputMode::TouchControls);
  padConnect(0);
  padButton(0, 0, true);
  frame();
  EXPECT_EQ(input->GetInterfaceMode(), InterfaceInputMode::Controller);
  touch(InputEventType::TouchMove, 1, 120, 100);
  // Several frames run, so that a late switch to touch controls would show up too.
  frames(3);
  EXPECT_EQ(input->GetInterfaceMode(), InterfaceInputMode::Controller)
      << "the pad is still the last active controller, stamped after the touch";
}

TEST_F(InputManagerTest, ACursorWantedTwiceIsAnnouncedOnceAndShownFree) {
  int enabled = 0, disabled = 0;
  events->AddEventListener(GlobalEvents::CursorEnabled, [&] { ++enabled; });
  events->AddEventListener(GlobalEvents::CursorDisabled, [&] { ++disabled; });
  input->SetCursorEnabled(true);
  // The repeated call changes nothing and must not raise the event again: the count stays at 1.
  input->SetCursorEnabled(true);
  EXPECT_EQ(enabled, 1);
  EXPECT_TRUE(engine::Cursor::visible());
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
  input->SetCursorEnabled(false);
  EXPECT_EQ(disabled, 1);
  EXPECT_FALSE(engine::Cursor::visible());
  // Hidden, the pointer is captured: relative motion.
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
}

TEST_F(InputManagerTest, ADelayedSelectionOutsideControllerModeRemembersTheRequestedObject) {
  engine::GameObject* before = engine::GameObject::Create("Before");
  engine::GameObject* requested = engine::GameObject::Create("Requested");
  // A different target is set first, so the final check can only succeed if the delayed call
  // replaced it.
  input->SetControllerSelectTarget(before);
  engine::LogCapture quiet(true);
  // No frame runs after this call. Outside controller mode the target is remembered at once,
  // without waiting for the 0.5 seconds.
  input->SetControllerSelectTargetDelayedByTime(requested, 0.5f);
  EXPECT_EQ(input->GetCurrentControllerTarget(), requested);
}

TEST_F(InputManagerTest, AForgottenSelectionLosesItsSelectedLook) {
  engine::GameObject* button = engine::GameObject::Create("Button");
  auto* look = button->AddComponent<SelectableUI>();
  input->SetControllerSelectTarget(button);
  engine::PointerEventData pointer;
  look->OnPointerEnter(pointer);
  // Makes sure there is a selected look to lose; without it the final check for None could pass on
  // a button that was never selected.
  ASSERT_EQ(look->state(), UISelectionState::Selected);
  engine::LogCapture quiet(true);  // nothing else on screen to select
  input->UnselectControllerTarget();
  EXPECT_EQ(input->GetCurrentControllerTarget(), nullptr);
  EXPECT_EQ(look->state(), UISelectionState::None);
}

TEST_F(InputManagerTest, TheGyroscopeIsSwitchedOnWhereThereIsOne) {
  ASSERT_FALSE(engine::Gyroscope::present()) << "the desktop edition has none";
  // Initialize has already run once in SetUp. Calling it again repeats the gyroscope check, first
  // without a sensor and then with one.
  input->Initialize();
  EXPECT_FALSE(engine::Gyroscope::enabled());
  // Supplying readings, even empty ones, is what makes the gyroscope count as present.
  engine::Gyroscope::SetReadings({}, {});
  input->Initialize();
  EXPECT_TRUE(engine::Gyroscope::enabled());
  // The gyroscope state is static, so it is put back for tests that expect a device without one.
  engine::Gyroscope::Reset();
}

TEST_F(InputManagerTest, ForcingTouchControlsOnMakesTouchesTheMouseAndOffStopsIt) {
  ASSERT_TRUE(engine::Input::simulateMouseWithTouches()) << "as touch screens do by default";
  // Starting from true, the order false then true makes both steps real changes, so a call that
  // did nothing would fail in either direction.
  for (const bool force : {false, true}) {
    InputManager::SetEditorDebug_ForceShowTouchControls(force);
    EXPECT_EQ(engine::Input::simulateMouseWithTouches(), force);
  }
  // The flag is static and outlives the scene, so it is switched off again for the tests that
  // follow.
  InputManager::SetEditorDebug_ForceShowTouchControls(false);
}

TEST_F(InputManagerTest, LookSettingsFollowTheActiveDevice) {
  settings->SetGyroSensitivity(0.7f);
  settings->SetControllerSensitivity(2.0f);
  settings->SetInvertController(true);
  // The setting is 0.7, but the gyroscope reports 0 until a controller is active. The inversion
  // set above is likewise reported as false until then.
  EXPECT_EQ(input->GetGyroSensitivity(), 0.0f) << "keyboard and mouse";
  EXPECT_FALSE(input->GetCurrentLookInvert());
  EXPECT_EQ(input->GetCurrentLookSensitivity(), settings->GetTouchScreenSensitivity()) << "a mobile build";
  input->SetInterfaceMode(InterfaceInputMode::Controller);
  EXPECT_FLOAT_EQ(input->GetGyroSensitivity(), 0.7f);
  EXPECT_TRUE(input->GetCurrentLookInvert());
  EXPECT_EQ(input->GetCurrentLookSensitivity(), 2.0f);
}

TEST_F(InputManagerTest, ResettingTheBindingsRestoresTheShipLaserAndSavesThemWithTheSettings) {
  // A name that is no known action counts as bound. The false further down therefore really means
  // that the action exists but has no key or mouse button.
  EXPECT_TRUE(input->HasMouseOrKeyboardBindingFor("anything"));
  // Works on the live maps by reference and removes each entry for action 42, the ship laser, from
  // the keyboard and mouse maps; joystick maps are left alone.
  for (auto& map : player->maps())
    if (map.controllerType == ControllerType::Mouse || map.controllerType == ControllerType::Keyboard)
      std::erase_if(map.elementMaps, [](const auto& e) { return e.actionId == 42; });
  EXPECT_FALSE(input->HasMouseOrKeyboardBindingFor("Ship Fire Laser"));
  input->ResetAllKeyBindings();
  EXPECT_TRUE(input->HasMouseOrKeyboardBindingFor("Ship Fire Laser"));
  // The reset also stores the bindings in the shared settings without a separate save call. The
  // pointer is tested before it is followed, so an absent config fails the check instead of
  // crashing.
  const std::shared_ptr<ControllerConfig> config = settings->GetSharedControllerConfig();
  EXPECT_TRUE(config && !config->InputMapKeyValuePrefs.empty());
}

struct IconCase {
  const char* name;
  const char* table;
  std::size_t rows;
  bool throws;
};

TEST(InputManagerIconTables, RowsAreSkippedOrRefusedAsTheColumnsSay) {
  // The first line is skipped whatever it holds: this one does not even name the real columns.
  const std::string header = "header\tline\n";
  // Controllers: an empty first column skips the row even when the rest is filled.
  const std::string pad = "Xbox\tXbox Pad\t0300000000000000000000000000000A\t4\tA\t1\tControllerIcons/A.png\n";
  EXPECT_EQ(InputManager::ParseControllerIcons(header + pad).size(), 1u);
  // substr(5) cuts off "Xbox" and its tab, so the row reads: empty, "Xbox Pad", "Xbox Pad", then
  // the GUID. The third column is thus no GUID and would be refused if parsed, so the empty first
  // column has to be tested before the others.
  EXPECT_EQ(InputManager::ParseControllerIcons(header + "\tXbox Pad\t" + pad.substr(5)).size(), 0u);
  const auto table = InputManager::ParseControllerIcons(header + pad);
  // The key is the GUID in lower case with dashes, followed directly by the element number:
  // ...00000000000a and 4 give ...00000000000a4.
  EXPECT_TRUE(table.contains("03000000-0000-0000-0000-00000000000a4"));
  // Both rows give the same key. A duplicate is refused with an exception; neither the first nor
  // the last row wins.
  EXPECT_THROW(InputManager::ParseControllerIcons(header + pad + pad), std::runtime_error) << "repeated key";
  EXPECT_THROW(InputManager::ParseControllerIcons(header + "Xbox\tPad\tnot-a-guid\t4\tA\t1\tp\n"), std::runtime_error);
  EXPECT_THROW(
      InputManager::ParseControllerIcons(header + "Xbox\tPad\t0300000000000000000000000000000A\tfour\tA\t1\tp\n"),
      std::runtime_error);
  // Keyboard and mouse: an empty name or path skips the row.
  EXPECT_EQ(InputManager::ParseKeyboardIcons(header + "W\t119\tKeyboard/W.png\n  \n\nQ\t113\t\n").size(), 1u);
  // The names differ but the code 119 is the same, so it is the code that must be unique, not the
  // name.
  EXPECT_THROW(InputManager::ParseKeyboardIcons(header + "W\t119\ta\nW2\t119\tb\n"), std::runtime_error);
  // The second row has an empty name and is skipped, which leaves one.
  EXPECT_EQ(InputManager::ParseMouseIcons(header + "Left\t3\tMouse/Left.png\n\t4\tMouse/Right.png\n").size(), 1u);
  // A row with too few columns is refused, unlike a complete row with an empty name, which is only
  // skipped.
  EXPECT_THROW(InputManager::ParseMouseIcons(header + "Left\t3\n"), std::runtime_error);
}

}  // namespace
