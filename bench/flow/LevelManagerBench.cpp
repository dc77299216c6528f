// The level manager's bulky paths: reading a long level table, the endless
// choice of the least played level of a tier, and tearing a level of 2000
// objects down.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "flow/progression/EndlessModeManager.h"

namespace {

// Builds its own inputs and times three LevelManager paths. The text from table() is parsed
// straight from memory in one benchmark and written to a temporary content folder for another.
// Folders redirects the process-wide paths while it lives, so it has to exist before the managers
// are initialised. The clean-up benchmark uses no files, but builds a new level before each pass
// with the clock paused, because the pass destroys it.
constexpr const char* kHeader =
    "LevelID\tDifficultyTier\tTemplateName\tEnemyType\tEnemyCount\tProgressTrigger\tTags\t"
    "FirstLevelIfProgressReached\tLevelEditorDifficultyIndex\n";

// Rows of levels of the tier, each with a second enemy row under it.
std::string table(int levels, const char* tier) {
  std::string text = kHeader;
  for (int i = 0; i < levels; ++i) {
    // Eight tabs fill the nine columns of kHeader. For i = 57 the cells are Level57, the tier,
    // Template7, Swordsman1, 2, an empty trigger, LevelEditor, another empty cell and 0.
    text += "Level" + std::to_string(i) + "\t" + tier + "\tTemplate" + std::to_string(i % 50) +
            "\tSwordsman1\t2\t\tLevelEditor\t\t0\n";
    // The empty LevelID, tier and template cells leave only the enemy and its count, and the eight
    // tabs keep the columns lined up with the header.
    text += "\t\t\tBowman1\t1\t\t\t\t\n";
  }
  return text;
}

void BM_ParseThousandRowLevelTable(benchmark::State& state) {
  // 500 levels with two rows each.
  const std::string text = table(500, "Bronze");
  for (auto _ : state) benchmark::DoNotOptimize(LevelManager::parseLevelSpreadSheetText(text, "bench"));
}
BENCHMARK(BM_ParseThousandRowLevelTable)->Unit(benchmark::kMicrosecond);

// A data folder and a content folder of their own.
struct Folders {
  Folders() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-bench-XXXXXX").string();
    // mkdtemp creates the folder and writes its final name over the six X characters, so it needs
    // a modifiable string.
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    std::filesystem::create_directories(path + "/data");
    std::filesystem::create_directories(path + "/content/levels");
    engine::Paths::SetPersistentDataPath(path + "/data");
    engine::Paths::SetContentPath(path + "/content");
    // The reload has to follow the path change, or it would run against the previous data folder.
    engine::Preferences::Reload();
  }
  ~Folders() {
    engine::Paths::SetPersistentDataPath("");
    engine::Paths::SetContentPath("");
    std::filesystem::remove_all(path);
  }
  std::string path;
};

void BM_LeastPlayedChoiceOverFiveHundredLevelsWithThreeHundredWins(benchmark::State& state) {
  // Declared before the engine and so destroyed after it: the managers are gone before their
  // folder is deleted.
  Folders folders;
  // The temporary stream closes at the end of this statement, so the table is completely written
  // before the level manager is initialised.
  std::ofstream(folders.path + "/content/levels/EndlessLevels.tsv") << table(500, "Bronze");
  engine::Engine engine;
  engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  DataRepository::ForceContainerMode(false);
  engine::GameObject::Create("Repository")->AddComponent<DataRepository>();
  auto* flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
  auto* data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
  data->Initialize();
  auto* tiers = engine::GameObject::Create("Tiers")->AddComponent<EndlessModeManager>();
  tiers->TierDescriptions = {{DifficultyTier::Bronze, "Bronze", {}, -1, ""}};
  auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  levels->Initialize();
  flow->SetCurrentGameMode(GameMode::Endless);
  for (int i = 0; i < 300; ++i) {
    // 7 and 500 share no factor, so the 300 wins fall on 300 different levels (0, 7, 14, and after
    // 497 on to 4). That leaves 200 levels without a win to choose from.
    data->SetCurrentLevelID("Level" + std::to_string((i * 7) % 500));
    levels->MarkCurrentLevelAsWon();
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(
        levels->getRandomLeastPlayedLevelIDInTier(DifficultyTier::Bronze, LevelTags::None, LevelTags::None));
  // The forced mode is static and would otherwise carry over into benchmarks run later in the same
  // process.
  DataRepository::ForceContainerMode(std::nullopt);
}
BENCHMARK(BM_LeastPlayedChoiceOverFiveHundredLevelsWithThreeHundredWins)->Unit(benchmark::kMicrosecond);

void BM_CleanUpLevelOfTwoThousandObjects(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  engine::GameObject::Create("Cache")->AddComponent<CacheManager>();
  auto* worldRoot = engine::GameObject::Create("LevelSpecificWorldRoot")->AddComponent<LevelSpecificWorldRoot>();
  auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  for (auto _ : state) {
    state.PauseTiming();
    // The level root and 1999 loose pieces, each its own object to go through.
    engine::Transform* root = engine::GameObject::Create("LevelRoot", worldRoot->transform())->transform();
    for (int i = 0; i < 1999; ++i) engine::GameObject::Create("Piece", worldRoot->transform());
    levels->SetCurrentLevelRoot(root);
    state.ResumeTiming();
    // Only this call is timed; the removal at the frame's end happens in the step below, with the
    // clock paused.
    levels->CleanUpLevelThisFrame();
    state.PauseTiming();
    runner.Step();  // the engine removes the destroyed objects at the frame's end
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CleanUpLevelOfTwoThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
