// The AI's decision steps. Targets: the step of 16 fighting swordsman robots
// at most 0.1 ms per physics tick; 60 mixed swordsman and composable robots at
// most 0.5 ms; the AI manager's target-count rebuild over 60 robots at most
// 10 us; no heap allocation per steady tick. Counters report allocations per
// iteration.

#include <benchmark/benchmark.h>

#include <vector>

#include "ai/behaviours/AIComposableBehaviourController.h"
#include "ai/behaviours/DashRandomlyAIBehaviour.h"
#include "ai/behaviours/JumpOccasionallyBehaviour.h"
#include "ai/behaviours/RunAtTargetAIBehaviour.h"
#include "ai/controllers/AIManager.h"
#include "ai/controllers/AISwordsmanController.h"
#include "core/GlobalEventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/AllocationCounter.h"
#include "flow/GameFlowManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/robots/RobotNetwork.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Robots on the local server around a player, the registry and the managers.
struct Arena {
  Arena() {
    GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    tracker = GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
    manager = GameObject::Create("AIManager")->AddComponent<AIManager>();
    network.Start(engine);
    player = Robot({0, 0, 0}, true);
    tracker->SetPlayer(player);
  }
  ~Arena() {
    network.Stop(engine);
    engine.Shutdown();
  }
  FirstPersonMover* Robot(const Vector3& position, bool isPlayer) {
    auto* robot = GameObject::Create("Robot")->AddComponent<FirstPersonMover>();
    robot->IsPlayerTeam = isPlayer;
    robot->transform()->SetPosition(position);
    network.Attach(robot);
    if (auto* state = robot->state()) state->SetIsAIControlled(!isPlayer);
    return robot;
  }
  void Swordsmen(int count) {
    for (int i = 0; i < count; ++i) {
      FirstPersonMover* robot =
          Robot({static_cast<float>(i % 8) * 2.0f - 7.0f, 0, 4.0f + static_cast<float>(i / 8) * 3.0f}, false);
      auto* ai = robot->gameObject()->AddComponent<AISwordsmanController>();
      ai->HorzinotalCursorMovementPerRelativeRotation = 0.02f;
      ai->AllowStrafing = true;
      ai->WaitbetweenStrafes = {1.0f, 3.0f};
      ai->StrafeDuration = {0.5f, 1.0f};
      ai->WaitBetweenAttacks = {0.8f, 1.6f};
      ai->WaitBetweenJumps = {2.0f, 5.0f};
      ai->MaxRangeToKick = 2.0f;
      ai->WaitBetweenKicks = {2.0f, 4.0f};
      swordsmen.push_back(ai);
    }
  }
  void Composables(int count) {
    const engine::Template run("Bench/RunAtTarget", [](GameObject& root, const engine::TemplateValues&) {
      auto* b = root.AddComponent<RunAtTargetAIBehaviour>();
      b->RangeToStopWalking = 1.5f;
      b->StuckThreshold = 0.2f;
      b->PerlinSpeedMultiplier = 0.8f;
      b->TimeToWaitBetweenObstacleDetection = {0.2f, 0.5f};
    });
    const engine::Template jump("Bench/Jump", [](GameObject& root, const engine::TemplateValues&) {
      root.AddComponent<JumpOccasionallyBehaviour>()->CooldownRange = {2.0f, 5.0f};
    });
    const engine::Template dash("Bench/Dash", [](GameObject& root, const engine::TemplateValues&) {
      auto* b = root.AddComponent<DashRandomlyAIBehaviour>();
      b->WaitBetweenDashes = {2.0f, 4.0f};
      b->DontDashIfWithin = 3.0f;
    });
    for (int i = 0; i < count; ++i) {
      const engine::Template robotTemplate("Bench/Composable", [&](GameObject& root, const engine::TemplateValues&) {
        root.AddComponent<FirstPersonMover>();
        auto* ai = root.AddComponent<AIComposableBehaviourController>();
        ai->NearTurnSpeed = 0.01f;
        ai->ConstantTurnSpeed = 0.3f;
        ai->AIBehaviourTemplates = {run, jump, dash};
      });
      GameObject* made =
          engine::Instantiate(robotTemplate, nullptr,
                              {static_cast<float>(i % 10) * 2.0f - 9.0f, 0, -6.0f - static_cast<float>(i / 10) * 3.0f},
                              engine::Quaternion::identity());
      auto* robot = made->GetComponent<FirstPersonMover>();
      network.Attach(robot);
      if (auto* state = robot->state()) state->SetIsAIControlled(true);
      composables.push_back(made->GetComponent<AIComposableBehaviourController>());
    }
  }
  // Warms every AI up with a few seconds of play.
  void Warm() { runner.StepSeconds(3.0); }
  void StepAll() {
    for (AISwordsmanController* ai : swordsmen) ai->Step();
    for (AIComposableBehaviourController* ai : composables) ai->Step();
  }

  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  robotstest::RobotNetwork network;
  CharacterTracker* tracker = nullptr;
  AIManager* manager = nullptr;
  FirstPersonMover* player = nullptr;
  std::vector<AISwordsmanController*> swordsmen;
  std::vector<AIComposableBehaviourController*> composables;
};

// Builds the arena, lets `setup` place its robots, warms them up, then
// measures `step` and reports the allocations per iteration of the steady play.
template <class Setup, class Step>
void MeasureSteadySteps(benchmark::State& state, Setup setup, Step step) {
  Arena arena;
  setup(arena);
  arena.Warm();
  step(arena);
  const long long before = g_allocations.load();
  for (auto _ : state) step(arena);
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_SixteenSwordsmenStep(benchmark::State& state) {
  MeasureSteadySteps(
      state, [](Arena& arena) { arena.Swordsmen(16); }, [](Arena& arena) { arena.StepAll(); });
}
BENCHMARK(BM_SixteenSwordsmenStep)->Unit(benchmark::kMicrosecond);

void BM_SixtyMixedRobotsStep(benchmark::State& state) {
  MeasureSteadySteps(
      state,
      [](Arena& arena) {
        arena.Swordsmen(30);
        arena.Composables(30);
      },
      [](Arena& arena) { arena.StepAll(); });
}
BENCHMARK(BM_SixtyMixedRobotsStep)->Unit(benchmark::kMicrosecond);

void BM_TargetCountRebuildOverSixtyRobots(benchmark::State& state) {
  MeasureSteadySteps(
      state, [](Arena& arena) { arena.Swordsmen(59); }, [](Arena& arena) { arena.manager->RebuildTargetCounts(); });
}
BENCHMARK(BM_TargetCountRebuildOverSixtyRobots)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
