// The melee pipeline's cost: a sword swing of 20 physics steps whose area
// touches two parts of each of 16 robots (the cut itself stubbed; the voxel
// benchmarks measure it), and the block test of a 2-unit blade. Targets:
// 0.1 ms a swing, 5 us a step, 0.5 us a block test; no allocation in a
// steady step.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "combat/melee/AttackManager.h"
#include "combat/melee/BladeCutArea.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/BaseBodyPart.h"

namespace {

// A part whose cut always lands and costs nothing.
class StubPart : public BaseBodyPart {
 public:
  bool TryCutVolume(const engine::Vector3&, const engine::Vector3&, const engine::Vector3&, const engine::Vector3&, int,
                    bool, Character*, DamageSourceType, const FireSpreadDefinition*, bool) override {
    return true;
  }
  bool WouldCutVolume(const engine::Vector3&, const engine::Vector3&, const engine::Vector3&,
                      const engine::Vector3&) override {
    return true;
  }
};

// Opens the blade's step and exit handler to the benchmark, which calls them by hand. No frame
// runner exists in this arena, so a blade step happens only where Step is called.
class BenchBlade : public BladeCutArea {
 public:
  using BladeCutArea::OnTriggerExit;
  void Step() { bladeStep(); }
};

// Tallies the blade's damage reports. The count is never reset, so it runs on through warm-up and
// every measured swing.
class Listener : public engine::Behaviour {
 public:
  int damaged = 0;
  void OnDamaged(BaseBodyPart*) { ++damaged; }
};

// The engine is declared before the audio module, so it is constructed first and the module is
// destroyed before it. That is why the destructor must shut the engine down and unregister the
// module by hand while both still exist.
struct Arena {
  Arena() {
    audioModule = engine::AudioModule::CreateNull();
    engine.RegisterModule(*audioModule);
    engine::GameObject::Create("Bus")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Audio")->AddComponent<AudioManager>()->Initialize();
    engine::GameObject::Create("Library")->AddComponent<AudioLibrary>();
    engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
    engine::GameObject::Create("Cache")->AddComponent<CacheManager>();
    engine::GameObject* object = engine::GameObject::Create("Sword");
    object->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    blade = object->AddComponent<BenchBlade>();
    // Edge 1 stays at the sword's origin and edge 2 sits two units up, so the blade is 2 units
    // long and moves with the sword's transform.
    blade->EdgePoint1 = engine::GameObject::Create("Edge1", object->transform())->transform();
    engine::Transform* tip = engine::GameObject::Create("Edge2", object->transform())->transform();
    tip->SetLocalPosition({0, 2, 0});
    blade->EdgePoint2 = tip;
    blade->SetOwner(engine::GameObject::Create("Wielder")->AddComponent<FirstPersonMover>());
    listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
    blade->DamagedBodyPart.AddListener(engine::Delegate<void(BaseBodyPart*)>::Bind(listener, &Listener::OnDamaged));
    for (int r = 0; r < 16; ++r) {
      engine::GameObject* robot = engine::GameObject::Create("Robot");
      robot->AddComponent<FirstPersonMover>();
      for (int p = 0; p < 2; ++p) {
        engine::GameObject* part = engine::GameObject::Create("Part", robot->transform());
        // Robots stand 3 units apart, from x = 0 to x = 45, with their parts at heights 100 and
        // 101. The blade stays between heights 0 and 2, so its contacts come from Contacts and not
        // from real overlap.
        part->transform()->SetPosition({static_cast<float>(r) * 3.0f, 100.0f + static_cast<float>(p), 0});
        colliders.push_back(part->AddComponent<engine::BoxCollider>());
        part->AddComponent<StubPart>();
      }
    }
  }
  ~Arena() {
    engine.Shutdown();
    engine.UnregisterModule(*audioModule);
  }
  // Every part's contact is refreshed before a step, as a blade held in a crowd sees it.
  void Contacts() {
    for (engine::BoxCollider* c : colliders) {
      // The exit follows its enter at once, so each call delivers a complete pair for all 32 parts
      // and the next call can enter them again.
      blade->HandleTriggerEnter(*c);
      blade->OnTriggerExit(*c);
    }
  }
  // The blade moves 0.1 a step, from x = 0 to x = 1.9, and the next swing starts back at 0. Damage
  // is switched on and off around the steps, so every call is a swing of its own.
  void Swing() {
    blade->SetDamageActive(true);
    for (int s = 0; s < 20; ++s) {
      Contacts();
      blade->transform()->SetPosition({static_cast<float>(s) * 0.1f, 0, 0});
      blade->Step();
    }
    blade->SetDamageActive(false);
  }

  engine::Engine engine;
  std::unique_ptr<engine::AudioModule> audioModule;
  BenchBlade* blade = nullptr;
  Listener* listener = nullptr;
  std::vector<engine::BoxCollider*> colliders;
};

void BM_SwordSwingThroughSixteenRobots(benchmark::State& state) {
  Arena arena;
  arena.Swing();  // warm: contact lists, caches, routines, sounds
  arena.Swing();
  long long allocations = 0;
  for (auto _ : state) {
    // The count spans the whole swing, so allocations made while refreshing contacts are included.
    const long long before = g_allocations.load();
    arena.Swing();
    allocations += g_allocations.load() - before;
  }
  state.counters["allocations/swing"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  // A running total that includes the two warm-up swings, not a figure per swing.
  state.counters["damaged"] = arena.listener->damaged;
}
BENCHMARK(BM_SwordSwingThroughSixteenRobots)->Unit(benchmark::kMicrosecond);

void BM_SwordStepThroughSixteenRobots(benchmark::State& state) {
  Arena arena;
  arena.Swing();
  // Damage stays on from here to the end, so the loop measures steps inside one long swing,
  // without the cost of starting or ending it.
  arena.blade->SetDamageActive(true);
  arena.Contacts();
  arena.blade->Step();
  long long allocations = 0;
  float x = 0.0f;
  int step = 0;
  for (auto _ : state) {
    // A contact counts for three steps: the parts' contacts come every third step.
    if (++step % 3 == 0) arena.Contacts();
    // The blade advances 0.01 every iteration, so each step has a fresh stretch to sweep. The move
    // and the contact refresh fall within the measured time but outside the allocation count.
    arena.blade->transform()->SetPosition({x += 0.01f, 0, 0});
    const long long before = g_allocations.load();
    arena.blade->Step();
    allocations += g_allocations.load() - before;
    benchmark::ClobberMemory();
  }
  state.counters["allocations/step"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SwordStepThroughSixteenRobots)->Unit(benchmark::kMicrosecond);

void BM_BlockTestOfATwoUnitBlade(benchmark::State& state) {
  const engine::Bounds box({1.0f, 0.9f, 0.0f}, {0.05f, 0.05f, 0.05f});  // met by no ray: the full cost
  bool met = false;
  for (auto _ : state) {
    // The four points are the corners of a 2 by 2 square at z = 0, and the box's centre lies
    // inside it. Folding each answer into met, which is then handed to DoNotOptimize, keeps the
    // compiler from dropping the call.
    met |= BladeCutArea::DidBladeSweepMeetBounds({0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {2, 2, 0}, box);
    benchmark::DoNotOptimize(met);
  }
}
BENCHMARK(BM_BlockTestOfATwoUnitBlade);

}  // namespace
BENCHMARK_MAIN();
