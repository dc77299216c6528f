// Keyframe animation at level sizes. Targets: the track data of 100 tracks of
// 100 keyframes written in at most 2 ms and read in at most 3 ms; a frame of
// 20 playing animations of 50 tracks each at most 150 us with no heap
// allocation once steady; and 50 tracks whose targets are gone, among 2,000
// placed objects, at most 20 us a frame (each missing target is looked up
// again every frame). The allocations per frame are reported.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/persistence/JsonCustomSettings.h"
#include "editor/animation/AnimationTrackData.h"
#include "editor/animation/LevelEditorAnimation.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/AllocationCounter.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"

namespace {

using engine::Vector3;

// These paths name the templates registered in Level and are also the resource paths that place()
// puts in its entries, so both uses must share one constant.
constexpr const char* kProp = "AnimationBench/Prop";
constexpr const char* kAnimation = "AnimationBench/Animation";

// Builds position tracks whose targets are the IDs 1 to the track count. The second component
// varies by track, so tracks do not all hold the same values.
AnimationTrackData::TrackList Tracks(int tracks, int keys) {
  AnimationTrackData::TrackList list;
  for (int t = 0; t < tracks; ++t) {
    auto track = std::make_shared<AnimatedVector3Track>();
    track->PropertyType = AnimatedPropertyType::Position;
    track->TargetObjectID = t + 1;
    // Keys lie three frames apart: four keys fall on frames 0, 3, 6 and 9, a hundred reach frame
    // 297.
    for (int k = 0; k < keys; ++k)
      track->GetOrCreateKeyframe<AnimatedVector3Keyframe>(k * 3)->Value =
          Vector3{static_cast<float>(k), 0.5f * static_cast<float>(t), -0.25f};
    list.push_back(track);
  }
  return list;
}

// A played level of props and animations (no editor selection).
struct Level {
  // Props are placed before the animations because the target IDs below count on them being
  // numbered from 1 in order of placement. Both templates must be registered before the first
  // place().
  Level(int props, int animations, int tracksEach, bool missingTargets) {
    RuntimeJsonSettings::ApplyCustomConverters();
    engine::Template::Register(engine::Template(kProp, [](engine::GameObject&, const engine::TemplateValues&) {}));
    engine::Template::Register(engine::Template(
        kAnimation,
        [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<LevelEditorAnimation>(); }));
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Adventure);
    placement = engine::GameObject::Create("Placement")->AddComponent<LevelEditorObjectPlacementManager>();
    root = engine::GameObject::Create("LevelRoot")->transform();
    for (int i = 0; i < props; ++i) place(kProp);
    for (int a = 0; a < animations; ++a) {
      auto* animation = place(kAnimation)->GetComponent<LevelEditorAnimation>();
      AnimationTrackData::TrackList tracks = Tracks(tracksEach, 4);
      // Replaces the IDs given by Tracks so that each animation drives its own block of props.
      // With 50 tracks, animation 0 targets 1 to 50 and animation 19 targets 951 to 1000. Missing
      // targets start at 100000, far above any index a level of about 2,000 objects hands out.
      for (int t = 0; t < tracksEach; ++t)
        tracks[static_cast<std::size_t>(t)]->TargetObjectID = missingTargets ? 100000 + t : 1 + a * tracksEach + t;
      animation->SetTracks(std::move(tracks));
      playing.push_back(animation);
    }
    runner.Step(1);  // the animations start
    for (LevelEditorAnimation* animation : playing) animation->Play();
  }
  // Shuts the engine down while the runner and the engine are still alive, since members are
  // destroyed only after this body.
  ~Level() { engine.Shutdown(); }

  // Each object gets an entry of its own and then a new unique index, the number by which tracks
  // find their target.
  ObjectPlacedInLevel* place(const char* path) {
    auto entry = std::make_shared<LevelObjectEntry>();
    entry->PathUnderResources = path;
    ObjectPlacedInLevel* placed = placement->PlaceObjectInLevelRoot(entry, root);
    placed->ForceNewUniqueIndex();
    return placed;
  }
  // One frame of every animation's rendering.
  void Frame() {
    // Cycles through 1 to 8 and then 0, so every call asks for a different frame than the last.
    // Frames 0, 3 and 6 hit a key, the others lie between two, and the last key at 9 is never
    // reached.
    _frame = (_frame + 1) % 9;
    for (LevelEditorAnimation* animation : playing) animation->SetCurrentFrame(_frame);
  }

  // Declared before the runner, which keeps a reference to it and so must be destroyed first.
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  LevelEditorObjectPlacementManager* placement = nullptr;
  engine::Transform* root = nullptr;
  std::vector<LevelEditorAnimation*> playing;

 private:
  int _frame = 0;
};

template <class Frame>
void Measure(benchmark::State& state, Frame frame) {
  // One frame runs before the counter is read, so that allocations made only on first use stay out
  // of the per-frame figure.
  frame();
  const long long before = g_allocations.load();
  for (auto _ : state) frame();
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_WriteTrackData100x100(benchmark::State& state) {
  RuntimeJsonSettings::ApplyCustomConverters();
  const AnimationTrackData::TrackList tracks = Tracks(100, 100);
  // Every pass writes the same tracks, so the size of the last text stands for all of them.
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = AnimationTrackData::Write(tracks);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteTrackData100x100)->Unit(benchmark::kMillisecond);

void BM_ReadTrackData100x100(benchmark::State& state) {
  RuntimeJsonSettings::ApplyCustomConverters();
  const std::string text = AnimationTrackData::Write(Tracks(100, 100));
  for (auto _ : state) {
    // The result dies at the end of each pass, so freeing the 10,000 keyframes it read is part of
    // the measured time.
    AnimationTrackData::ReadResult read = AnimationTrackData::Read(text);
    benchmark::DoNotOptimize(read.Tracks.data());
  }
}
BENCHMARK(BM_ReadTrackData100x100)->Unit(benchmark::kMillisecond);

void BM_PlayFrame20x50(benchmark::State& state) {
  // 20 animations of 50 tracks need exactly these 1,000 props. Raising either number without
  // adding props would leave tracks with no target.
  Level level(1000, 20, 50, false);
  Measure(state, [&] { level.Frame(); });
}
BENCHMARK(BM_PlayFrame20x50)->Unit(benchmark::kMicrosecond);

void BM_FiftyMissingTargetsAmong2000(benchmark::State& state) {
  Level level(2000, 1, 50, true);
  Measure(state, [&] { level.Frame(); });
}
BENCHMARK(BM_FiftyMissingTargetsAmong2000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines main, so only one source file linked into a program may hold this line. Benchmarks
// register themselves during static initialisation.
BENCHMARK_MAIN();
