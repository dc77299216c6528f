// The platform services' costs: the cloud payload of a large save container
// written and read (with its size), the frame-rate measurer's per-frame
// update, the lows of an hour of samples, and one analytics event's form.

#include <benchmark/benchmark.h>

#include "core/PerformanceMetricSamples.h"
#include "core/persistence/JsonCustomSettings.h"
#include "engine/core/ProfilerRecorder.h"
#include "platform/AnalyticsManager.h"
#include "platform/FPSMeasurements.h"
#include "platform/GooglePlayCloudSave.h"

namespace {

// Holds 100 game-data slots with 20 level names each (2,000 strings), 500 scores, 200 challenges
// and one settings object. Both cloud benchmarks build it before their loops, so its cost stays
// out of their times.
SaveDataContainer largeContainer() {
  SaveDataContainer container;
  for (int i = 0; i < 100; ++i) {
    GameData data;
    data.NumClones = i;
    for (int level = 0; level < 20; ++level)
      data.LevelIDsBeatenThisPlaythrough.push_back("Level" + std::to_string(level));
    container.SetGameData("GameData" + std::to_string(i), data);
  }
  std::vector<HighScoreData> scores(500);
  for (int i = 0; i < 500; ++i) scores[static_cast<std::size_t>(i)].LevelReached = i;
  container.SetHighScoreData("EndlessHighScores", scores);
  SaveDataContainer::ChallengeMap challenges;
  for (int i = 0; i < 200; ++i)
    challenges["Challenge" + std::to_string(i)] = ChallengeData{"Challenge" + std::to_string(i), i % 2 == 0};
  container.SetChallengeData(challenges);
  container.SetSettingsData(std::make_shared<SettingsData>());
  return container;
}

void BM_CloudPayloadEncode(benchmark::State& state) {
  RuntimeJsonSettings::ApplyCustomConverters();
  const GooglePlayCloudSave payload(largeContainer());
  std::size_t size = 0;
  for (auto _ : state) {
    // The size is overwritten on each pass, not summed, so the counter after the loop reports one
    // payload's bytes however many iterations ran.
    const auto bytes = GooglePlayCloudSave::ToByteArray(&payload);
    size = bytes->size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_CloudPayloadEncode)->Unit(benchmark::kMillisecond);

void BM_CloudPayloadDecode(benchmark::State& state) {
  RuntimeJsonSettings::ApplyCustomConverters();
  const GooglePlayCloudSave payload(largeContainer());
  // Encoding happens once here and the bytes are kept in a local vector, so the loop times
  // decoding alone, on the same input each pass.
  const std::vector<std::uint8_t> bytes = *GooglePlayCloudSave::ToByteArray(&payload);
  for (auto _ : state) {
    auto back = GooglePlayCloudSave::FromByteArray(&bytes);
    benchmark::DoNotOptimize(back);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_CloudPayloadDecode)->Unit(benchmark::kMillisecond);

void BM_FPSMeasurementsOnUpdate(benchmark::State& state) {
  FPSMeasurements fps;
  // The measurer is a plain local and this benchmark runs no engine, so its enable and update
  // callbacks are called by hand.
  fps.OnEnable();
  for (auto _ : state) {
    // The reported time covers this publish as well as the update that follows it.
    engine::ProfilerRecorder::Publish(engine::ProfilerRecorder::MainThread, 16'000'000);
    fps.OnUpdate();
  }
}
BENCHMARK(BM_FPSMeasurementsOnUpdate);

void BM_LowsOfAnHourOfSamples(benchmark::State& state) {
  PerformanceMetricSamples samples;
  samples.collectFrames = true;
  // 7919 shares no factor with 600, so the remainders visit all of 0 to 599 in scattered order: i
  // = 1 gives 119 and a rate of 41.9. Rates run from 30.0 to 89.9, each value six times, and are
  // the same on every run.
  for (int i = 0; i < 3600; ++i) samples.AddFrame(30.0 + (i * 7919 % 600) / 10.0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(samples.Get1PercentLowFps());
    benchmark::DoNotOptimize(samples.Get0Point1PercentLowFps());
  }
}
BENCHMARK(BM_LowsOfAnHourOfSamples)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsEventForm(benchmark::State& state) {
  AnalyticsManager::EventData data;
  data.Set("type", services::analytics::EventValue::Text("SpawnLocationNotFound"));
  data.Set("error", services::analytics::EventValue::Text("No spawn location found for enemy on level"));
  data.Set("Level", services::analytics::EventValue::Text("Pillars-Silver"));
  data.Set("GameMode", services::analytics::EventValue::Enum("Endless"));
  // The four fields are set once above, so only building the form is timed.
  for (auto _ : state) benchmark::DoNotOptimize(AnalyticsManager::FormFields("NonCrashingError", data));
}
BENCHMARK(BM_AnalyticsEventForm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
