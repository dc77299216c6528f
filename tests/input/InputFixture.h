/*
 * Drives the game's input without real devices. Each helper turns its arguments into an input
 * event and queues it on a scripted backend; nothing happens until frame() moves the clock on,
 * lets the engine read the queue and steps the scene. Calls made before the same frame() therefore
 * arrive together, while a press and release that must be seen separately need a frame each. The
 * backend, the mapping and the platform override are global, so SetUp installs them and TearDown
 * takes them away again.
 */
#pragma once
// A scene with the event bus, the time manager, settings with their defaults
// and an initialised input manager over the game's input configuration;
// scripted device events go in with key(), pad...(), touch() and run with frame().

#include <memory>

#include "core/GlobalEventManager.h"
#include "core/TimeManager.h"
#include "engine/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/mapping/InputMapping.h"
#include "input/InputManager.h"
#include "platform/GooglePlayPassManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/settings/DefaultSettingsData.h"
#include "ui/settings/SettingsManager.h"

// A humanoid whose key state the tests can read.
class ProbeRobot : public FirstPersonMover {
 public:
  using Character::_attackDirection;
  using Character::_attackKeyDown;
  using Character::_attackKeyHeld;
  using Character::_attackKeyUp;
  using Character::_horizontalCursorMovement;
  using Character::_horizontalMovement;
  using Character::_isAlive;
  using Character::_isWeapon1Down;
  using Character::_jetpackKeyDown;
  using Character::_jumpKeyDown;
  using Character::_scrollWheelDelta;
  using Character::_verticalCursorMovement;
  using Character::_verticalMovement;
  using FirstPersonMover::_currentWeapon;

  // Off by default, so the robot reports no aim until a test sets this.
  bool nocked = false;
  // The robot's IsArrowNocked asks IsAimingBow.
  bool IsAimingBow() const override { return nocked; }
};

class InputFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    // Old input state is cleared before the script becomes the event source, so no key or pad from
    // an earlier test appears held.
    engine::Input::Reset();
    engine::Input::SetBackend(&script);
    engine::Application::Reset();
    // Tests run as the desktop edition unless they change this. It matters for touches, which do
    // not decide the input mode there.
    GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(true);
    // Dropping the mapping here makes the input manager build it again from the game's
    // configuration, so bindings changed by an earlier test do not carry over.
    engine::mapping::InputMapping::Shutdown();
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    time = engine::GameObject::Create("Time")->AddComponent<TimeManager>();
    engine::GameObject::Create("CharacterTracker")->AddComponent<CharacterTracker>();
    settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    // Settings are ready before the input manager is created, because its look sensitivity,
    // inversion and saved bindings come from them.
    settings->Initialize();
    input = engine::GameObject::Create("Input")->AddComponent<InputManager>();
    input->Initialize();
    // Fetched only after Initialize, since the mapping was shut down above. The pointer belongs to
    // the mapping and must not be used after TearDown shuts it down.
    player = engine::mapping::InputMapping::GetPlayer(0);
  }
  void TearDown() override {
    // The base class cleans up first, while the mapping, the override and the backend are still in
    // place for objects that use them on their way out.
    EngineFixture::TearDown();
    engine::mapping::InputMapping::Shutdown();
    // An empty optional removes the override altogether; false would go on forcing the other
    // edition.
    GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(std::nullopt);
    // The backend is a member of this fixture, so the engine must let go of it before the fixture
    // is destroyed, or it would keep a dangling pointer.
    engine::Input::SetBackend(nullptr);
    engine::Input::Reset();
    engine::Application::Reset();
  }

  // Queues one edge only: after key(k, true) the key stays down over any number of frames until
  // key(k, false) is queued.
  void key(engine::KeyCode k, bool down) {
    engine::InputEvent e;
    e.type = down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp;
    e.key = k;
    script.PushNext(e);
  }
  void mouseButton(int button, bool down) {
    engine::InputEvent e;
    e.type = down ? engine::InputEventType::MouseButtonDown : engine::InputEventType::MouseButtonUp;
    e.code = button;
    script.PushNext(e);
  }
  // Carries relative motion only; no pointer position is set.
  void mouseDelta(float dx, float dy) {
    engine::InputEvent e;
    e.type = engine::InputEventType::MouseMove;
    e.dx = dx;
    e.dy = dy;
    script.PushNext(e);
  }
  void wheel(float dy) {
    engine::InputEvent e;
    e.type = engine::InputEventType::MouseWheel;
    e.dy = dy;
    script.PushNext(e);
  }
  void padConnect(int slot) {
    engine::InputEvent e;
    e.type = engine::InputEventType::GamepadConnected;
    e.device = slot;
    e.code = 15;
    e.axisCount = 6;
    // The name matches no known pad family, so the prompts use the fallback look, and tests can
    // expect its picture paths.
    e.SetText("Test Pad");
    e.SetGuid("03000000000000000000000000000001");
    script.PushNext(e);
  }
  void padDisconnect(int slot) {
    engine::InputEvent e;
    e.type = engine::InputEventType::GamepadDisconnected;
    e.device = slot;
    script.PushNext(e);
  }
  void padButton(int slot, int button, bool down) {
    engine::InputEvent e;
    e.type = down ? engine::InputEventType::GamepadButtonDown : engine::InputEventType::GamepadButtonUp;
    e.device = slot;
    e.code = button;
    script.PushNext(e);
  }
  // Takes the raw device value, before any mapping. On a stick's vertical axis negative is
  // forwards, so -0.75 reads as 0.75 on the positive pole.
  void padAxis(int slot, int axis, float value) {
    engine::InputEvent e;
    e.type = engine::InputEventType::GamepadAxis;
    e.device = slot;
    e.code = axis;
    e.x = value;
    script.PushNext(e);
  }
  // The caller picks the phase, down or move. The finger number goes into both device and code, so
  // the same number must be passed again to continue a touch.
  void touch(engine::InputEventType type, int finger, float x, float y) {
    engine::InputEvent e;
    e.type = type;
    e.device = finger;
    e.code = finger;
    e.x = x;
    e.y = y;
    script.PushNext(e);
  }
  // One frame of frameSeconds with the queued events.
  void frame() {
    // BeginFrame takes an absolute time, so the clock only ever grows. It has to run before
    // step(), or the components would update with the input of the frame before.
    _clock += frameSeconds;
    engine::Input::BeginFrame(_clock);
    step();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  engine::ScriptedInputBackend script;
  GlobalEventManager* events = nullptr;
  TimeManager* time = nullptr;
  SettingsManager* settings = nullptr;
  InputManager* input = nullptr;
  engine::mapping::Player* player = nullptr;
  double _clock = 0;
};
