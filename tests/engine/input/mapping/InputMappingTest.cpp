/*
 * Tests the layer that turns keys, mouse, pads and on-screen buttons into numbered actions for a
 * player. Events are queued on a scripted back end, frame() passes them through Input, and the
 * player is then asked for axes and buttons by action. The fixture sets the layer up from a small
 * JSON configuration and shuts it down again, since InputMapping and Input are shared by the whole
 * program. Other tests cover saved maps, broken configurations, the gamepad template and the
 * configuration that ships with the game.
 */
#include "engine/input/mapping/InputMapping.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "TestPaths.h"
#include "engine/LogCapture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"

using namespace engine;
using namespace engine::mapping;

namespace {

// Move (axis 0, W/S and the left stick's Y), jump (button 4: Space and pad A),
// fire (button 9 in category 3: left mouse) and look (axis 7: mouse X).
constexpr const char* kConfig = R"({
  "actions": [
    {"id": 0, "name": "Move", "category": 0, "type": "axis"},
    {"id": 4, "name": "Jump", "category": 0, "type": "button"},
    {"id": 7, "name": "Look", "category": 0, "type": "axis"},
    {"id": 9, "name": "Fire", "category": 3, "type": "button"},
    {"id": 11, "name": "Tap", "category": 0, "type": "button"}
  ],
  "maps": [
    {"controller": "keyboard", "category": 0, "elements": [
      {"action": 0, "element": "W"}, {"action": 0, "element": "S", "contribution": "negative"},
      {"action": 4, "element": "Space"}, {"action": 4, "element": "J"}]},
    {"controller": "mouse", "category": 0, "elements": [{"action": 7, "element": 0}]},
    {"controller": "mouse", "category": 3, "elements": [{"action": 9, "element": 3}]},
    {"controller": "joystick", "category": 0, "elements": [{"action": 0, "element": 1}, {"action": 4, "element": 4}]},
    {"controller": "custom", "category": 0, "elements": [{"action": 11, "element": 5, "name": "Tap Button"}]}
  ]
})";

// Keeps saved pairs in memory, so that saving and loading can be tested without a disk and a test
// can damage an entry in between. GetString throws for a key that is not there, so callers have to
// ask HasKey first.
class MemoryStore : public UserDataStore {
 public:
  std::map<std::string, std::string> pairs;
  // Counts commits so that a test can tell that a save was finished and not merely written.
  int commits = 0;
  void SetString(const std::string& key, const std::string& value) override { pairs[key] = value; }
  std::string GetString(const std::string& key) override { return pairs.at(key); }
  bool HasKey(const std::string& key) override { return pairs.contains(key); }
  void CommitSave() override { ++commits; }
};

class InputMappingTest : public ::testing::Test {
 protected:
  // The back end is in place before the layer is initialized. The player pointer is borrowed from
  // the layer and is not to be used after Shutdown.
  void SetUp() override {
    Input::Reset();
    Input::SetBackend(&script);
    InputMapping::Initialize(kConfig);
    player = InputMapping::GetPlayer(0);
  }
  void TearDown() override {
    InputMapping::Shutdown();
    Input::SetBackend(nullptr);
    Input::Reset();
  }
  // Only queues the event. Nothing changes for the player until the next frame().
  void key(KeyCode k, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    e.key = k;
    script.PushNext(e);
  }
  void padConnect(int slot) {
    InputEvent e;
    e.type = InputEventType::GamepadConnected;
    e.device = slot;
    // For a connect event the code field is the number of buttons, not a button.
    e.code = 15;
    e.axisCount = 6;
    e.SetText("Test Pad");
    e.SetGuid("0300000000000000000000000000a0b1");
    script.PushNext(e);
  }
  // The x value matters for axis events. Button and disconnect events leave it at 0.
  void padEvent(InputEventType type, int slot, int code, float x = 0) {
    InputEvent e;
    e.type = type;
    e.device = slot;
    e.code = code;
    e.x = x;
    script.PushNext(e);
  }
  // The counter goes up before the division, so the first frame is at 1/60 of a second.
  void frame() { Input::BeginFrame(++_time / 60.0); }

