// Saving and loading every record of a full save: the game data of every
// mode (story, endless, streaming, several challenges), the settings and the
// high-score lists, in file mode (one typed file and backup each) and in
// container mode (the whole save container as one text). Target: 5 ms each.
// The argument is the number of damaged body parts every run carries (2 is a
// typical run, 6 a robot cut up everywhere).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/persistence/DataRepository.h"
#include "core/persistence/JsonCustomSettings.h"
#include "core/persistence/MobileSaveController.h"
#include "engine/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// A run in progress with `damagedParts` body parts carrying 60 cut voxels each.
GameData FullRun(int seed, int damagedParts) {
  GameData data;
  // The seed makes the records differ: seed 0 gives 3 clones and Level0, seed 5 gives 8 clones and
  // Level5.
  data.NumClones = 3 + seed;
  data.CurentLevelID = "Level" + std::to_string(seed);
  for (int i = 0; i < 40; ++i) {
    data.LevelIDsBeatenThisPlaythrough.push_back("Level" + std::to_string(i));
    // The 40 entries repeat seven template names, while the level names beside them are all
    // different.
    data.LevelTemplatesBeatenThisPlaythrough.push_back("Template" + std::to_string(i % 7));
    data.LevelIDsExcludedThisGame.push_back("Excluded" + std::to_string(i));
    // The last digit comes from i % 10, so every entry has the same length and ten distinct values
    // recur four times.
    data.CurrentLevelSectionsVisible.push_back("6f1c2a9e-0000-4000-8000-00000000000" + std::to_string(i % 10));
  }
  data.PlayerUpgrades[UpgradeType::SwordUnlock] = 2;
  data.PlayerUpgrades[UpgradeType::Armor] = 1;
  for (int i = 1; i <= 6; ++i) data.PlayerArmorParts.push_back(static_cast<MechBodyPartType>(i));
  // Parts count from 1, so an argument of 0 would leave the run without damage.
  for (int part = 1; part <= damagedParts; ++part) {
    MechBodyPartDamage damage;
    damage.BodyPartID = {"Part" + std::to_string(part), part};
    damage.IsDamaged = true;
    // Turns v into distinct grid coordinates, nine to a row: v = 59 gives {5, 6, 0}. The third
    // coordinate would first become 1 at v = 81, so all 60 voxels lie in one layer.
    for (int v = 0; v < 60; ++v) damage.HiddenVoxels.push_back({v % 9, v / 9 % 9, v / 81});
    data.PlayerBodyPartDamages.push_back(damage);
  }
  return data;
}

std::vector<HighScoreData> Scores() {
  std::vector<HighScoreData> rows(60);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Levels run from 60 down to 1, so the rows are already in descending order. The unsigned
    // subtraction cannot wrap because i stays below 60.
    rows[i].LevelReached = static_cast<int>(60 - i);
    // Each row gets its own fact set; one shared set would end up with the last name in every row.
    rows[i].HumanFacts = std::make_shared<HumanFactSet>();
    rows[i].HumanFacts->FirstName = "Runner" + std::to_string(i);
  }
  return rows;
}

// The data to be saved, built once per benchmark run so that making it is not part of the timing.
struct FullSave {
  std::vector<std::pair<std::string, GameData>> records;
  std::vector<std::pair<std::string, std::vector<HighScoreData>>> scores;
  SettingsData settings;

  explicit FullSave(int damagedParts) {
    for (const char* key : {"StoryModeData", "EndlessModeData", "TwitchModeData", "ChallengeDataGauntlet",
                            "ChallengeDataArena", "ChallengeDataSpeed"}) {
      // The current size serves as the seed and is read before the new record is added, so the six
      // records get seeds 0 to 5.
      records.emplace_back(key, FullRun(static_cast<int>(records.size()), damagedParts));
    }
    for (const char* key : {"EndlessHighScores", "TwitchHighScores", "ChallengeHighScoresGauntlet"}) {
      scores.emplace_back(key, Scores());
    }
  }
};

// Gives each benchmark run its own engine, repository and temporary save folder, and undoes the
// process-wide path and mode settings at the end.
class Scope {
 public:
  Scope(bool containerMode, int damagedParts) : save(damagedParts) {
    RuntimeJsonSettings::ApplyCustomConverters();
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-bench-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, which is why it gets the string's writable
    // buffer.
    folder = mkdtemp(pattern.data());
    // The path and the mode are set before the repository is created, so both are in place when it
    // comes up.
    engine::Paths::SetPersistentDataPath(folder);
    DataRepository::ForceContainerMode(containerMode);
    repo = engine::GameObject::Create("Repository")->AddComponent<DataRepository>();
  }
  ~Scope() {
    // The engine shuts down while the folder and the overrides still stand. The overrides are
    // static and would otherwise carry over into the next run; the folder goes last.
    engine.Shutdown();
    DataRepository::ForceContainerMode(std::nullopt);
    engine::Paths::SetPersistentDataPath("");
    std::filesystem::remove_all(folder);
  }
  engine::Engine engine;
  std::string folder;
  DataRepository* repo = nullptr;
  FullSave save;
};

