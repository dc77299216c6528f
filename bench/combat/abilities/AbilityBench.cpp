// The channelled abilities' cost: one frame of a firing energy laser among
// 200 colliders (its beam's ray through all of them and its stretch, the
// moving area's sweep casts and its damage pass; the cut itself stubbed), and
// one executed flame-breath command with its fire projectile and big flames
// taken from warm pools, and one step of a summon's delivery (the lowest of 15
// constructors found, its voxels claimed and a cube sent to them). Targets:
// 40 us a laser frame, 10 us a command, 15 us a delivery step; no allocation
// in any of them once warm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>

#include "arena/GlobalFireParticleSystem.h"
#include "bench/voxels/bodyparts/SmallSolidPart.h"
#include "combat/abilities/AbilityTemplates.h"
#include "combat/abilities/EnergyLaser.h"
#include "combat/abilities/EnergySource.h"
#include "combat/abilities/FlameBreathAbility.h"
#include "combat/abilities/SummonAllyAbility.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/MovingLaserImpactArea.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/cutscenes/ConstructionCube.h"
#include "tests/robots/RobotNetwork.h"
#include "voxels/bodyparts/BaseBodyPart.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A part whose damage always lands and costs nothing.
class StubPart : public BaseBodyPart {
 public:
  bool TryCutVolume(const Vector3&, const Vector3&, const Vector3&, const Vector3&, int, bool, Character*,
                    DamageSourceType, const FireSpreadDefinition*, bool) override {
    return true;
  }
  bool WouldCutVolume(const Vector3&, const Vector3&, const Vector3&, const Vector3&) override { return true; }
  void CrackVolumeAround(const Vector3&, const Vector3&, int, Character*, int, const FireSpreadDefinition*, int,
                         DamageSourceType, std::optional<Cubrix::CubrixPoint>) override {}
};

// A robot wearing a model made here.
class BenchMover : public FirstPersonMover {
 public:
  void UseModel(CharacterModel* model) { _characterModel = model; }
};

// The combat scene's managers on a silent audio device.
struct Scene {
  Scene() {
    audioModule = engine::AudioModule::CreateNull();
    engine.RegisterModule(*audioModule);
    GameObject::Create("Bus")->AddComponent<GlobalEventManager>();
    GameObject::Create("Audio")->AddComponent<AudioManager>()->Initialize();
    GameObject::Create("Library")->AddComponent<AudioLibrary>();
    engine::Instantiate(AttackManager::MakeTemplate());
    GameObject::Create("Cache")->AddComponent<CacheManager>();
    GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    GameObject::Create("Fire")->AddComponent<GlobalFireParticleSystem>();
  }
  ~Scene() {
    if (networked) network.Stop(engine);
    engine.Shutdown();
    engine.UnregisterModule(*audioModule);
  }

  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  std::unique_ptr<engine::AudioModule> audioModule;
  robotstest::RobotNetwork network;
  bool networked = false;
};

// The laser of our template fired from 1 m up across a floor of 100 tiles,
// through 50 robots of two parts each standing on it.
struct LaserScene : Scene {
  LaserScene() {
    const int environment = engine::LayerMask::NameToLayer("Environment");
    const int bodyParts = engine::LayerMask::NameToLayer("BodyPart");
    for (int i = 0; i < 100; ++i) {
      GameObject* tile = GameObject::Create("Tile");
      tile->SetLayer(environment);
      tile->SetTag("Environment");
      tile->transform()->SetPosition(
          {static_cast<float>(i % 10) * 4.0f - 18.0f, -0.5f, static_cast<float>(i / 10) * 4.0f + 2.0f});
      tile->AddComponent<engine::BoxCollider>()->SetSize({4.0f, 1.0f, 4.0f});
    }
    for (int r = 0; r < 50; ++r) {
      GameObject* robot = GameObject::Create("Robot");
      robot->AddComponent<FirstPersonMover>();
      robot->transform()->SetPosition(
          {static_cast<float>(r % 10) * 3.0f - 13.5f, 0.0f, static_cast<float>(r / 10) * 6.0f + 6.0f});
      for (int p = 0; p < 2; ++p) {
        GameObject* part = GameObject::Create("Part", robot->transform());
        part->SetLayer(bodyParts);
        part->transform()->SetLocalPosition({0.0f, 1.0f + static_cast<float>(p), 0.0f});
        part->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        part->AddComponent<StubPart>();
      }
    }
    GameObject* chest = GameObject::Create("Chest");
    chest->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    // Aimed down at the floor, so the beam always meets the ground.
    chest->transform()->SetEulerAngles({20.0f, 0.0f, 0.0f});
    holder = chest->transform();
    GameObject* beam = engine::Instantiate(AbilityTemplates::EnergyLaserBeam(), holder);
    laser = beam->GetComponent<EnergyLaser>();
    laser->MeleeImpactArea->SetOwner(GameObject::Create("Shooter")->AddComponent<FirstPersonMover>());
    laser->MeleeImpactArea->IsBeingFired = true;
    laser->SetActive();
  }
  // One frame, the beam swept a little further across the robots.
  void Frame() {
    yaw += 0.5f;
    holder->SetEulerAngles({20.0f, 30.0f * std::sin(yaw * 0.05f), 0.0f});
    runner.Step(1);
  }

