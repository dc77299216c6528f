// The game's achievements hearing a busy frame of a fight: 50 robots killed
// by the player's sword, each "CharacterKilled" going through every kind that
// listens (the shipped list, monitored as on a first start), with the heap
// allocations made meanwhile counted.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/testing/AllocationCounter.h"
#include "platform/GameplayAchievementManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {

void BM_FiftyKillsThroughTheAchievementKinds(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  auto* events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  auto* achievements = engine::GameObject::Create("Achievements")->AddComponent<GameplayAchievementManager>();
  achievements->Achievements = GameplayAchievementManager::Shipped();
  achievements->Initialize();
  auto* player = engine::GameObject::Create("Player")->AddComponent<Character>();
  player->IsPlayerTeam = true;
  tracker->TrackLivingCharacter(player);
  tracker->SetPlayer(player);
  std::vector<Character*> killed;
  for (int i = 0; i < 50; ++i) {
    auto* robot = engine::GameObject::Create("Robot")->AddComponent<Character>();
    tracker->TrackLivingCharacter(robot);
    robot->Kill(player, DamageSourceType::Sword, 100 + i);
    killed.push_back(robot);
  }
  runner.Step(2);
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    for (Character* robot : killed) events->Dispatch(GlobalEvents::CharacterKilled, robot);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  engine.Shutdown();
}
BENCHMARK(BM_FiftyKillsThroughTheAchievementKinds)->Unit(benchmark::kMicrosecond);

}  // namespace
