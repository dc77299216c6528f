// The audience spawner's hot paths: the location search when every sample
// is rejected (2,000 rays) and when the first one lands, re-sorting a queue of
// 500 requests by applied bits, and the extension's view of that queue.

#include <benchmark/benchmark.h>

#include <memory>

#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "core/GlobalEventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "streaming/extension/TwitchExtensionManager.h"
#include "streaming/spawning/TwitchSpawnPoint.h"

namespace {

// The area spans 20 units each way from the origin and the floor 30, so each point of the area has
// floor below it. The scene has no runner: no frames are stepped, and the benchmarks call the
// spawner directly.
struct SpawnScene {
  SpawnScene() {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    EnemyTemplates::Register();
    engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>()->ApplyValues(
        EnemyFactory::MakeTemplate().values());
    spawner = engine::GameObject::Create("Spawner")->AddComponent<TwitchEnemySpawnManager>();
    extension = engine::GameObject::Create("Extension")->AddComponent<TwitchExtensionManager>();
    engine::GameObject* area = engine::GameObject::Create("Area");
    area->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(40, 2, 40));
    area->AddComponent<TwitchSpawnArea>();
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition(engine::Vector3(0, -1, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(60, 1, 60));
    // Looked up through the factory's instance, so the templates must be registered and the
    // factory created and given its values first.
    request.EnemyTemplate = EnemyFactory::Instance()->GetEnemyTemplateFromSpawnID("spidertron");
  }
  // The slab reaches 22 units each way against the area's 20, and lies at a height of 0.4 to 0.6,
  // above the floor's top at -0.5. It therefore covers the whole area with no gap at the edges.
  void CoverWithNoSpawnMarker() {
    engine::GameObject* lava = engine::GameObject::Create("Lava");
    lava->transform()->SetPosition(engine::Vector3(0, 0.5f, 0));
    lava->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(44, 0.2f, 44));
    lava->AddComponent<TwitchNoSpawnArea>();
  }
  ~SpawnScene() { engine.Shutdown(); }

  engine::Engine engine;
  TwitchEnemySpawnManager* spawner = nullptr;
  TwitchExtensionManager* extension = nullptr;
  TwitchSpawnRequestData request;
};

void BM_SpawnLocationFirstTry(benchmark::State& state) {
  SpawnScene scene;
  engine::Vector3 at;
  for (auto _ : state) benchmark::DoNotOptimize(scene.spawner->TryFindSpawnLocation(scene.request, at));
}
BENCHMARK(BM_SpawnLocationFirstTry)->Unit(benchmark::kMicrosecond);

void BM_SpawnLocationEveryTryRejected(benchmark::State& state) {
  SpawnScene scene;
  scene.CoverWithNoSpawnMarker();
  engine::Vector3 at;
  for (auto _ : state) benchmark::DoNotOptimize(scene.spawner->TryFindSpawnLocation(scene.request, at));
  // Reported so that the time can be divided into a cost per try: at 2,000 tries, 2 ms would be 1
  // microsecond each.
  state.counters["tries"] = TwitchEnemySpawnManager::MaxLocationTries;
}
BENCHMARK(BM_SpawnLocationEveryTryRejected)->Unit(benchmark::kMillisecond);

void BM_ResortQueueByBits(benchmark::State& state) {
  SpawnScene scene;
  for (int i = 0; i < state.range(0); ++i) {
    auto request = std::make_shared<TwitchSpawnRequestData>();
    request->UserName = "viewer" + std::to_string(i);
    request->EnemyTemplate = scene.request.EnemyTemplate;
    scene.spawner->EnqueueEnemy(request);
    // Every third viewer gets credits, 167 of the 500, and the remainder by 97 makes the amounts
    // rise and fall along the queue: viewer 96 gets 96, viewer 99 gets 2. Viewers 0 and 291 get 0.
    if (i % 3 == 0) scene.extension->onCreditsUpdated(request->UserName, i % 97);
  }
  // No credits change between passes, so each one works from the same amounts.
  for (auto _ : state) scene.spawner->UpdateBitsAndQueuePositions();
}
BENCHMARK(BM_ResortQueueByBits)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
