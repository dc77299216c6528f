// The humanoid robots' fighting. Targets: a steady fighting tick of 16 robots
// in 8 duels (strikes, their damage windows, blade blocks, kick probes; not
// the voxel cut, so the robots are immune) adds at most 0.3 ms to the same
// robots' tick standing still, and allocates nothing beyond pooled events and
// tokens; one damage reaction of a robot (without the cut) at most 20 us; a
// death at most 1 ms. Counters report allocations.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ai/controllers/AIController.h"
#include "app/common/FightScene.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/WeaponManager.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/upgrades/UpgradeCatalogue.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/CacheManager.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/PhysicsManager.h"
#include "core/TimeManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/net/NetProcessState.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/RobotTemplates.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Presses each duellist's keys: a strike every 1.2 s, a kick every 3.6 s,
// the two of a duel out of step.
class DuelScript : public engine::Behaviour {
 public:
  std::vector<FirstPersonMover*> Robots;
  bool Fighting = false;

 protected:
  void Update() override {
    if (!Fighting) return;
    const float now = engine::Time::time();
    for (std::size_t i = 0; i < Robots.size(); ++i) {
      FirstPersonMover* robot = Robots[i];
      const float offset = static_cast<float>(i % 2) * 0.6f;
      if (now - offset >= _nextStrike[i % 16]) {
        _nextStrike[i % 16] = now - offset + 1.2f;
        ++_strikes[i % 16];
        if (_strikes[i % 16] % 3 == 0)
          robot->SetSecondAttackKeyDown(true);
        else
          robot->SetAttackKeyDown(true);
      }
    }
  }

 private:
  float _nextStrike[16] = {};
  int _strikes[16] = {};
};

const engine::Template& DuellistTemplate() {
  static const engine::Template robot = RobotTemplates::MakeHumanoid(
      "Mech_Swordsman1", [](GameObject& root) -> FirstPersonMover* { return root.AddComponent<FirstPersonMover>(); });
  return robot;
}

// The fight's scene on the single-player local server: the managers a
// swordsman needs, a floor, and `duels` pairs of swordsmen 2.4 m apart, face
// to face, their AI removed.
struct Arena {
  explicit Arena(int duels, bool immune = true) {
    NetworkInternal_User::Install();
    engine.RegisterModule(network);
    std::vector<std::string> errors;
    vornak::app::BuildFightManagers(200.0f, errors);
    network.session().StartSinglePlayer();
    if (GameFlowManager* flow = GameFlowManager::Instance()) flow->SetHasRoundStarted(true);
    script = GameObject::Create("Script")->AddComponent<DuelScript>();
    for (int i = 0; i < duels; ++i) {
      const float x = static_cast<float>(i % 4) * 12.0f - 18.0f;
      const float z = static_cast<float>(i / 4) * 12.0f - 6.0f;
      script->Robots.push_back(spawn(Vector3(x, 0.0f, z), 0.0f, immune));
      script->Robots.push_back(spawn(Vector3(x, 0.0f, z + 2.4f), 180.0f, immune));
    }
    runner.Step(30);  // the robots start, build their models and land
  }
  FirstPersonMover* spawn(const Vector3& at, float yaw, bool immune) {
    GameObject* object = engine::Instantiate(DuellistTemplate(), at, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    auto* robot = object->GetComponent<FirstPersonMover>();
    if (auto* owned = object->GetComponent<PreconfiguredUpgradeCollection>())
      owned->Upgrades = {{UpgradeType::SwordUnlock, 1}, {UpgradeType::KickUnlock, 1}, {UpgradeType::BlockSwords, 1}};
    if (AIController* ai = object->GetComponent<AIController>()) engine::DestroyImmediate(ai);
    if (engine::net::NetEntity* entity =
            engine::net::AttachObject(network.session(), NetTemplates::Mech_Swordsman1, *object))
      entity->TakeControl();
    if (auto* characterState = robot->state()) characterState->SetIsAIControlled(true);
    if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->TrackLivingCharacter(robot);
    if (immune) robot->MakeImmuneToDamage();
    return robot;
  }
  ~Arena() {
    engine::net::StopNetworkModule(network);
    engine.Shutdown();
  }
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  engine::net::NetworkModule network;
  DuelScript* script = nullptr;
};

// One fixed step of the 16, fighting or (the motion tick's share) standing.
void runTicks(benchmark::State& state, bool fighting) {
  Arena arena(8);
  arena.script->Fighting = fighting;
  arena.runner.Step(240);  // four seconds: every duellist has struck, blocked and kicked
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    arena.runner.Step(1);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_SixteenDuellistsStandingTick(benchmark::State& state) { runTicks(state, false); }
BENCHMARK(BM_SixteenDuellistsStandingTick)->Unit(benchmark::kMicrosecond);

void BM_SixteenDuellistsFightingTick(benchmark::State& state) { runTicks(state, true); }
BENCHMARK(BM_SixteenDuellistsFightingTick)->Unit(benchmark::kMicrosecond);

// The reaction to a hit on the torso whose voxels were already taken: hit
// animation, limb checks, the lethal test (the torso still stands).
void BM_OnBodyPartsDamagedReaction(benchmark::State& state) {
  Arena arena(1, false);
  FirstPersonMover* robot = arena.script->Robots.front();
  FirstPersonMover* attacker = arena.script->Robots.back();
  MechBodyPart* torso = nullptr;
  for (MechBodyPart* part : robot->GetAllBodyParts())
    if (part != nullptr && part->gameObject()->name().find("Torso") != std::string::npos) torso = part;
  if (torso == nullptr) {
    state.SkipWithError("the swordsman has no torso");
    return;
  }
  const std::vector<BaseBodyPart*> none;
  int attackID = 1000;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    robot->OnBodyPartsDamaged(torso, none, Vector3(0.0f, 0.0f, -1.0f), ++attackID, false, attacker,
                              DamageSourceType::Sword);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_reaction"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OnBodyPartsDamagedReaction)->Unit(benchmark::kMicrosecond);

// A swordsman killed by a sword: weapons dropped, the body becomes garbage,
// "CharacterKilled". A fresh robot is spawned outside the timing each time,
// each on its own spot of a 20 by 10 grid 4 m apart, so the arena fills with
// wrecks lying apart as a fight leaves them (not 200 heaped on one spot).
void BM_Death(benchmark::State& state) {
  Arena arena(1, false);
  FirstPersonMover* killer = arena.script->Robots.back();
  int attackID = 5000;
  int spot = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Vector3 at(static_cast<float>(spot % 20) * 4.0f - 40.0f, 0.0f, static_cast<float>(spot / 20) * 4.0f + 20.0f);
    ++spot;
    FirstPersonMover* victim = arena.spawn(at, 0.0f, false);
    arena.runner.Step(2);
    state.ResumeTiming();
    victim->Kill(killer, DamageSourceType::Sword, ++attackID);
    state.PauseTiming();
    arena.runner.Step(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Death)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
