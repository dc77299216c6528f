/*
 * Follows a key remap from the platform overlay to the key shown in prompts. The tests build small
 * maps whose actions carry new Android key codes, hand them to the listener or, after set-up, to
 * the client, and ask InputGraphicReplacement which key now stands for the old one. Others check
 * the map offered to the platform, the switch between its contexts and the key code table. The
 * client, the set-up flag and the override table are shared by the whole process, so the fixture
 * clears the client and the table before each of its tests.
 */
#include "input/InputSDKInitialization.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/LogCapture.h"
#include "input/AndroidKeycodeToInputMap.h"
#include "input/GoogleInputSDKInputMap.h"
#include "input/InputGraphicReplacement.h"
#include "platform/GooglePlayManager.h"
#include "platform/GooglePlayPassManager.h"
#include "platform/MobileServicesManager.h"

namespace {

using engine::KeyCode;
using engine::LogType;
using namespace GoogleInputSDK;

// Each comparison adds 0 or 1 to the sum. An empty text is found in every message, so passing one
// counts all entries of that type.
std::size_t count(const engine::LogCapture& log, LogType type, std::string_view text) {
  std::size_t n = 0;
  for (const engine::LogEntry& e : log.entries()) n += e.type == type && e.message.find(text) != std::string::npos;
  return n;
}

// A remapped action as the platform sends it back.
InputSdk::InputAction remapped(const InputSdk::InputAction& own, std::vector<int> keys, std::string version = "1.0.0") {
  // Works on a copy, so the game's own action stays as it is. The id and original controls are
  // kept, which leaves the new keys and the version as the only differences.
  InputSdk::InputAction action = own;
  action.Identifier.VersionString = std::move(version);
  action.RemappedControls.AndroidKeycodes = std::move(keys);
  return action;
}

InputSdk::InputMap mapOf(std::vector<InputSdk::InputAction> actions) {
  InputSdk::InputMap map;
  // The map has a single group with remapping enabled, so a test that wants it off has to switch
  // it off itself.
  map.Groups.push_back(InputSdk::InputGroup{"Default keys", std::move(actions), 1, InputSdk::RemapOption::Enabled});
  return map;
}

class InputSDKTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both objects outlive a test. Without this, a remap or context left by an earlier test would
    // show up in the next one.
    InputSdk::InputMappingClient::GetInputMappingClient().Reset();
    InputGraphicReplacement::Instance().Clear();
  }
  void TearDown() override { InputGraphicReplacement::Instance().Clear(); }
  InputSDKRemappingListener listener;
};

TEST_F(InputSDKTest, TheMapHoldsBothGroupsWithoutTheMenuKeyWhichIsReserved) {
  const InputSdk::InputMap& map = InputMaps::gameInputMap;
  // An assertion rather than an expectation, because the lines below index both groups.
  ASSERT_EQ(map.Groups.size(), 2u);
  EXPECT_EQ(map.Groups[0].GroupLabel, "Default keys");
  EXPECT_EQ(map.Groups[0].Actions.size(), 25u);
  EXPECT_EQ(map.Groups[1].GroupLabel, "Spaceship Keys");
  EXPECT_EQ(map.Groups[1].Actions.size(), 10u);
  std::set<long long> ids;
  for (const InputSdk::InputGroup& group : map.Groups)
    for (const InputSdk::InputAction& action : group.Actions) {
      // The insert fails on an id seen before. Ids have to differ across both groups, since a
      // delivered remap names its action by id and version.
      EXPECT_TRUE(ids.insert(action.Identifier.UniqueId).second) << action.ActionLabel << " shares its id";
      EXPECT_EQ(action.Identifier.VersionString, "1.0.0");
      // Key 111 is held back as a reserved control below, so no action in either group may claim
      // it.
      for (const int key : action.Controls.AndroidKeycodes) EXPECT_NE(key, 111) << action.ActionLabel;
    }
  ASSERT_EQ(map.ReservedControls.size(), 1u);
  EXPECT_EQ(map.ReservedControls[0].AndroidKeycodes, std::vector<int>{111});
  EXPECT_TRUE(map.Mouse.AllowMouseSensitivityAdjustment);
  EXPECT_FALSE(map.Mouse.InvertMouseMovement);
  EXPECT_EQ(DefaultInputActions::LookMouse.Remapping, InputSdk::RemapOption::Disabled);
}

