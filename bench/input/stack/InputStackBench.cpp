// One frame of the input stack with a player's robot: the input manager's
// stamps and mode choice and the map toggle, then the player's input
// controller and its handler writing every key of the robot. Target: at most
// 10 us, no allocation in a steady frame (counters report allocations). The
// measure is a whole frame of a scene that holds only the input stack and the
// robot; the frame with both switched off beside it shows the scene's share.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/GlobalEventManager.h"
#include "core/TimeManager.h"
#include "engine/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/mapping/InputMapping.h"
#include "input/InputManager.h"
#include "input/PlayerInputController.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/settings/DefaultSettingsData.h"
#include "ui/settings/SettingsManager.h"

using engine::GameObject;

namespace {

struct InputScene {
  InputScene() {
    engine::Input::Reset();
    engine::Input::SetBackend(&script);
    engine::mapping::InputMapping::Shutdown();
    GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    GameObject::Create("Time")->AddComponent<TimeManager>();
    GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    auto* settings = GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    settings->Initialize();
    input = GameObject::Create("Input")->AddComponent<InputManager>();
    input->Initialize();
    robot = GameObject::Create("Player")->AddComponent<FirstPersonMover>();
    CharacterTracker::Instance()->SetPlayer(robot);
    controller = robot->gameObject()->AddComponent<PlayerInputController>();
    // Past the controller's start delay.
    for (int i = 0; i < 60; ++i) frame(false);
  }
  ~InputScene() {
    engine.Shutdown();
    engine::mapping::InputMapping::Shutdown();
    engine::Input::SetBackend(nullptr);
    engine::Input::Reset();
  }
  // A frame with a key pressed or released and the mouse moved.
  void frame(bool keyDown) {
    engine::InputEvent key;
    key.type = keyDown ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp;
    key.key = engine::KeyCode::W;
    script.PushNext(key);
    engine::InputEvent mouse;
    mouse.type = engine::InputEventType::MouseMove;
    mouse.dx = 3;
    script.PushNext(mouse);
    clock += 1.0 / 60.0;
    engine::Input::BeginFrame(clock);
    runner.Step(1);
  }

  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  engine::ScriptedInputBackend script;
  InputManager* input = nullptr;
  FirstPersonMover* robot = nullptr;
  PlayerInputController* controller = nullptr;
  double clock = 0;
};

void run(benchmark::State& state, InputScene& scene) {
  bool down = true;
  for (int i = 0; i < 10; ++i) scene.frame(down = !down);
  long long allocations = 0;
  for (auto _ : state) {
    down = !down;
    const long long before = g_allocations.load();
    scene.frame(down);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_InputStackFrame(benchmark::State& state) {
  InputScene scene;
  run(state, scene);
}
BENCHMARK(BM_InputStackFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the input manager and the controller switched off.
void BM_FrameWithoutInputStack(benchmark::State& state) {
  InputScene scene;
  scene.input->SetEnabled(false);
  scene.controller->SetEnabled(false);
  run(state, scene);
}
BENCHMARK(BM_FrameWithoutInputStack)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
