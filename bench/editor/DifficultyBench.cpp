// The difficulty budget's recount over a busy level: 500 enemy spawners
// spread over 5 difficulty configurations (some shared by all, some
// armoured, some carrying a rider), priced from a table of ten robots.
// Target: a recount at most 0.15 ms, with no heap allocation after the
// first. The allocations per recount are reported.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/LevelEnemySpawner.h"
#include "core/GlobalEventManager.h"
#include "core/persistence/JsonCustomSettings.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "engine/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Template.h"
#include "flow/GameFlowManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"

// The allocation counter EditorBench.cpp installs for this executable.
inline std::atomic<long long> g_allocations{0};

namespace {

namespace fs = std::filesystem;

// The spawner loop indexes this table with i % 10, so its length and that divisor must change
// together: with fewer entries the index would run past the end.
constexpr EnemyType kRobots[] = {EnemyType::Swordsman1, EnemyType::Swordsman2, EnemyType::Swordsman3,
                                 EnemyType::Bowman1,    EnemyType::Bowman2,    EnemyType::Bowman2_Stationary,
                                 EnemyType::Hammer1,    EnemyType::Spear1,     EnemyType::FleetCaptain4,
                                 EnemyType::FireRaptor};

// Builds the whole level once, lets the engine run until the spawners are tracked, and then times
// the recount call alone.
void BM_RecountFiveHundredSpawnersOverFiveConfigurations(benchmark::State& state) {
  RuntimeJsonSettings::ApplyCustomConverters();
  std::string pattern = (fs::temp_directory_path() / "vornak-difficulty-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  const std::string folder = pattern;
  engine::Paths::SetPersistentDataPath(folder + "/data");
  {
    // The engine and runner live in an inner block, so they are gone before the data path is reset
    // and the folder deleted.
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::LevelEditor);
    auto* factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
    int cost = 100;
    for (const EnemyType type : kRobots) {
      // The build function is empty because the robots are priced from the template's values, not
      // from built objects.
      engine::Template robot("DifficultyBench/Robot" + std::to_string(static_cast<int>(type)),
                             [](engine::GameObject&, const engine::TemplateValues&) {});
      robot.mutableValues().Set("CharacterType", static_cast<double>(type));
      // The text is too long for a string's inline buffer, so a copy made during a recount would
      // allocate and show up in the counter.
      robot.mutableValues().Set("SpawnID", std::string("a spawn name longer than a short string"));
      // Costs rise by 25 from 100. The captain, ninth in the table, gets -1 in place of 300, and
      // the step still advances, so the last robot costs 325.
      robot.mutableValues().Set("SpawnCost", static_cast<double>(type == EnemyType::FleetCaptain4 ? -1 : cost));
      cost += 25;
      factory->Enemies.push_back({type, robot});
    }
    auto* data = engine::GameObject::Create("Data")->AddComponent<LevelEditorDataManager>();
    // The level data has to be loaded before the next statement can replace its configurations
    // with five Bronze ones.
    data->LoadOrCreateLevelDataFor("Bench");
    data->GetCurrentLevelData()->DifficultyConfigurations =
        std::vector<LevelEditorDifficultyData>(5, LevelEditorDifficultyData(DifficultyTier::Bronze));
    auto* budget = engine::GameObject::Create("Budget")->AddComponent<LevelEditorDifficultyManager>();
    budget->DifficultyPointLimits = LevelEditorDifficultyManager::ShippedPointLimits();
    budget->Initialize();
    for (int i = 0; i < 500; ++i) {
      engine::GameObject* object = engine::GameObject::Create("Spawner");
      auto* spawner = object->AddComponent<LevelEnemySpawner>();
      // The spawner holds a pointer to the template, not a copy, so the factory's table is filled
      // before this loop and left alone afterwards.
      spawner->EnemyTemplate = &factory->GetEnemyConfiguration(kRobots[i % 10])->EnemyTemplate;
      // Spawners change group in runs of ten: 0 to 9 go to group 0, 10 to 19 to group 1, and 50 to
      // 59 to group 0 again. Each run holds every robot once, so each group gets 100 spawners with
      // ten of each robot.
      spawner->DifficultyGroupIndex = (i / 10) % 5;
      // The three divisors differ, so the traits overlap in varied ways: 20 spawners are shared,
      // 72 armoured and 56 carry a rider. Spawner 0 has all three.
      spawner->SharedAcrossDifficulties = i % 25 == 0;
      spawner->ApplyArmor = i % 7 == 0;
      if (i % 9 == 0) spawner->RiderType = static_cast<int>(EnemyType::Bowman1);
      object->AddComponent<ObjectPlacedInLevel>()->SetLoadedFromSaveFile(true);
    }
    runner.Step(2);  // the spawners start and are tracked; the first recount
    // Read after the engine steps, so building the level and the first recount are not counted.
    const long long before = g_allocations.load();
    for (auto _ : state) budget->refreshEnemyPoints();
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                                                       static_cast<double>(state.iterations()));
    // Reported so that a reader can see how many spawners and enemies the timed recount really
    // covered.
    state.counters["spawners"] = static_cast<double>(budget->GetTrackedEnemySpawners().size());
    state.counters["enemies"] = static_cast<double>(budget->GetCurrentEnemyCount());
    engine.Shutdown();
  }
  engine::Paths::SetPersistentDataPath("");
  std::error_code ignored;
  // With the error code overload, a failed deletion is ignored instead of throwing.
  fs::remove_all(folder, ignored);
}
BENCHMARK(BM_RecountFiveHundredSpawnersOverFiveConfigurations)->Unit(benchmark::kMicrosecond);

}  // namespace
