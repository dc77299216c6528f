// The in-game interface's frame costs: the HUD of a 16-robot fight (16
// moving name tags following robots, 16 markers of which half test the line
// of sight, the crosshair, energy bar and clone counter; target 0.3 ms a
// frame) and the cursor rules (target 0.2 us).

#include <benchmark/benchmark.h>

#include <vector>

#include "core/GlobalEventManager.h"
#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameFlowManager.h"
#include "input/InputManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/GameUIRootBuilder.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Builds a headless scene with the player's HUD shown and 32 labels that follow moving objects,
// then times either a whole frame or one cursor refresh. The constructor makes the managers and
// the tagged camera before the interface, hangs the labels under the HUD, and steps a few frames
// so that first-time work is not measured. Each benchmark owns its scene, and the destructor shuts
// the engine down before it restores the console's log level.
struct Scene {
  Scene() {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
    engine::GameObject::Create("Input")->AddComponent<InputManager>();
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    root = GameUIRootBuilder::Build();
    root->InitializeUI();
    root->SetPlayerHUDVisible(true);
    auto* hud = root->InstantiatedUIObject->GetComponent<engine::RectTransform>();
    for (int i = 0; i < 32; ++i) {
      engine::GameObject* robot = engine::GameObject::Create("Robot");
      // Eight columns three units apart, each robot one unit deeper than the last: robot 9 stands
      // at x = 1 * 3 - 10 = -7 and z = 19.
      robot->transform()->SetPosition({static_cast<float>(i % 8) * 3.0f - 10.0f, 0.0f, 10.0f + static_cast<float>(i)});
      robots.push_back(robot->transform());
      engine::RectTransform* tag = UIFactory::Rect(i < 16 ? "NameTag" : "Marker", hud);
      UIFactory::Label("Name", tag, "Robot");
      auto* follow = tag->gameObject()->AddComponent<FollowWorldTransform>();
      // True for the even numbers from 16 to 30, which is eight of the sixteen markers; the name
      // tags keep it off.
      follow->HideIfNotVisible = i >= 16 && i % 2 == 0;
      follow->SetTargetTransform(robot->transform());
    }
    runner.SetFrameSeconds(1.0 / 60.0);
    runner.Step(3);
  }
  ~Scene() {
    engine.Shutdown();
    engine::Debug::SetConsoleLevel(engine::LogLevel::All);
  }
  engine::Engine engine;
  // Bound to the engine above, which therefore has to be declared first.
  engine::HeadlessRunner runner{engine};
  GameUIRoot* root = nullptr;
  std::vector<engine::Transform*> robots;
};

void BM_HudOfASixteenRobotFight(benchmark::State& state) {
  Scene scene;
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.016f;
    for (std::size_t i = 0; i < scene.robots.size(); ++i) {
      // The place is worked out from the starting grid each time, not added to the last one, so a
      // robot sways at most one unit to either side and never drifts. Using i as the phase keeps
      // the robots from moving in step.
      scene.robots[i]->SetPosition({static_cast<float>(i % 8) * 3.0f - 10.0f + std::sin(t + static_cast<float>(i)),
                                    0.0f, 10.0f + static_cast<float>(i)});
    }
    scene.runner.Step(1);
  }
}
BENCHMARK(BM_HudOfASixteenRobotFight)->Unit(benchmark::kMicrosecond);

void BM_RefreshCursorEnabled(benchmark::State& state) {
  Scene scene;
  // No frame runs between calls, so this is the cost of applying the rules again to an unchanged
  // scene.
  for (auto _ : state) scene.root->RefreshCursorEnabled();
}
BENCHMARK(BM_RefreshCursorEnabled);

}  // namespace

BENCHMARK_MAIN();