  ScriptedInputBackend script;
  Player* player = nullptr;
  double _time = 0;
};

TEST_F(InputMappingTest, KeysPushAnAxisEachWayAndCancelOut) {
  key(KeyCode::W, true);
  frame();
  // W adds +1 and S, marked as negative in the configuration, adds -1. Both together give 0, and S
  // alone gives -1.
  EXPECT_EQ(player->GetAxisRaw(0), 1.0f);
  key(KeyCode::S, true);
  frame();
  EXPECT_EQ(player->GetAxisRaw(0), 0.0f);
  key(KeyCode::W, false);
  frame();
  EXPECT_EQ(player->GetAxisRaw(0), -1.0f);
}

TEST_F(InputMappingTest, AButtonGoesUpOnlyWhenNoElementHoldsItAnyMore) {
  key(KeyCode::Space, true);
  key(KeyCode::J, true);
  frame();
  // The same action can be asked for by id or by name, and both have to agree. Two keys going down
  // together are still one press of the action.
  EXPECT_TRUE(player->GetButtonDown(4));
  EXPECT_TRUE(player->GetButtonDown("Jump"));
  frame();
  EXPECT_FALSE(player->GetButtonDown(4));
  EXPECT_TRUE(player->GetButton(4));
  key(KeyCode::Space, false);
  frame();
  EXPECT_FALSE(player->GetButtonUp(4)) << "J still holds it";
  key(KeyCode::J, false);
  frame();
  // The release edge comes in the frame where the last of the two keys goes up, not when the first
  // does.
  EXPECT_TRUE(player->GetButtonUp(4));
  EXPECT_FALSE(player->GetButton(4));
}

TEST_F(InputMappingTest, DisabledMapsDeliverNothingForTheirControllerAndCategoryOnly) {
  key(KeyCode::Space, true);
  frame();
  // No frame runs between this call and the check, so switching maps has to take effect at once,
  // even for a key that is already held.
  player->SetMapsEnabled(false, ControllerType::Keyboard, 0);
  EXPECT_FALSE(player->GetButton(4));
  EXPECT_FALSE(player->AreMapsEnabled(ControllerType::Keyboard, 0));
  EXPECT_TRUE(player->AreMapsEnabled(ControllerType::Mouse, 0));
  // This form names only the category and so covers the keyboard too. Space was never released, so
  // the button reads as held again straight away.
  player->SetMapsEnabled(true, 0);
  EXPECT_TRUE(player->GetButton(4));
}

TEST_F(InputMappingTest, APadIsGivenToTheFirstPlayerAndItsStickReadsUpwards) {
  // Collects the notices in the order they arrive, which is itself checked at the end.
  std::vector<std::string> seen;
  const auto connected = [&](const ControllerStatusChangedEventArgs& a) { seen.push_back("connected " + a.name); };
  const auto pre = [&](const ControllerStatusChangedEventArgs&) { seen.push_back("pre"); };
  const auto gone = [&](const ControllerStatusChangedEventArgs&) { seen.push_back("disconnected"); };
  InputMapping::ControllerConnectedEvent().AddListener(connected);
  InputMapping::ControllerPreDisconnectEvent().AddListener(pre);
  InputMapping::ControllerDisconnectedEvent().AddListener(gone);
  // The connection is queued ahead of the axis and the button, so that within this single frame
  // the pad exists before its input arrives.
  padConnect(0);
  padEvent(InputEventType::GamepadAxis, 0, 1, -1.0f);  // raw stick pushed up
  padEvent(InputEventType::GamepadButtonDown, 0, 0);   // A
  frame();
  ASSERT_EQ(player->controllers.joystickCount(), 1);
  EXPECT_EQ(player->controllers.Joysticks()[0]->hardwareTypeGuid(), "0300000000000000000000000000a0b1");
  // The raw value of -1 is turned round, so pushing the stick up reads as +1, the same as the W
  // key.
  EXPECT_EQ(player->GetAxisRaw(0), 1.0f);
  // Raw button 0 triggers the action that the map binds to element 4. Maps count elements by the
  // gamepad template, not by the pad's raw numbers.
  EXPECT_TRUE(player->GetButtonDown(4));
  EXPECT_EQ(player->controllers.GetLastActiveController()->type(), ControllerType::Joystick);
  padEvent(InputEventType::GamepadDisconnected, 0, 0);
  frame();
  EXPECT_EQ(player->controllers.joystickCount(), 0);
  // When the active pad leaves, nothing takes its place: the answer is null until some controller
  // is used, so callers have to check for it.
  EXPECT_EQ(player->controllers.GetLastActiveController(), nullptr);
  // The early notice has to come before the final one, so that listeners hear of the pad before it
  // is gone.
  EXPECT_EQ(seen, (std::vector<std::string>{"connected Test Pad", "pre", "disconnected"}));
  // These events outlive the test, while the listeners refer to the local list.
  InputMapping::ControllerConnectedEvent().RemoveAllListeners();
  InputMapping::ControllerPreDisconnectEvent().RemoveAllListeners();
  InputMapping::ControllerDisconnectedEvent().RemoveAllListeners();
}

