// Reading JSON: a 2 MB save container parsed and mapped into its records
// (target 5 ms), and a float-heavy 2 MB level-like document parsed (target
// 6 ms; records parse into a document, the tree form is for other callers).
// The tree library's own parser and RapidJSON's own document parse run beside
// them for comparison.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <random>
#include <string>

#include <rapidjson/document.h>

#include "core/persistence/GameData.h"
#include "core/persistence/JsonCustomSettings.h"
#include "core/persistence/JsonMapping.h"
#include "core/persistence/SaveContainerReader.h"
#include "core/persistence/SaveDataContainer.h"

namespace {

GameData Run(int seed) {
  GameData data;
  data.NumClones = seed;
  data.CurentLevelID = "Level" + std::to_string(seed);
  for (int i = 0; i < 40; ++i) {
    data.LevelIDsBeatenThisPlaythrough.push_back("Level" + std::to_string(i));
    data.LevelTemplatesBeatenThisPlaythrough.push_back("Template" + std::to_string(i % 7));
  }
  data.PlayerUpgrades[UpgradeType::SwordUnlock] = 2;
  for (int part = 1; part <= 6; ++part) {
    MechBodyPartDamage damage;
    damage.BodyPartID = {"Part" + std::to_string(part), part};
    damage.IsDamaged = true;
    for (int v = 0; v < 60; ++v) damage.HiddenVoxels.push_back({v % 9, v / 9 % 9, v / 81});
    data.PlayerBodyPartDamages.push_back(damage);
  }
  return data;
}

// An indented untyped save container of about two megabytes.
const std::string& SaveContainerText() {
  static const std::string text = [] {
    RuntimeJsonSettings::ApplyCustomConverters();
    SaveDataContainer container;
    std::string out;
    for (int i = 0; out.size() < 2'000'000; ++i) {
      container.SetGameData("ChallengeData" + std::to_string(i), Run(i));
      if (i % 16 == 15) out = JsonMapping::Serialize(container, JsonSettings::Untyped(true));
    }
    return out;
  }();
  return text;
}

// A level-like typed document of about two megabytes: placed objects with
// float positions, rotations and scales.
const std::string& LevelText() {
  static const std::string text = [] {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
    OrderedJson objects = OrderedJson::array();
    std::string out;
    for (int i = 0; out.size() < 2'000'000; ++i) {
      OrderedJson object = OrderedJson::object();
      object["$type"] = "ObjectPlacedInLevel, Vornak";
      object["PathUnderResources"] = "Prefabs/LevelObjects/Block" + std::to_string(i % 40);
      object["UniqueIndex"] = i;
      for (const char* vector : {"Position", "Rotation", "Scale"}) {
        OrderedJson v = OrderedJson::object();
        for (const char* axis : {"x", "y", "z"}) v[axis] = static_cast<double>(coordinate(random));
        object[vector] = v;
      }
      objects.push_back(object);
      if (i % 256 == 255) out = OrderedJson{{"$type", "LevelEditorLevelData, Vornak"}, {"Objects", objects}}.dump();
    }
    return out;
  }();
  return text;
}

// The page faults of the process so far (memory taken from the system).
long PageFaults() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

void BM_ParseAndMapSaveContainer2MB(benchmark::State& state) {
  const std::string& text = SaveContainerText();
  const long faultsBefore = PageFaults();
  for (auto _ : state) {
    ContainerReadResult<SaveDataContainer> read = SaveContainerReader::ReadSaveDataContainer(text);
    benchmark::DoNotOptimize(read.container.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["faults"] =
      benchmark::Counter(static_cast<double>(PageFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ParseAndMapSaveContainer2MB)->Unit(benchmark::kMillisecond);

void BM_ParseSaveContainer2MB(benchmark::State& state) {
  const std::string& text = SaveContainerText();
  for (auto _ : state) benchmark::DoNotOptimize(JsonMapping::Parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSaveContainer2MB)->Unit(benchmark::kMillisecond);

void BM_ParseSaveContainer2MBTreeParser(benchmark::State& state) {
  const std::string& text = SaveContainerText();
  for (auto _ : state) benchmark::DoNotOptimize(OrderedJson::parse(text));
}
BENCHMARK(BM_ParseSaveContainer2MBTreeParser)->Unit(benchmark::kMillisecond);

void BM_ParseLevelLike2MB(benchmark::State& state) {
  const std::string& text = LevelText();
  for (auto _ : state) benchmark::DoNotOptimize(JsonMapping::Parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLevelLike2MB)->Unit(benchmark::kMillisecond);

// What record reads parse into: a document, no tree, kept from one read to
// the next as the readers keep theirs.
void BM_ParseLevelLike2MBDocument(benchmark::State& state) {
  const std::string& text = LevelText();
  JsonDocument document;
  const long faultsBefore = PageFaults();
  for (auto _ : state) {
    JsonMapping::ParseInto(text, document);
    benchmark::DoNotOptimize(document.Root().size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["faults"] =
      benchmark::Counter(static_cast<double>(PageFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ParseLevelLike2MBDocument)->Unit(benchmark::kMillisecond);

// RapidJSON's own parse of the same text, as it comes.
void BM_ParseLevelLike2MBRapidJson(benchmark::State& state) {
  const std::string& text = LevelText();
  for (auto _ : state) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    benchmark::DoNotOptimize(document.MemberCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLevelLike2MBRapidJson)->Unit(benchmark::kMillisecond);

void BM_ParseLevelLike2MBTreeParser(benchmark::State& state) {
  const std::string& text = LevelText();
  for (auto _ : state) benchmark::DoNotOptimize(OrderedJson::parse(text));
}
BENCHMARK(BM_ParseLevelLike2MBTreeParser)->Unit(benchmark::kMillisecond);

}  // namespace
