// The upgrade rules' hot paths. Targets: HasAnyUpgradesAvailable over an
// 80-entry catalogue with nothing buyable (a full scan) at most 20 us.

#include <benchmark/benchmark.h>

#include <string>

#include "combat/upgrades/UpgradeCatalogue.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/GlobalEventManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/AllocationCounter.h"
#include "flow/GameFlowManager.h"

namespace {

// 80 entries in chains of four under twenty roots, every one needing its
// parent; the player owns nothing and has one point, so each entry is
// examined down to its requirement.
std::string EightyEntryCatalogue() {
  std::string text = R"({"Upgrades": [)";
  for (int i = 0; i < 80; ++i) {
    const int type = 1 + i % 49;
    const int level = 1 + i / 49;
    if (i > 0) text += ",";
    text += R"({"UpgradeType": )" + std::to_string(type) + R"(, "Level": )" + std::to_string(level);
    text += R"(, "IsAvailableInCoop": true, "SkillPointCostDefault": 2)";
    if (i % 4 != 0) {
      const int parent = i - 1;
      text += R"(, "Requirement": ")" + std::string(UpgradeTypeName(static_cast<UpgradeType>(1 + parent % 49))) + ":" +
              std::to_string(1 + parent / 49) + "\"";
    }
    text += "}";
  }
  return text + "]}";
}

struct Scene {
  Scene() {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
    upgrades = engine::GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
    std::vector<std::string> errors;
    UpgradeCatalogue::LoadFromText(*upgrades, EightyEntryCatalogue(), "bench", errors);
    upgrades->Initialize();
    data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    data->Initialize();
    data->SetAvailableSkillPoints(1);
  }
  ~Scene() { engine.Shutdown(); }
  engine::Engine engine;
  UpgradeManager* upgrades = nullptr;
  GameDataManager* data = nullptr;
};

void BM_HasAnyUpgradesAvailable80(benchmark::State& state) {
  Scene scene;
  const std::string me;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    benchmark::DoNotOptimize(scene.upgrades->HasAnyUpgradesAvailable(me));
    allocations += g_allocations.load() - before;
  }
  state.counters["entries"] = static_cast<double>(scene.upgrades->UpgradeDescriptions.size());
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HasAnyUpgradesAvailable80)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
