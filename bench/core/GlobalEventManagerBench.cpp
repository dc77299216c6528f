// The cost of one dispatch to a name with a few listeners: one lookup and one
// small copy of the list.

#include <benchmark/benchmark.h>

#include <string>

#include "core/GlobalEventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Measures event dispatch by name in a table that also holds 200 unrelated names. BusWithListeners
// binds one shared Counter under an untyped and a typed event, as many times as the benchmark
// argument says, and the timed loops then do nothing but dispatch. The counter's total is read
// after the loop so that the listeners' work has a visible result.
struct Counter : engine::Behaviour {
  int calls = 0;
  void OnEvent() { ++calls; }
  void OnValue(int value) { calls += value; }
};

struct BusWithListeners {
  engine::Engine engine;
  // The initializers here and below create objects, so the engine must stay declared above them.
  GlobalEventManager* bus = engine::GameObject::Create("Bus")->AddComponent<GlobalEventManager>();
  Counter* counter = engine::GameObject::Create("Counter")->AddComponent<Counter>();

  explicit BusWithListeners(int listeners) {
    // Other names make the table realistic.
    for (int i = 0; i < 200; ++i) {
      bus->AddEventListener("OtherEvent" + std::to_string(i),
                            GlobalEventManager::Callback::Bind(counter, &Counter::OnEvent));
    }
    for (int i = 0; i < listeners; ++i) {
      bus->AddEventListener("CharacterDamaged", GlobalEventManager::Callback::Bind(counter, &Counter::OnEvent));
      bus->AddEventListener("AudioPositionReported",
                            GlobalEventManager::TypedCallback<int>::Bind(counter, &Counter::OnValue));
    }
  }
  ~BusWithListeners() { engine.Shutdown(); }
};

void BM_DispatchUntyped(benchmark::State& state) {
  BusWithListeners world(static_cast<int>(state.range(0)));
  for (auto _ : state) world.bus->Dispatch("CharacterDamaged");
  benchmark::DoNotOptimize(world.counter->calls);
}
// With 0 the dispatched name was never registered, which gives the cost of a dispatch that finds
// no listener.
BENCHMARK(BM_DispatchUntyped)->Arg(0)->Arg(3)->Arg(8);

void BM_DispatchTyped(benchmark::State& state) {
  BusWithListeners world(static_cast<int>(state.range(0)));
  for (auto _ : state) world.bus->Dispatch("AudioPositionReported", 1);
  benchmark::DoNotOptimize(world.counter->calls);
}
BENCHMARK(BM_DispatchTyped)->Arg(3);

}  // namespace

BENCHMARK_MAIN();
