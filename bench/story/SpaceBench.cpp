// The space combat's steady frames. Targets: one frame (its physics step and
// update) of 12 AI cruisers fighting, with their missiles, turrets and lasers,
// at most 0.3 ms of game work and no heap allocation per steady frame; the
// manager's nearest-missile query over its pool at most 5 us. Counters report
// allocations per iteration.

#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "bench/FrameTimes.h"
#include "combat/melee/AttackManager.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/PhysicsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Transform.h"
#include "flow/GameFlowManager.h"
#include "robots/CharacterTracker.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/SpaceCombatManager.h"
#include "tests/robots/RobotNetwork.h"
#include "voxels/bodyparts/SeveredVolumeGenerator.h"

// The count of the allocator that this benchmark's other file installs (one file
// per executable may include the counter).
inline std::atomic<long long> g_allocations{0};

using engine::GameObject;
using engine::Vector3;

namespace {

struct Battle {
  explicit Battle(int cruisers) {
    GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    GameObject::Create("Cache")->AddComponent<CacheManager>();
    tracker = GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
    // As in the game's scene: cut-off pieces come from the pool it fills in the first seconds.
    GameObject::Create("SeveredVolumeGenerator")->AddComponent<SeveredVolumeGenerator>()->Initialize();
    network.Start(engine);
    engine::Instantiate(PhysicsManager::MakeTemplate());
    engine::Instantiate(AttackManager::MakeTemplate());
    manager = engine::Instantiate(SpaceCombatManager::MakeTemplate())->GetComponent<SpaceCombatManager>();
    EnemyTemplates::Register();
    factory = GameObject::Create("Factory")->AddComponent<EnemyFactory>();
    factory->ApplyValues(EnemyFactory::MakeTemplate().values());
    const EnemyType kinds[] = {EnemyType::BattleCruiser, EnemyType::BattleCruiserMissiles,
                               EnemyType::HumanBattleCruiser};
    for (int i = 0; i < cruisers; ++i) {
      const float side = (i % 2 == 0) ? 1.0f : -1.0f;
      factory->SpawnEnemyWithRotation(kinds[i % 3], Vector3(static_cast<float>(i) * 30.0f, 0.0f, side * 150.0f),
                                      Vector3(0.0f, side > 0 ? 180.0f : 0.0f, 0.0f), nullptr);
    }
  }
  ~Battle() {
    network.Stop(engine);
    engine.Shutdown();
  }

  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  robotstest::RobotNetwork network;
  CharacterTracker* tracker = nullptr;
  SpaceCombatManager* manager = nullptr;
  EnemyFactory* factory = nullptr;
};

void BM_TwelveAICruisersFrame(benchmark::State& state) {
  Battle battle(12);
  battle.runner.SetFrameSeconds(1.0 / 60.0);
  battle.runner.StepSeconds(4.0);
  const long long before = g_allocations.load();
  for (auto _ : state) battle.runner.Step(1);
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TwelveAICruisersFrame)->Unit(benchmark::kMicrosecond);

// The same frames over one minute of the fight exactly, each timed and its
// allocations counted on its own: the allocations per frame do not hang on
// how many frames the timing picked (the fight's spawns and pools grow with
// its course), and the share of frames that allocate at all shows the steady
// ones apart from those that make a piece, an effect or a repair robot.
void BM_TwelveAICruisersMinute(benchmark::State& state) {
  Battle battle(12);
  battle.runner.SetFrameSeconds(1.0 / 60.0);
  battle.runner.StepSeconds(4.0);
  benchframes::FrameTimes frames(state, g_allocations);
  for (auto _ : state) frames.Time([&] { battle.runner.Step(1); });
  frames.Report();
}
BENCHMARK(BM_TwelveAICruisersMinute)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3600);

void BM_ClosestEnemyMissileQuery(benchmark::State& state) {
  Battle battle(12);
  battle.runner.SetFrameSeconds(1.0 / 60.0);
  battle.runner.StepSeconds(6.0);
  const long long before = g_allocations.load();
  for (auto _ : state)
    benchmark::DoNotOptimize(battle.manager->GetActiveMissileClosestTo(Vector3::zero(), false, 500.0f));
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ClosestEnemyMissileQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