// Set-up is once per run, so the whole life of it is one test.
TEST_F(InputSDKTest, ContextSwitchesWaitForSetUpThenPickTheGroupTheOverlayShows) {
  InputSdk::InputMappingClient& client = InputSdk::InputMappingClient::GetInputMappingClient();
  {
    // The capture has its own block, so messages of this stage are not counted in the next one.
    engine::LogCapture log(true);
    InputSDKInitialization::SetSpaceshipBattleContext();
    EXPECT_EQ(count(log, LogType::Warning, "Not yet Initialized, you can not use this method"), 1u);
    EXPECT_EQ(count(log, LogType::Error, ""), 0u) << "a switch before sign-in is no fault";
    // The early switch is dropped, not stored: no context is current afterwards.
    EXPECT_FALSE(client.CurrentContext().has_value());
  }
  // Set-up comes with a successful sign-in, and only on the desktop edition.
  GooglePlayManager manager(std::make_shared<services::playgames::InMemoryPlayGamesClient>("Ada", ""));
  {
    engine::LogCapture log(true);
    manager.ProcessAuthentication(services::playgames::SignInStatus::InternalError);
    GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(false);
    manager.ProcessAuthentication(services::playgames::SignInStatus::Success);
    // Two sign-ins give one warning: the failed one stops before the edition is looked at, and the
    // successful one is turned away because the override says this is not the desktop edition.
    EXPECT_EQ(count(log, LogType::Warning, "This build is not googlePlayPC so GoogleInputSDK was not initialized"), 1u);
    EXPECT_FALSE(InputSDKInitialization::Instance().Initialized);
  }
  GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(true);
  manager.ProcessAuthentication(services::playgames::SignInStatus::Success);
  // The override is static and is needed just for the sign-in above. Clearing it here keeps it
  // from reaching later tests, even if an assertion below ends this one.
  GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(std::nullopt);
  EXPECT_TRUE(InputSDKInitialization::Instance().Initialized);
  // Set-up has to register a provider before its map can be asked for in the next line.
  ASSERT_NE(client.Provider(), nullptr);
  EXPECT_EQ(client.Provider()->OnProvideInputMap().Groups.size(), 2u);
  ASSERT_TRUE(client.CurrentContext().has_value());
  EXPECT_EQ(client.CurrentContext()->ContextLabel, "Default");

  InputSDKInitialization::SetSpaceshipBattleContext();
  EXPECT_EQ(client.CurrentContext()->ContextLabel, "Spaceship");
  EXPECT_EQ(client.CurrentContext()->Identifier.UniqueId, InputContextsIds::SPACESHIP_CONTEXT);
  // The context carries just the spaceship group with its 10 actions, not the 25 default ones.
  ASSERT_EQ(client.CurrentContext()->Groups.size(), 1u);
  EXPECT_EQ(client.CurrentContext()->Groups[0].Actions.size(), 10u);
  InputSDKInitialization::SetDefaultInputContext();
  EXPECT_EQ(client.CurrentContext()->ContextLabel, "Default");

  // A remap the overlay delivers reaches the prompts.
  engine::LogCapture quiet(true);
  // The remap goes through the client instead of the fixture's listener, so it arrives only if
  // set-up registered a listener. Code 38 is J, which replaces Space for the jump.
  client.DeliverRemap(mapOf({remapped(DefaultInputActions::Jump, {38})}));
  EXPECT_EQ(InputGraphicReplacement::CheckIfKeycodeIsOverriden(KeyCode::Space), KeyCode::J);

  // The client lives on after this, so both registrations have to be taken back, or it would keep
  // pointing at objects that are no longer in use.
  InputSDKInitialization::CleanUp();
  EXPECT_EQ(client.Provider(), nullptr);
  EXPECT_EQ(client.RemappingListener(), nullptr);
}

