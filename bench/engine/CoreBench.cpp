// Frame costs of the engine core: ticking many behaviours, instantiating a
// template tree, and a frame in which many routines only wait (which must not
// touch the heap; the global allocator is counted here to show it).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Prelude.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Template.h"
#include "engine/core/testing/AllocationCounter.h"

namespace {

// Measures frame and instantiation costs on a headless runner. Two benchmarks fill a new engine
// and hand its runner to StepCountingAllocations, which times single steps and turns the growth of
// g_allocations into an average per frame. The other two time engine::Instantiate alone, once from
// a builder function and once from a template taken off a live object, and destroy the result
// while the clock is paused. Each benchmark declares the engine before the runner built on it, so
// the runner is destroyed first.
class Ticker : public Behaviour {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

// Steps one frame per iteration and reports the allocations a frame makes.
void StepCountingAllocations(benchmark::State& state, engine::HeadlessRunner& runner) {
  // Two frames run before timing and counting begin, so what the new objects allocate in their
  // first frames stays out of the average.
  runner.Step(2);
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    runner.Step(1);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_FrameTicking10000Behaviours(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  for (int i = 0; i < 10000; ++i) GameObject::Create("Ticker")->AddComponent<Ticker>();
  StepCountingAllocations(state, runner);
}
BENCHMARK(BM_FrameTicking10000Behaviours)->Unit(benchmark::kMicrosecond);

engine::Template FiftyObjectTemplate() {
  return engine::Template("Bench50", [](GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<Ticker>();
    Transform* parent = root.transform();
    // The root and parts 1 to 49 make 50 objects. Every seventh part becomes the parent of the
    // parts after it: 1 to 7 hang on the root, 8 to 14 on part 7, and 43 to 49 on part 42, seven
    // levels below the root.
    for (int i = 1; i < 50; ++i) {
      GameObject* part = GameObject::Create("Part", parent);
      part->AddComponent<Ticker>();
      if (i % 7 == 0) parent = part->transform();
    }
  });
}

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  const engine::Template tree = FiftyObjectTemplate();
  (void)tree.values();
  for (auto _ : state) {
    GameObject* made = engine::Instantiate(tree);
    benchmark::DoNotOptimize(made);
    state.PauseTiming();
    DestroyImmediate(made);
    runner.Step(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_InstantiateCopyOf50Objects(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  GameObject* source = engine::Instantiate(FiftyObjectTemplate());
  const engine::Template copy = engine::Template::FromObject(*source);
  for (auto _ : state) {
    GameObject* made = engine::Instantiate(copy);
    benchmark::DoNotOptimize(made);
    state.PauseTiming();
    DestroyImmediate(made);
    runner.Step(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateCopyOf50Objects)->Unit(benchmark::kMicrosecond);

class Waiter : public Behaviour {
 public:
  bool go = false;
  Routine WaitForever(int kind) {
    // Nothing sets go, and 1e9 seconds is over 31 years, so no case ends while measured. The kinds
    // 0 to 9 started on each waiter give three routines each to cases 0 and 1 and two each to case
    // 2 and the default, which alone asks for the next frame again and again.
    switch (kind % 4) {
      case 0: co_await Wait::Seconds(1e9f); break;
      case 1: co_await Wait::Until([this] { return go; }); break;
      case 2: co_await Wait::RealSeconds(1e9f); break;
      default:
        for (;;) co_await Wait::NextFrame();
    }
  }
};

void BM_FrameWith1000WaitingRoutines(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  for (int i = 0; i < 100; ++i) {
    auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    for (int r = 0; r < 10; ++r) waiter->StartRoutine(waiter->WaitForever(r));
  }
  StepCountingAllocations(state, runner);
  // Read after the loop: a figure below 1000 would show that some routines had ended and the
  // frames held less waiting than intended.
  state.counters["routines"] = static_cast<double>(engine.routines().activeCount());
}
BENCHMARK(BM_FrameWith1000WaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
