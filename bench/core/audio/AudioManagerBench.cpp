// Starting and ending many pooled sounds in one frame: after the pools have
// warmed up, a frame that plays and stops 100 sounds must not touch the heap.
// The global allocator is counted here to show it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/audio/AudioManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/testing/AllocationCounter.h"

namespace {

// Plays and stops a batch of short sounds in each engine frame and reports the heap allocations
// per frame. Blip builds the clip, PlayAndStop spreads the batch over the three ways of playing,
// and the benchmark drives both against a null audio module. A few uncounted frames come first, so
// the pools are filled before counting starts.
constexpr int kSoundsPerFrame = 100;

AudioClipDefinition Blip() {
  // 800 samples at 8000 a second last 0.1 s, or six frames at 60 a second, so a sound does not run
  // out within the frame that starts it.
  auto clip = engine::AudioClip::Create("blip", 800, 1, 8000);
  std::vector<float> samples(800, 0.25f);
  clip->SetData(samples, 0);
  return AudioClipDefinition{clip, nullptr, 0.1f};
}

void PlayAndStop(AudioManager& manager, const AudioClipDefinition& blip, engine::Transform& target) {
  for (int i = 0; i < kSoundsPerFrame; ++i) {
    WorldAudioSource* sound = nullptr;
    // For 100 sounds this gives 34 at a position, 33 on a transform and 33 global.
    switch (i % 3) {
      case 0: sound = manager.PlayClipAtPosition(blip, {static_cast<float>(i), 0, 0}); break;
      case 1: sound = manager.PlayClipAtTransform(blip, &target); break;
      default: sound = manager.PlayClipGlobal(blip); break;
    }
    // A play call that returns null is skipped.
    if (sound != nullptr) sound->StopPlaying();
  }
}

void BM_StartAndEndPooledSounds(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  auto module = engine::AudioModule::CreateNull();
  engine.RegisterModule(*module);
  engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
  auto* manager = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
  manager->Initialize();
  engine::Transform* target = engine::GameObject::Create("Robot")->transform();
  const AudioClipDefinition blip = Blip();

  runner.SetFrameSeconds(1.0 / 60.0);
  for (int warmUp = 0; warmUp < 3; ++warmUp) {
    PlayAndStop(*manager, blip, *target);
    runner.Step(1);
  }
  long long allocations = 0;
  long long frames = 0;
  for (auto _ : state) {
    // The count spans the engine step too, so allocations made while the frame runs are included.
    const long long before = g_allocations.load();
    PlayAndStop(*manager, blip, *target);
    runner.Step(1);
    allocations += g_allocations.load() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["sounds_per_frame"] = kSoundsPerFrame;
  // The module is a local declared after the engine and is destroyed before it, so it is
  // unregistered here while both still exist.
  engine.Shutdown();
  engine.UnregisterModule(*module);
}
BENCHMARK(BM_StartAndEndPooledSounds);

}  // namespace

BENCHMARK_MAIN();
