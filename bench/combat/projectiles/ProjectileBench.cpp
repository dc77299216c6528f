// 200 shots in flight: 100 seeking arrows and 100 bullets, one physics step
// of their own work (flight, fly-by, seeking, hit resolution). Target: 40 us
// a step, no allocation in a steady step.
#include <benchmark/benchmark.h>

#include <vector>

#include "combat/melee/AttackManager.h"
#include "combat/projectiles/ArrowProjectile.h"
#include "combat/projectiles/BulletProjectile.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "core/CacheManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/AllocationCounter.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

namespace {

// Times one fixed step of two hundred shots without running a whole engine frame. Volley builds
// the managers, an archer and eight enemies, then launches the shots and keeps plain pointers to
// them, which it does not own. Step calls FixedUpdate directly on those shots, so the cost of
// other behaviours' updates stays out of the figure. The benchmark warms the scene up before it
// counts allocations.
struct Volley {
  Volley() {
    engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
    engine::GameObject::Create("Cache")->AddComponent<CacheManager>();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    auto* manager = engine::GameObject::Create("Projectiles")->AddComponent<ProjectileManager>();
    manager->ArrowPool.Template = ProjectileTemplates::Arrow("Projectiles/BenchArrow");
    manager->MortarExplosionShrapnelPool.Template = ProjectileTemplates::Bullet("Projectiles/Bullet/Bench");
    auto* archer = engine::GameObject::Create("Archer")->AddComponent<FirstPersonMover>();
    archer->IsPlayerTeam = true;
    tracker->TrackLivingCharacter(archer);
    for (int i = 0; i < 8; ++i) {
      engine::GameObject* enemy = engine::GameObject::Create("Enemy");
      // The eight enemies stand in a row at z = 40, from x = -16 to x = 12, ahead of shots that
      // fly along +z.
      enemy->transform()->SetPosition({static_cast<float>(i) * 4.0f - 16.0f, 0, 40});
      tracker->TrackLivingCharacter(enemy->AddComponent<FirstPersonMover>());
    }
    for (int i = 0; i < 100; ++i) {
      ArrowProjectile* arrow = manager->CreateInactiveArrow(false);
      arrow->StartFlying({static_cast<float>(i) * 0.3f, 1, 0}, {0, 0, 1}, false, archer, false, 0, 0.0f);
      arrow->SetSeekTargetAtSpeed(60.0f);
      shots.push_back(arrow);
      // Arrow and shrapnel alternate in the list, so a step switches between the two types at
      // every call.
      shots.push_back(manager->CreateMortarShrapnel({static_cast<float>(i) * 0.3f, 2, 0}, {0, 0, 1}, archer));
    }
  }
  ~Volley() { engine.Shutdown(); }
  void Step() {
    for (engine::Behaviour* shot : shots) engine::LifecycleAccess::FixedUpdate(*shot);
  }

  // Declared first, so the engine exists before the constructor body creates objects and is
  // destroyed after the other members.
  engine::Engine engine;
  CharacterTracker* tracker = nullptr;
  std::vector<engine::Behaviour*> shots;
};

void BM_TwoHundredShotsInFlight(benchmark::State& state) {
  Volley volley;
  // Three untimed steps let first-use allocations happen before the counter is read.
  for (int i = 0; i < 3; ++i) volley.Step();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    volley.Step();
    allocations += g_allocations.load() - before;
  }
  state.counters["allocations/step"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TwoHundredShotsInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