TEST_F(InputSDKTest, ARemapIsMirroredForThePromptsAndAnnounced) {
  std::vector<std::pair<KeyCode, KeyCode>> announced;
  // The delegate is kept in a variable so that the same one can be removed at the end. It writes
  // to a local vector by reference and must not stay registered after the test returns.
  const engine::Delegate<void(KeyCode, KeyCode)> onRemap([&](KeyCode o, KeyCode n) { announced.emplace_back(o, n); });
  InputGraphicReplacement::KeyRemapped.AddListener(onRemap);
  engine::LogCapture log(true);
  listener.OnInputMapChanged(mapOf({remapped(DefaultInputActions::Jump, {38})}));  // space -> J
  EXPECT_TRUE(log.Contains(LogType::Log, "Received update on remapped controls."));
  EXPECT_EQ(InputGraphicReplacement::CheckIfKeycodeIsOverriden(KeyCode::Space), KeyCode::J);
  // The lookup in the line above writes this message when it translates a key.
  EXPECT_TRUE(log.Contains(LogType::Log, "=== CheckIfKeycodeIsOverriden keyCode translated from:"));
  EXPECT_EQ(InputGraphicReplacement::CheckIfKeycodeIsOverriden(KeyCode::W), KeyCode::W) << "others stay";
  // A later remap of the same key overwrites the first.
  listener.OnInputMapChanged(mapOf({remapped(DefaultInputActions::Jump, {39})}));
  EXPECT_EQ(InputGraphicReplacement::CheckIfKeycodeIsOverriden(KeyCode::Space), KeyCode::K);
  // Both remaps are filed under the game's original key. The second is announced as Space to K,
  // not J to K, so a listener does not need to know the earlier remap.
  const std::vector<std::pair<KeyCode, KeyCode>> expected{{KeyCode::Space, KeyCode::J}, {KeyCode::Space, KeyCode::K}};
  EXPECT_EQ(announced, expected);
  InputGraphicReplacement::KeyRemapped.RemoveListener(onRemap);
}

TEST_F(InputSDKTest, RemapsThatRecordNothing) {
  // The expected warnings and errors are totals for one delivery, whatever their text; the
  // messages themselves are checked after the loop.
  struct Case {
    const char* what;
    InputSdk::InputMap map;
    std::size_t warnings;
    std::size_t errors;
  };
  InputSdk::InputMap disabled = mapOf({remapped(DefaultInputActions::Jump, {38})});
  disabled.Remapping = InputSdk::RemapOption::Disabled;
  InputSdk::InputMap disabledGroup = mapOf({remapped(DefaultInputActions::Jump, {38})});
  // The map stays enabled here, so this case shows that the group's own setting is enough to stop
  // a remap.
  disabledGroup.Groups[0].Remapping = InputSdk::RemapOption::Disabled;
  InputSdk::InputAction unknown = remapped(DefaultInputActions::Jump, {38});
  // Only the id is changed. The version still matches, which makes this an error and not the
  // version warning.
  unknown.Identifier.UniqueId = 999;
  const Case cases[] = {
      {"a mouse action has no key of its own", mapOf({remapped(DefaultInputActions::BasicAttack, {38})}), 0, 0},
      {"a key without a keyboard key", mapOf({remapped(DefaultInputActions::Jump, {4})}), 0, 0},
      {"remapping switched off for the map", disabled, 0, 0},
      {"remapping switched off for the group", disabledGroup, 0, 0},
      {"another map version", mapOf({remapped(DefaultInputActions::Jump, {38}, "0.9.0")}), 2, 0},
      {"an id the map does not hold", mapOf({unknown}), 0, 1},
  };
  // No case may record anything, so all of them can share one table without clearing it in
  // between.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log(true);
    listener.OnInputMapChanged(c.map);
    EXPECT_EQ(InputGraphicReplacement::CheckIfKeycodeIsOverriden(KeyCode::Space), KeyCode::Space);
    // A mouse action has no original key, and filing its remap under None would change every
    // lookup of None. This check rules that out.
    EXPECT_EQ(InputGraphicReplacement::CheckIfKeycodeIsOverriden(KeyCode::None), KeyCode::None);
    EXPECT_EQ(count(log, LogType::Warning, ""), c.warnings);
    EXPECT_EQ(count(log, LogType::Error, ""), c.errors);
  }
  // The two warnings of the version case: one for the differing version, one because no action has
  // id 4 together with version 0.9.0. An unknown id in the current version gives an error instead.
  engine::LogCapture log(true);
  listener.OnInputMapChanged(mapOf({remapped(DefaultInputActions::Jump, {38}, "0.9.0")}));
  EXPECT_TRUE(
      log.Contains(LogType::Warning, "Detected version of used-saved input action defers from current version"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "Input Action with id 4 and version 0.9.0 not found"));
  listener.OnInputMapChanged(mapOf({unknown}));
  EXPECT_TRUE(log.Contains(LogType::Error, "Input Action with id 999 and version 1.0.0 not found"));
}

