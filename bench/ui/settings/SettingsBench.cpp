// The costs of the settings record: a setter in container mode (the record
// is the save container's slot: no write; target 5 us), a setter in file mode
// (the record and its ".bak" copy; target 0.5 ms of CPU, disk syncs aside),
// and the start of a version-0 record: read, repaired, migrated and saved
// (target 2 ms).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/persistence/DataRepository.h"
#include "core/persistence/JsonCustomSettings.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "modes/EmoteManager.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

namespace {

// Times a settings setter under both kinds of storage and the start of the settings manager from
// an old record. Each benchmark owns a scope that makes a temporary folder, directs the persistent
// data path there, forces the storage mode and creates the objects the manager runs beside. The
// manager itself is started separately, so a record can be put on disk first. Path, mode and log
// level outlast the engine, so the destructor resets them after shutdown and deletes the folder.
class Scope {
 public:
  explicit Scope(bool containerMode) {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    RuntimeJsonSettings::ApplyCustomConverters();
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in the buffer it is given, so the pattern must be a writable
    // string; the folder member keeps the finished name for the cleanup.
    folder = mkdtemp(pattern.data());
    engine::Paths::SetPersistentDataPath(folder);
    DataRepository::ForceContainerMode(containerMode);
    repo = engine::GameObject::Create("Repository")->AddComponent<DataRepository>();
    engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    auto* emotes = engine::GameObject::Create("Emotes")->AddComponent<EmoteManager>();
    emotes->Emotes = {{""}, {"Wave"}, {"Dance"}};
    emotes->MaxNumActiveEmotes = 2;
    emotes->NumVoiceAlternatives = 4;
  }
  ~Scope() {
    // Shutdown comes first, while the path and mode still hold, so that anything saved during
    // teardown would land in the temporary folder before it is removed.
    engine.Shutdown();
    DataRepository::ForceContainerMode(std::nullopt);
    engine::Paths::SetPersistentDataPath("");
    std::filesystem::remove_all(folder);
    engine::Debug::SetConsoleLevel(engine::LogLevel::All);
  }
  SettingsManager* StartSettings() {
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->Initialize();
    return settings;
  }
  engine::Engine engine;
  std::string folder;
  DataRepository* repo = nullptr;
};

void BM_SettingsSetterContainerMode(benchmark::State& state) {
  Scope scope(true);
  SettingsManager* settings = scope.StartSettings();
  float value = 0.5f;
  for (auto _ : state) {
    settings->SetMouseSensitivity(value);
    // Climbs from 0.5 in steps of 0.01 until it passes 2, then starts over, so no call passes the
    // same value as the call before it.
    value = value > 2.0f ? 0.5f : value + 0.01f;
  }
}
BENCHMARK(BM_SettingsSetterContainerMode)->Unit(benchmark::kMicrosecond);

void BM_SettingsSetterFileModeWithBackup(benchmark::State& state) {
  Scope scope(false);
  SettingsManager* settings = scope.StartSettings();
  float value = 0.5f;
  for (auto _ : state) {
    // The same walk of values as in container mode, so the two results differ by the storage
    // behind the setter.
    settings->SetMouseSensitivity(value);
    value = value > 2.0f ? 0.5f : value + 0.01f;
  }
}
BENCHMARK(BM_SettingsSetterFileModeWithBackup)->Unit(benchmark::kMicrosecond);

void BM_StartVersionZeroRecordFileMode(benchmark::State& state) {
  Scope scope(false);
  // The path depends on the data folder, so it is asked for only after the scope has set that
  // folder.
  const std::string path = DataRepository::GetFullPath("SettingsData");
  // Mixes null entries, a zero and an ordinary value, so that the start has entries to repair as
  // well as a version to migrate.
  const std::string oldRecord =
      "{\"HasMigratedUpTo\":0,\"MaxTwitchEnemiesPerRound\":null,\"MinTierForTwitchEnemySpawns\":null,"
      "\"SoundVolume\":0.5,\"TouchScreenBowAimSensitivity\":0,\"SelectedEmotes\":null}";
  for (auto _ : state) {
    state.PauseTiming();
    DataRepository::EnsureDirectoryForFileCreated(path);
    // Starting the manager saves the migrated record, so the old text is written again before each
    // start; otherwise only the first iteration would migrate anything.
    engine::Files::WriteAllText(path, oldRecord);
    state.ResumeTiming();
    SettingsManager* settings = scope.StartSettings();
    benchmark::DoNotOptimize(settings->GetSoundVolume());
    state.PauseTiming();
    // Destroyed at once and off the clock, so the next iteration doesn't start a second manager
    // beside this one.
    engine::DestroyImmediate(settings->gameObject());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartVersionZeroRecordFileMode)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