TEST_F(InputMappingTest, TheLastActiveControllerStaysUntilAnotherIsUsed) {
  key(KeyCode::W, true);
  frame();
  EXPECT_EQ(player->controllers.GetLastActiveController(), InputMapping::keyboard());
  // W stays down through these frames without a new event. A held key keeps the keyboard active.
  frame();
  frame();
  EXPECT_EQ(player->controllers.GetLastActiveController(), InputMapping::keyboard()) << "held, nothing new";
  InputEvent move;
  move.type = InputEventType::MouseMove;
  move.x = 10;
  // The movement is given as a delta along with the new position. Moving the mouse counts as using
  // it, without a click.
  move.dx = 10;
  move.y = 0;
  script.PushNext(move);
  frame();
  EXPECT_EQ(player->controllers.GetLastActiveController(), InputMapping::mouse());
  // The on-screen controller is set directly and not through the event queue, so it becomes active
  // without a frame in between.
  InputMapping::custom()->SetCustomButton(5, true);
  EXPECT_EQ(player->controllers.GetLastActiveController(), InputMapping::custom());
}

TEST_F(InputMappingTest, OnScreenButtonsGoDownAndUpFromFrameToFrame) {
  frame();
  // The button changes between two frames, and the press shows at once. The next frame() turns it
  // from a new press into a held button.
  InputMapping::custom()->SetCustomButton(5, true);
  EXPECT_TRUE(player->GetButtonDown(11));
  frame();
  EXPECT_TRUE(player->GetButton(11));
  EXPECT_FALSE(player->GetButtonDown(11));
  InputMapping::custom()->SetCustomButton(5, false);
  EXPECT_TRUE(player->GetButtonUp(11));
}

TEST_F(InputMappingTest, SavedMapsComeBackOverTheDefaultsAndAnUnreadableOneIsSkipped) {
  MemoryStore store;
  for (ControllerMap& map : player->maps())
    if (map.controllerType == ControllerType::Keyboard) map.elementMaps[2].enabled = false;  // Space off
  store.Save();
  EXPECT_EQ(store.commits, 1);
  // Puts the default keyboard map back, with Space enabled. The check that follows proves this, so
  // that the later change can only come from Load.
  player->LoadDefaultMaps(ControllerType::Keyboard);
  key(KeyCode::Space, true);
  frame();
  EXPECT_TRUE(player->GetButton(4));
  // Damages the saved mouse map of category 0, the one that holds the Look action.
  store.pairs[UserDataStore::MapKey(*player, ControllerType::Mouse, "Mouse", 0)] = "{not json";
  // The capture has to exist before Load runs, or the message would be missed.
  LogCapture log(true);
  EXPECT_EQ(store.Load(), 3);  // keyboard, the spaceship mouse map and the custom one; the broken one stays
  // Space is still held and no frame has run. The button goes off because the loaded map has that
  // element disabled.
  EXPECT_FALSE(player->GetButton(4));
  EXPECT_TRUE(log.Contains("cannot be read"));
  // A saved map that cannot be read does not remove the one in use, so Look is still bound to the
  // mouse.
  EXPECT_NE(player->FirstElementMap(ControllerType::Mouse, 7), nullptr);
}

