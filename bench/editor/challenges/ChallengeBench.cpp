// The challenge editor and the files panel on a big local library. Targets:
// checking a challenge of 10 levels of about 200 KB each at most 25 ms,
// exporting it at most 40 ms; listing 1,000 levels in 100 folders at most
// 8 ms on disk and 2 ms in the level container, and rebuilding the files
// panel of them at most 25 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/JsonCustomSettings.h"
#include "editor/challenges/ChallengeEditorDataManager.h"
#include "editor/files/LevelEditorFilesManager.h"
#include "editor/files/LevelEditorLevelFilesUI.h"
#include "editor/workspace/LevelEditorSelectionManager.h"
#include "engine/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/ui/RectTransform.h"
#include "levels/data/LevelEditorDataManager.h"

namespace {

namespace fs = std::filesystem;

// A temporary data root with the editor's level data, tree and challenges.
struct Library {
  // Files on disk, or the level container of phone and console builds.
  explicit Library(bool containerMode) {
    DataRepository::ForceContainerMode(containerMode);
    RuntimeJsonSettings::ApplyCustomConverters();
    std::string pattern = (fs::temp_directory_path() / "vornak-challenge-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    engine::Paths::SetPersistentDataPath(folder + "/data");
    engine::Paths::SetTemporaryCachePath(folder + "/cache");
    fs::create_directories(folder + "/cache");
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Repository")->AddComponent<DataRepository>()->Initialize();
    levels = engine::GameObject::Create("LevelData")->AddComponent<LevelEditorDataManager>();
    levels->Initialize();
    engine::GameObject::Create("Files")->AddComponent<LevelEditorFilesManager>();
    engine::GameObject::Create("Selection")->AddComponent<LevelEditorSelectionManager>()->Initialize();
    challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeEditorDataManager>();
    challenges->Initialize();
  }
  ~Library() {
    DataRepository::ForceContainerMode(std::nullopt);
    engine::Paths::SetPersistentDataPath("");
    engine::Paths::SetTemporaryCachePath("");
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // A level of about `objects` placed objects with a value each, one configuration with an enemy.
  void Level(const std::string& path, int objects) {
    LevelEditorLevelData level;
    level.GeneratedUniqueID = "id-" + path;
    level.DifficultyConfigurations.emplace();
    level.DifficultyConfigurations->emplace_back(DifficultyTier::Bronze);
    level.DifficultyConfigurations->back().AddEnemyToCount(EnemyType::Swordsman1, false);
    level.RootLevelObject = std::make_shared<LevelEditorLevelObject>();
    for (int i = 0; i < objects; ++i) {
      auto object = std::make_shared<LevelEditorLevelObject>();
      object->Name = "Object " + std::to_string(i);
      object->UniqueIndex = i + 1;
      object->LevelObjectEntry = std::make_shared<LevelObjectEntry>();
      object->LevelObjectEntry->PathUnderResources = "Prefabs/LevelObjects/Blocks/Box";
      object->LevelObjectEntry->DisplayName = "Box";
      auto value = std::make_shared<CustomInspectorFloatValue>();
      object->CustomInspectorFloatValues.emplace();
      object->CustomInspectorFloatValues->push_back(value);
      level.RootLevelObject->Children.push_back(object);
    }
    levels->SaveLevelData(path, level);
  }

  std::string folder;
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  LevelEditorDataManager* levels = nullptr;
  ChallengeEditorDataManager* challenges = nullptr;
};

// Ten levels of about 200 KB in a challenge.
LevelEditorChallengeData TenBigLevels(Library& library) {
  LevelEditorChallengeData challenge;
  challenge.Title = "Bench";
  challenge.Description = "Ten big levels";
  for (int i = 0; i < 10; ++i) {
    const std::string path = "Big/level" + std::to_string(i);
    library.Level(path, 205);
    challenge.LevelsAndDifficulties.emplace_back(path);
  }
  return challenge;
}

void BM_CheckTenBigLevels(benchmark::State& state) {
  Library library(state.range(0) != 0);
  const LevelEditorChallengeData challenge = TenBigLevels(library);
  state.counters["KB/level"] =
      static_cast<double>(LevelEditorDataManager::LevelText(library.levels->LoadLevelData("Big/level0")).size()) /
      1024.0;
  for (auto _ : state) benchmark::DoNotOptimize(ChallengeEditorDataManager::CheckChallengeForError(challenge));
}
// 0: files on disk, 1: the level container.
BENCHMARK(BM_CheckTenBigLevels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExportTenBigLevels(benchmark::State& state) {
  Library library(state.range(0) != 0);
  const LevelEditorChallengeData challenge = TenBigLevels(library);
  // Each export clears the one before, as the editor's playtests do.
  for (auto _ : state) benchmark::DoNotOptimize(ChallengeEditorDataManager::CreateExportedChallengeFolder(challenge));
}
// 0: files on disk, 1: the level container.
BENCHMARK(BM_ExportTenBigLevels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 1,000 empty levels, ten in each of 100 folders.
void ThousandLevelsInHundredFolders(Library& library) {
  for (int f = 0; f < 100; ++f)
    for (int l = 0; l < 10; ++l) library.Level("Folder" + std::to_string(f) + "/level" + std::to_string(l), 0);
}

void BM_ListThousandLevelsInHundredFolders(benchmark::State& state) {
  Library library(state.range(0) != 0);
  ThousandLevelsInHundredFolders(library);
  std::size_t entries = 0;
  for (auto _ : state) {
    const std::vector<LevelFileEntryPtr> listed = LevelEditorFilesManager::GetLevelFilesAndFolders(true);
    entries = listed.size();
    benchmark::DoNotOptimize(listed.data());
  }
  state.counters["entries"] = static_cast<double>(entries);
}
// 0: files on disk, 1: the level container.
BENCHMARK(BM_ListThousandLevelsInHundredFolders)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FilesPanelRebuildThousandLevels(benchmark::State& state) {
  Library library(state.range(0) != 0);
  ThousandLevelsInHundredFolders(library);
  LevelEditorLevelFilesUI* panel = LevelEditorLevelFilesUI::Create(engine::RectTransform::Create("Editor"));
  for (auto _ : state) {
    panel->Populate();
    state.PauseTiming();
    library.runner.StepFrame(1.0 / 60.0);  // the old rows go at the end of the frame
    state.ResumeTiming();
  }
}
// 0: files on disk, 1: the level container.
BENCHMARK(BM_FilesPanelRebuildThousandLevels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