  engine::Transform* holder = nullptr;
  EnergyLaser* laser = nullptr;
  float yaw = 0.0f;
};

void BM_EnergyLaserFrameAmongTwoHundredColliders(benchmark::State& state) {
  LaserScene scene;
  for (int i = 0; i < 240; ++i) scene.Frame();  // warm: pools, contact lists, ground effects
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    scene.Frame();
    allocations += g_allocations.load() - before;
  }
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["ground effects"] = scene.laser->GetNumGroundParticles();
}
BENCHMARK(BM_EnergyLaserFrameAmongTwoHundredColliders)->Unit(benchmark::kMicrosecond);

// A robot breathing fire with 60 particles a second, so every command at 60
// frames a second makes one projectile and three big flames.
struct FlameScene : Scene {
  FlameScene() {
    engine::Instantiate(ProjectileManager::MakeTemplate());
    pool = &ProjectileManager::Instance()->FlameBreathProjectilePool;
    enemyPool = &ProjectileManager::Instance()->FlameBreathEnemyProjectilePool;
    networked = network.Start(engine);
    GameObject* object = GameObject::Create("Breather");
    auto* energy = object->AddComponent<EnergySource>();
    energy->HasInfiniteEnergy = true;
    robot = object->AddComponent<BenchMover>();
    network.Attach(robot);
    auto* model = GameObject::Create("Model", object->transform())->AddComponent<CharacterModel>();
    model->MouthSpawnPoint = GameObject::Create("Mouth", model->transform())->transform();
    model->MouthSpawnPoint->SetLocalPosition({0.0f, 1.5f, 0.0f});
    model->SetOwner(robot);
    robot->UseModel(model);
    upgrade = GameObject::Create("Upgrade")->AddComponent<FlameBreathUpgrade>();
    upgrade->UpgradeType = UpgradeType::FlameBreath;
    upgrade->ParticlesPerSecond = 60.0f;
    upgrade->EnergyDrainPerSecond = 0.1f;
    upgrade->MinEnergy = 0.1f;
    upgrade->ConeAngleOffset = 10.0f;
    flame = object->AddComponent<FlameBreathAbility>();
    flame->Initialize(upgrade, robot);
    flame->TimeUntilProjectiles = 0.0f;
    flame->TryActivateAbility(1);
    command.UseAbilityHeld = true;
    command.ServerFrame = 1;
  }
  void Command() {
    ++command.ServerFrame;
    flame->ExecuteCommand(command);
  }
  // Gives every projectile in flight back, as their flight's end would (both
  // pools stay under their caps, so nothing is destroyed).
  void ReturnProjectiles() {
    for (PooledTemplate* flames : {pool, enemyPool})
      for (engine::Transform* shot : flames->GetAllActiveObjects()) flames->DestroyObject(shot->gameObject());
  }

  PooledTemplate* pool = nullptr;
  PooledTemplate* enemyPool = nullptr;
  BenchMover* robot = nullptr;
  FlameBreathUpgrade* upgrade = nullptr;
  FlameBreathAbility* flame = nullptr;
  AbilityCommand command;
};

void BM_FlameBreathCommandFromWarmPools(benchmark::State& state) {
  FlameScene scene;
  for (int i = 0; i < 60; ++i) scene.Command();  // warm: 60 projectiles made, then given back
  // One frame starts them, as the game's next frame would: a behaviour that
  // never started is queued for its start again at each waking.
  scene.runner.Step(1);
  scene.ReturnProjectiles();
  long long allocations = 0;
  int commands = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    scene.Command();
    allocations += g_allocations.load() - before;
    if (++commands % 50 == 0) {
      state.PauseTiming();
      scene.ReturnProjectiles();
      state.ResumeTiming();
    }
  }
  state.counters["allocations/command"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["in use"] = scene.flame->GetIsUsingAbilityFlag() ? 1 : 0;
}
BENCHMARK(BM_FlameBreathCommandFromWarmPools)->Unit(benchmark::kMicrosecond);