// Works without the fixture, so it initializes the layer and shuts it down itself.
TEST(InputMappingConfiguration, ABrokenConfigurationNamesTheProblemAndLeavesTheLayerAsItWas) {
  InputMapping::Initialize(kConfig);
  const char* unknownKey =
      R"({"actions": [], "maps": [{"controller": "keyboard", "elements": [{"action": 1, "element": "NoSuchKey"}]}]})";
  try {
    InputMapping::Initialize(unknownKey);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // The message has to contain the unknown key's name, so that whoever edits the file can find
    // it.
    EXPECT_NE(std::string(e.what()).find("NoSuchKey"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(InputMapping::isReady());
  // Jump exists only in the first configuration. Finding it shows that a failed Initialize
  // replaced nothing.
  EXPECT_NE(InputMapping::GetAction("Jump"), nullptr);
  // Text that is not complete JSON raises the same type of error as a wrong key name.
  EXPECT_THROW(InputMapping::Initialize("{"), std::runtime_error);
  InputMapping::Shutdown();
}

TEST(StandardGamepadTemplate, PhysicalElementsAndTemplateElementsMapBothWays) {
  std::vector<int> targets;
  for (int id = 0; id < StandardGamepadTemplate::kElementCount; ++id) {
    bool axis = false;
    const int physical = StandardGamepadTemplate::PhysicalElement(id, &axis);
    // These two template elements have no physical counterpart and answer -1. They have to be
    // skipped, since there is nothing to map back.
    if (id == 6 || id == 9) {
      EXPECT_EQ(physical, -1) << id;
      continue;
    }
    ASSERT_GE(physical, 0) << id;
    StandardGamepadTemplate::GetElementTargets(physical, targets);
    // The way back has to give exactly the element it started from. Two elements sharing one
    // physical input would give a longer list and fail here.
    EXPECT_EQ(targets, std::vector<int>{id}) << id;
  }
}

TEST(ShippedInputConfiguration, EveryActionTheGameReadsExistsOnce) {
  std::ifstream file(std::string(vornak::testing::ContentDirDefault()) + "/input/InputConfiguration.json");
  std::stringstream text;
  text << file.rdbuf();
  InputMapping::Initialize(text.str());
  // The ids are listed by hand, so an action that is new to the game is covered only once it is
  // added here.
  const int ids[] = {49, 2,  50, 3,  51, 5,  52, 8,  84, 53, 16, 54, 4,  55, 12, 56, 13, 57, 14, 58, 35,
                     59, 15, 60, 17, 61, 18, 62, 0,  63, 1,  64, 6,  65, 7,  66, 46, 67, 30, 68, 31, 69,
                     33, 70, 36, 71, 37, 72, 47, 73, 48, 80, 83, 40, 41, 42, 43, 20, 23, 21, 24, 29, 45};
  for (const int id : ids) EXPECT_NE(InputMapping::GetAction(id), nullptr) << id;
  for (const InputAction& a : InputMapping::actions()) {
    int same = 0;
    // Each action also meets itself in the inner loop, so 1 means unique. A second action with the
    // same id or the same name would make it 2.
    for (const InputAction& b : InputMapping::actions()) same += a.id == b.id || a.name == b.name;
    EXPECT_EQ(same, 1) << a.name;
  }
  for (const char* name : {"Switch to Weapon 5", "Ship Fire Laser", "Vote Up", "Vote Down", "Skip Level"})
    EXPECT_NE(InputMapping::GetAction(name), nullptr) << name;
  // V toggles lock-on on both the keyboard action and the one the UI root reads.
  const Player* p = InputMapping::GetPlayer(0);
  // Two separate actions have to share the V key. Changing the binding of just one of them fails
  // here.
  for (const int id : {48, 73}) {
    const ActionElementMap* v = p->FirstElementMap(ControllerType::Keyboard, id);
    // Stops the test on a missing binding, because the next line reads through the pointer.
    ASSERT_NE(v, nullptr) << id;
    EXPECT_EQ(v->keyCode, KeyCode::V);
  }
  InputMapping::Shutdown();
}

}  // namespace