TEST_F(InputSDKTest, AKeyCombinationUsesItsFirstKeyWithOneWarning) {
  engine::LogCapture log(true);
  listener.OnInputMapChanged(mapOf({remapped(DefaultInputActions::Use, {59, 31})}));  // E -> Shift + C
  EXPECT_EQ(InputGraphicReplacement::CheckIfKeycodeIsOverriden(KeyCode::E), KeyCode::LeftShift);
  // Code 59 is stored and 31 is dropped. The warning comes once for the action, not once for each
  // extra key.
  EXPECT_EQ(count(log, LogType::Warning, "Action Use remapped to a key combination, using the first key only."), 1u);
  // The text keeps the whole combination, joined by plus signs; an empty list leaves just the
  // brackets.
  EXPECT_EQ(InputSDKRemappingListener::KeyCodesToString({59, 31}), "(59 + 31)");
  EXPECT_EQ(InputSDKRemappingListener::KeyCodesToString({}), "()");
}

TEST(AndroidKeycodeToInputMapTest, ConvertsTheTableAndNothingElse) {
  // Runs of codes are tested at both ends, such as 29 and 54 for the letters or 131 and 142 for
  // the function keys, where a wrong offset or bound would show. Codes without a counterpart, such
  // as 116 just below 117 or 159 just after 158, have to give None.
  const std::pair<int, KeyCode> cases[] = {
      {29, KeyCode::A},
      {54, KeyCode::Z},
      {7, KeyCode::Alpha0},
      {16, KeyCode::Alpha9},
      {144, KeyCode::Keypad0},
      {153, KeyCode::Keypad9},
      {131, KeyCode::F1},
      {142, KeyCode::F12},
      {22, KeyCode::RightArrow},
      {62, KeyCode::Space},
      {76, KeyCode::Slash},
      {117, KeyCode::LeftCommand},
      {124, KeyCode::Insert},
      {158, KeyCode::KeypadPeriod},
      {161, KeyCode::KeypadEquals},
      {-1, KeyCode::None},
      {0, KeyCode::None},
      {116, KeyCode::None},
      {159, KeyCode::None},
  };
  for (const auto& [code, key] : cases) EXPECT_EQ(AndroidKeycodeToInputMap::Convert(code), key) << code;
  engine::LogCapture log(true);
  // The list version leaves out a code it cannot convert and warns about it, so the result can be
  // shorter than the input: three codes go in, two keys come out in the same order. Callers must
  // not pair the two lists by index.
  const std::vector<KeyCode> keys = AndroidKeycodeToInputMap::Convert(std::vector<int>{51, 116, 47});
  EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::W, KeyCode::S}));
  EXPECT_EQ(count(log, LogType::Warning, "116"), 1u);
}

}  // namespace
