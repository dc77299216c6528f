// The level data's hot paths. Targets: a 2 MB level text read into the
// record at most 10 ms and written at most 12 ms; comparing two such texts at
// most 40 ms; a tile build at most 5 us and a wedge build at most 3 us. Our
// objects carry their whole entry, pose and two values, so 2 MB of text holds
// about 1500 of them.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/persistence/JsonCustomSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/geometry/TileConstructors.h"
#include "levels/geometry/WedgeConstructors.h"

namespace {

// A level of `count` placed objects, each with an entry, a pose and a few values.
LevelEditorLevelData BigLevel(int count) {
  RuntimeJsonSettings::ApplyCustomConverters();
  LevelEditorLevelData level;
  level.RootLevelObject = std::make_shared<LevelEditorLevelObject>();
  level.Title = "Bench";
  for (int i = 0; i < count; ++i) {
    auto record = std::make_shared<LevelEditorLevelObject>();
    record->Name = "TileFull";
    record->UniqueIndex = i + 1;
    record->LevelObjectEntry = std::make_shared<LevelObjectEntry>();
    record->LevelObjectEntry->DisplayName = "TileFull";
    record->LevelObjectEntry->PathUnderResources = "Prefabs/LevelObjects/Geometry/TileFull";
    record->LevelObjectEntry->PreviewPathUnderResources = "Prefabs/LevelObjects/Geometry/TileFull.png";
    const float x = static_cast<float>(i % 80) * 6.4f;
    const float z = static_cast<float>(i / 80) * 6.4f;
    record->Transform.Position = {x, 0.1f * static_cast<float>(i % 7), z};
    record->Transform.Rotation = {0.0f, 0.38268343f, 0.0f, 0.9238795f};
    record->Transform.Scale = {1.0f, 1.0f, 1.5f};
    auto scale = std::make_shared<CustomInspectorFloatValue>();
    scale->ClassName = "TileFullConstructor";
    scale->FieldName = "Scale";
    scale->Value = 1.25f;
    record->CustomInspectorFloatValues.emplace({scale});
    auto sections = std::make_shared<CustomInspectorStringValue>();
    sections->ClassName = "SectionMember";
    sections->FieldName = "Sections";
    sections->Value = "";
    record->CustomInspectorStringValues.emplace({sections});
    level.RootLevelObject->Children.push_back(record);
  }
  return level;
}

const std::string& BigText() {
  static const std::string text = LevelEditorDataManager::LevelText(BigLevel(1500));
  return text;
}

void BM_LevelTextRead(benchmark::State& state) {
  const std::string& text = BigText();
  for (auto _ : state) benchmark::DoNotOptimize(LevelEditorDataManager::ParseLevelText(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LevelTextRead)->Unit(benchmark::kMillisecond);

void BM_LevelTextWrite(benchmark::State& state) {
  const LevelEditorLevelData level = LevelEditorDataManager::ParseLevelText(BigText());
  for (auto _ : state) benchmark::DoNotOptimize(LevelEditorDataManager::LevelText(level));
}
BENCHMARK(BM_LevelTextWrite)->Unit(benchmark::kMillisecond);

void BM_LevelJsonObjectsAreEqual(benchmark::State& state) {
  const std::string& a = BigText();
  const std::string b = a;
  for (auto _ : state) benchmark::DoNotOptimize(LevelEditorDataManager::LevelJsonObjectsAreEqual(a, b));
}
BENCHMARK(BM_LevelJsonObjectsAreEqual)->Unit(benchmark::kMillisecond);

void BM_TileBuild(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  engine::GameObject* object = engine::GameObject::Create("Tile");
  object->transform()->SetLocalScale(engine::Vector3{3.0f, 1.0f, 0.5f});
  auto* tile = object->AddComponent<TileFullConstructor>();
  runner.Step(1);
  for (auto _ : state) tile->CreatePlatform();
  engine.Shutdown();
}
BENCHMARK(BM_TileBuild)->Unit(benchmark::kMicrosecond);

void BM_WedgeBuild(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  engine::GameObject* object = engine::GameObject::Create("Wedge");
  object->transform()->SetLocalScale(engine::Vector3{0.6667f, 1.0f, 1.0f});
  auto* wedge = object->AddComponent<WedgeConstructor>();
  runner.Step(1);
  for (auto _ : state) wedge->CreateWedge();
  engine.Shutdown();
}
BENCHMARK(BM_WedgeBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
