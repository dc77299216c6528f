// The frame cost of the name tags of a 16-robot online fight: 16 pooled
// tags following moving robots (target 40 us a frame with no allocation,
// inside the HUD's 0.3 ms). The run with 0 tags is the same frame without
// them: the tags' cost is the difference.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/PooledTemplate.h"
#include "core/TimeManager.h"
#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "flow/GameFlowManager.h"
#include "input/InputManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/GameUIRootBuilder.h"
#include "ui/widgets/EnemyNameTag.h"

namespace {

// Builds one complete scene per benchmark call and tears it down at the end of that call. All 16
// robots exist whatever the tag count, so the runs with 0 and 16 tags differ only in the tags.
struct Scene {
  explicit Scene(int tagCount) {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Time")->AddComponent<TimeManager>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::MultiplayerDuel);
    engine::GameObject::Create("Input")->AddComponent<InputManager>();
    engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    root = GameUIRootBuilder::Build();
    root->InitializeUI();
    pool.Template = EnemyNameTag::MakeTemplate();
    pool.AddPoolReference = true;
    EnemyNameTagConfig config;
    config.HideIfNotVisible = true;
    // With the sway added later, the farthest robot (index 15) reaches x = 12 at z = 25, about 28
    // units from the origin, so it stays inside this range.
    config.HideAtDistance = 40.0f;
    for (int i = 0; i < 16; ++i) {
      auto* robot = engine::GameObject::Create("Robot")->AddComponent<FirstPersonMover>();
      // Eight columns 3 units apart, each robot one unit deeper than the last: robot 9 starts at x
      // = -7, z = 19.
      robot->transform()->SetPosition({static_cast<float>(i % 8) * 3.0f - 10.0f, 0.0f, 10.0f + static_cast<float>(i)});
      robots.push_back(robot->transform());
      if (i < tagCount) EnemyNameTag::CreateFromPool(pool, robot, "Player", &config);
    }
    runner.SetFrameSeconds(1.0 / 60.0);
    // These frames run before the timed loop, so first-frame work done in them stays out of the
    // result.
    runner.Step(3);
  }
  ~Scene() {
    engine.Shutdown();
    engine::Debug::SetConsoleLevel(engine::LogLevel::All);
  }
  // Must stay declared before the runner, whose initializer takes a reference to it; members are
  // constructed in declaration order.
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  GameUIRoot* root = nullptr;
  PooledTemplate pool;
  std::vector<engine::Transform*> robots;
};

void BM_SixteenNameTags(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  float t = 0.0f;
  long long allocations = 0;
  for (auto _ : state) {
    // Moving the robots is timed too, but costs the same in both runs and so cancels out in the
    // difference.
    t += 0.016f;
    for (std::size_t i = 0; i < scene.robots.size(); ++i) {
      scene.robots[i]->SetPosition({static_cast<float>(i % 8) * 3.0f - 10.0f + std::sin(t + static_cast<float>(i)),
                                    0.0f, 10.0f + static_cast<float>(i)});
    }
    // Reading the counter on both sides of the step leaves out allocations made elsewhere in the
    // loop.
    const long long before = g_allocations.load();
    scene.runner.Step(1);
    allocations += g_allocations.load() - before;
  }
  // Counted from the pool after the loop, so it shows the tags really active rather than the
  // number asked for.
  state.counters["tags"] = static_cast<double>(scene.pool.GetNumActiveObjects());
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SixteenNameTags)->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