// As the game-data manager saves: one batch, each folder synced once.
void BM_SaveFullSaveFileMode(benchmark::State& state) {
  Scope scope(false, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The batch lives for one iteration, so the work its destructor does at the closing brace is
    // timed as well.
    const DataRepository::SaveBatch batch(scope.repo);
    for (const auto& [key, data] : scope.save.records) scope.repo->Save(data, key);
    for (const auto& [key, rows] : scope.save.scores) scope.repo->Save(rows, key);
    scope.repo->Save(scope.save.settings, "SettingsData");
  }
}
// Over the six records, 2 damaged parts make 720 hidden voxels and 6 make 2,160.
BENCHMARK(BM_SaveFullSaveFileMode)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_LoadFullSaveFileMode(benchmark::State& state) {
  Scope scope(false, static_cast<int>(state.range(0)));
  // The files are written once, outside the timing, so that each load below has something to read.
  for (const auto& [key, data] : scope.save.records) scope.repo->Save(data, key);
  for (const auto& [key, rows] : scope.save.scores) scope.repo->Save(rows, key);
  scope.repo->Save(scope.save.settings, "SettingsData");
  for (auto _ : state) {
    // The targets are new in each iteration but shared by the loads within it, so from the second
    // record on TryLoad receives an object that was already passed to an earlier load.
    GameData data;
    std::vector<HighScoreData> rows;
    SettingsData settings;
    for (const auto& record : scope.save.records) benchmark::DoNotOptimize(scope.repo->TryLoad(record.first, data));
    for (const auto& list : scope.save.scores) benchmark::DoNotOptimize(scope.repo->TryLoad(list.first, rows));
    benchmark::DoNotOptimize(scope.repo->TryLoad("SettingsData", settings));
  }
}
BENCHMARK(BM_LoadFullSaveFileMode)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

// Puts the records straight into the repository's container without calling Save, so no save is
// requested here. The settings are copied into a new shared object, which keeps the container
// independent of the source data.
void FillContainer(Scope& scope) {
  for (const auto& [key, data] : scope.save.records) scope.repo->saveDataContainer->SetGameData(key, data);
  for (const auto& [key, rows] : scope.save.scores) scope.repo->saveDataContainer->SetHighScoreData(key, rows);
  scope.repo->saveDataContainer->SetSettingsData(std::make_shared<SettingsData>(scope.save.settings));
}

void BM_SaveFullSaveContainerMode(benchmark::State& state) {
  Scope scope(true, static_cast<int>(state.range(0)));
  FillContainer(scope);
  ISaveController* controller = scope.repo->CurrentSaveController();
  for (auto _ : state) {
    // Serializing happens inside the loop, so the figure covers both making the text and handing
    // it to the controller.
    controller->SaveDataContainer(JsonMapping::Serialize(*scope.repo->saveDataContainer, JsonSettings::Untyped(true)),
                                  "");
  }
}
BENCHMARK(BM_SaveFullSaveContainerMode)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

// The container text alone, written directly and through a JSON tree (the
// tree is what saving used before; both give the same text).
void BM_SerializeFullSaveContainer(benchmark::State& state) {
  Scope scope(true, static_cast<int>(state.range(0)));
  FillContainer(scope);
  const JsonSettings settings = JsonSettings::Untyped(true);
  // No controller is involved, so subtracting this from the container save gives a rough idea of
  // what storing the text costs.
  for (auto _ : state) benchmark::DoNotOptimize(JsonMapping::Serialize(*scope.repo->saveDataContainer, settings));
}
BENCHMARK(BM_SerializeFullSaveContainer)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

// Uses the same container contents and settings as the direct benchmark above, so the two times
// can be compared.
void BM_SerializeFullSaveContainerViaTree(benchmark::State& state) {
  Scope scope(true, static_cast<int>(state.range(0)));
  FillContainer(scope);
  const JsonSettings settings = JsonSettings::Untyped(true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(JsonMapping::SerializeViaTree(*scope.repo->saveDataContainer, settings));
  }
}
BENCHMARK(BM_SerializeFullSaveContainerViaTree)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_LoadFullSaveContainerMode(benchmark::State& state) {
  Scope scope(true, static_cast<int>(state.range(0)));
  FillContainer(scope);
  ISaveController* controller = scope.repo->CurrentSaveController();
  // One untimed save gives the loads in the loop a stored container to read.
  controller->SaveDataContainer(JsonMapping::Serialize(*scope.repo->saveDataContainer, JsonSettings::Untyped(true)),
                                "");
  for (auto _ : state) {
    scope.repo->LoadGameStateAndroid();
    benchmark::DoNotOptimize(scope.repo->saveDataContainer.get());
  }
}
BENCHMARK(BM_LoadFullSaveContainerMode)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