// The summon ability with its fixed step in the benchmark's hands: the engine
// does not tick it, so the clock, the cubes' flights and the voxels put back
// run between the measured steps.
class BenchSummon : public SummonAllyAbility {
 public:
  void Step() { FixedUpdate(); }
};

// A summoner assembling an ally of 15 body parts of 6x6x6 voxels (3,240 in
// all) over 3 s, 20 voxels a cube: about one cube sent a step.
struct SummonScene : Scene {
  static constexpr int kParts = 15;

  SummonScene() {
    attacks = AttackManager::Instance();
    attacks->ConstructionCubePool.Template = ConstructionCube::MakeTemplate();
    networked = network.Start(engine);
    owner = MakeRobot("Summoner", {0, 0, 0});
    auto* energy = owner->gameObject()->AddComponent<EnergySource>();
    energy->HasInfiniteEnergy = true;
    ally = MakeRobot("Ally", {0, 0, 5});
    for (int p = 0; p < kParts; ++p) AddPart(*ally, p);
    upgrade = GameObject::Create("Upgrade")->AddComponent<SummonAllyUpgrade>();
    upgrade->UpgradeType = UpgradeType::SummonAlly;
    upgrade->MaxEnemies = 1;
    summon = owner->gameObject()->AddComponent<BenchSummon>();
    summon->Initialize(upgrade, owner);
    summon->SetEnabled(false);
    summon->TimeToWarmUpCubes = 0.0f;
    summon->NumConstructionCubesToSpawn = 0;
    summon->ConstructionTime = 3.0f;
    summon->VoxelsSpawnedPerCube = 20;
  }
  BenchMover* MakeRobot(const char* name, const Vector3& position) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    auto* robot = object->AddComponent<BenchMover>();
    network.Attach(robot);
    auto* model = GameObject::Create("Model", object->transform())->AddComponent<CharacterModel>();
    model->SetOwner(robot);
    robot->UseModel(model);
    return robot;
  }
  // One body part stacked above the last, so the constructors' lowest
  // batches differ.
  static void AddPart(BenchMover& robot, int index) {
    MakeSmallSolidPart(robot.GetCharacterModel()->transform(),
                       {static_cast<float>(index % 3) * 1.6f - 1.6f, 0.3f * static_cast<float>(index), 0.0f}, 6)
        ->PartType = MechBodyPartType::Torso;
  }
  // A fresh assembly: the ability started on the ally, its constructors set up.
  void StartAssembly() {
    summon->TryActivateAbility(++frame);
    summon->SetCharacterBeingSummoned(ally);
    for (int i = 0; i < 30 && summon->GetNumConstructors() < kParts; ++i) Between();
  }
  // What the engine does between two of the ability's steps.
  void Between() {
    summon->Step();
    runner.Step(1);
  }

  AttackManager* attacks = nullptr;
  BenchMover* owner = nullptr;
  BenchMover* ally = nullptr;
  SummonAllyUpgrade* upgrade = nullptr;
  BenchSummon* summon = nullptr;
  int frame = 0;
};

void BM_SummonDeliveryStepOverFifteenConstructors(benchmark::State& state) {
  SummonScene scene;
  // Warm: one whole assembly fills the cube pool and the ability's lists.
  scene.StartAssembly();
  for (int i = 0; i < 1200 && scene.summon->GetNumConstructors() > 0; ++i) scene.Between();
  scene.StartAssembly();
  long long allocations = 0;
  long long assemblies = 0;
  for (auto _ : state) {
    if (scene.summon->GetNumConstructors() == 0) {
      scene.StartAssembly();  // the last one finished: start the next, unmeasured
      ++assemblies;
    }
    const long long before = g_allocations.load();
    const auto start = std::chrono::steady_clock::now();
    scene.summon->Step();
    const auto end = std::chrono::steady_clock::now();
    allocations += g_allocations.load() - before;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    scene.runner.Step(1);
  }
  state.counters["allocations/step"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["constructors"] = SummonScene::kParts;
  state.counters["assemblies"] = static_cast<double>(assemblies);
}
// A fixed count: the engine's frames between the steps (the cubes' flights,
// the parts remeshed) cost far more than the step and are not timed.
BENCHMARK(BM_SummonDeliveryStepOverFifteenConstructors)
    ->UseManualTime()
    ->Iterations(6000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
