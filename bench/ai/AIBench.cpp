// The AI's decision steps. Targets: the step of 16 fighting swordsman robots
// at most 0.1 ms per physics tick; 60 mixed swordsman and composable robots at
// most 0.5 ms; the AI manager's target-count rebuild over 60 robots at most
// 10 us; no heap allocation per steady tick. Walkers and limbs: a 4-bone
// chain solve at most 3 us, a four-legged balancer at most 3 us, ten spider
// walkers (bodies, legs and their chains) at most 0.25 ms per tick, a mortar
// walker's owner step at most 5 us, a garbage robot carrying ten pieces at
// most 5 us per frame; 30 stealth enemies still searching (Inactive) at most
// 0.05 ms per physics tick. Counters
// report allocations per iteration.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ai/behaviours/AIBehaviourTemplates.h"
#include "ai/behaviours/AIComposableBehaviourController.h"
#include "ai/behaviours/DashRandomlyAIBehaviour.h"
#include "ai/behaviours/JumpOccasionallyBehaviour.h"
#include "ai/behaviours/LevelEnemySpawnerStealthEnabler.h"
#include "ai/behaviours/RunAtTargetAIBehaviour.h"
#include "ai/behaviours/StealthAIManager.h"
#include "ai/behaviours/StealthGameEnemyAIController.h"
#include "ai/controllers/AIManager.h"
#include "ai/controllers/AISwordsmanController.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "ai/enemies/FourLeggedBalancer.h"
#include "ai/enemies/GarbageRobot.h"
#include "ai/enemies/MortarWalker.h"
#include "ai/enemies/SpiderBodyBalancer.h"
#include "ai/enemies/SpiderLegIKController.h"
#include "bench/voxels/bodyparts/SmallSolidPart.h"
#include "core/GlobalEventManager.h"
#include "core/PhysicsManager.h"
#include "engine/animation/ChainIKSolver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/math/Bounds.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "flow/GameFlowManager.h"
#include "net/schema/NetTemplates.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/robots/RobotNetwork.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/GarbageTarget.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Robots on the local server around a player, the registry and the managers.
struct Arena {
  // The engine member is already built when this body runs, so objects can be created in it. The
  // network starts before the first robot is made because Robot attaches each one to it, and the
  // player goes to the tracker once it is attached.
  Arena() {
    GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    tracker = GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
    manager = GameObject::Create("AIManager")->AddComponent<AIManager>();
    network.Start(engine);
    player = Robot({0, 0, 0}, true);
    tracker->SetPlayer(player);
  }
  // Stops the network while the engine is still up, then shuts the engine down by hand. A
  // destructor's body runs before its members are destroyed, so both calls still reach live
  // objects.
  ~Arena() {
    network.Stop(engine);
    engine.Shutdown();
  }
  // Attaches the bare mover to the local server before touching its state, which may be null and
  // is then left alone. The AI flag is the opposite of isPlayer. Callers add the AI controller
  // themselves.
  FirstPersonMover* Robot(const Vector3& position, bool isPlayer) {
    auto* robot = GameObject::Create("Robot")->AddComponent<FirstPersonMover>();
    robot->IsPlayerTeam = isPlayer;
    robot->transform()->SetPosition(position);
    network.Attach(robot);
    if (auto* state = robot->state()) state->SetIsAIControlled(!isPlayer);
    return robot;
  }
  // Lays the robots out in rows of eight, 2 m apart in x and 3 m in z. Robot 9 is column 1 of row
  // 1: x = 1 * 2 - 7 = -5, z = 4 + 3 = 7. A second call would start at the first place again, on
  // top of the earlier robots.
  void Swordsmen(int count) {
    for (int i = 0; i < count; ++i) {
      FirstPersonMover* robot =
          Robot({static_cast<float>(i % 8) * 2.0f - 7.0f, 0, 4.0f + static_cast<float>(i / 8) * 3.0f}, false);
      auto* ai = robot->gameObject()->AddComponent<AISwordsmanController>();
      ai->HorzinotalCursorMovementPerRelativeRotation = 0.02f;
      ai->AllowStrafing = true;
      ai->WaitbetweenStrafes = {1.0f, 3.0f};
      ai->StrafeDuration = {0.5f, 1.0f};
      ai->WaitBetweenAttacks = {0.8f, 1.6f};
      ai->WaitBetweenJumps = {2.0f, 5.0f};
      ai->MaxRangeToKick = 2.0f;
      ai->WaitBetweenKicks = {2.0f, 4.0f};
      swordsmen.push_back(ai);
    }
  }
  // Rows of ten on the negative z side, away from the swordsmen: robot 12 stands at x = 2 * 2 - 9
  // = -5, z = -6 - 3 = -9. The build function captures run, jump and dash by reference, so
  // robotTemplate must not outlive this call; it is made and used within one pass of the loop.
  void Composables(int count) {
    const engine::Template run("Bench/RunAtTarget", [](GameObject& root, const engine::TemplateValues&) {
      auto* b = root.AddComponent<RunAtTargetAIBehaviour>();
      b->RangeToStopWalking = 1.5f;
      b->StuckThreshold = 0.2f;
      b->PerlinSpeedMultiplier = 0.8f;
      b->TimeToWaitBetweenObstacleDetection = {0.2f, 0.5f};
    });
    const engine::Template jump("Bench/Jump", [](GameObject& root, const engine::TemplateValues&) {
      root.AddComponent<JumpOccasionallyBehaviour>()->CooldownRange = {2.0f, 5.0f};
    });
    const engine::Template dash("Bench/Dash", [](GameObject& root, const engine::TemplateValues&) {
      auto* b = root.AddComponent<DashRandomlyAIBehaviour>();
      b->WaitBetweenDashes = {2.0f, 4.0f};
      b->DontDashIfWithin = 3.0f;
    });
    for (int i = 0; i < count; ++i) {
      const engine::Template robotTemplate("Bench/Composable", [&](GameObject& root, const engine::TemplateValues&) {
        root.AddComponent<FirstPersonMover>();
        auto* ai = root.AddComponent<AIComposableBehaviourController>();
        ai->NearTurnSpeed = 0.01f;
        ai->ConstantTurnSpeed = 0.3f;
        ai->AIBehaviourTemplates = {run, jump, dash};
      });
      GameObject* made =
          engine::Instantiate(robotTemplate, nullptr,
                              {static_cast<float>(i % 10) * 2.0f - 9.0f, 0, -6.0f - static_cast<float>(i / 10) * 3.0f},
                              engine::Quaternion::identity());
      auto* robot = made->GetComponent<FirstPersonMover>();
      network.Attach(robot);
      if (auto* state = robot->state()) state->SetIsAIControlled(true);
      composables.push_back(made->GetComponent<AIComposableBehaviourController>());
    }
  }
  // Warms every AI up with a few seconds of play.
  void Warm() { runner.StepSeconds(3.0); }
  // Calls the decision steps directly, with no engine frame between two calls, so physics and the
  // other components' frame work stay out of the figure. An empty list adds no steps, which lets
  // the swordsman benchmark share this method with the mixed one.
  void StepAll() {
    for (AISwordsmanController* ai : swordsmen) ai->Step();
    for (AIComposableBehaviourController* ai : composables) ai->Step();
  }

  // Declared before runner, which takes a reference to it: members are built in this order and
  // destroyed in reverse. The raw pointers below do not own their objects and must not be used
  // once the engine has shut down.
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  robotstest::RobotNetwork network;
  CharacterTracker* tracker = nullptr;
  AIManager* manager = nullptr;
  FirstPersonMover* player = nullptr;
  std::vector<AISwordsmanController*> swordsmen;
  std::vector<AIComposableBehaviourController*> composables;
};

// Builds the arena, lets `setup` place its robots, warms them up, then
// measures `step` and reports the allocations per iteration of the steady play.
template <class Setup, class Step>
void MeasureSteadySteps(benchmark::State& state, Setup setup, Step step) {
  // Google Benchmark may call the whole function several times with a growing iteration count, so
  // each call builds and warms a fresh arena outside the timed loop. The single untimed step after
  // the warm-up lets buffers that grow on first use do so before the allocation count is read.
  Arena arena;
  setup(arena);
  arena.Warm();
  step(arena);
  const long long before = g_allocations.load();
  for (auto _ : state) step(arena);
  // The difference covers the whole loop, so it is divided by the iterations: 50 allocations in
  // 1000 iterations show as 0.05. A value between zero and one means that allocations are rare,
  // not absent.
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_SixteenSwordsmenStep(benchmark::State& state) {
  // Sixteen robots fill two rows of eight. One iteration steps all of them, so the 0.1 ms target
  // reads as 100 in the microsecond column, about 6 per robot.
  MeasureSteadySteps(
      state, [](Arena& arena) { arena.Swordsmen(16); }, [](Arena& arena) { arena.StepAll(); });
}
BENCHMARK(BM_SixteenSwordsmenStep)->Unit(benchmark::kMicrosecond);

void BM_SixtyMixedRobotsStep(benchmark::State& state) {
  // The time is for all 60 robots together, to be compared with 500 us. Swordsmen and composable
  // robots stand on opposite sides of the player.
  MeasureSteadySteps(
      state,
      [](Arena& arena) {
        arena.Swordsmen(30);
        arena.Composables(30);
      },
      [](Arena& arena) { arena.StepAll(); });
}
BENCHMARK(BM_SixtyMixedRobotsStep)->Unit(benchmark::kMicrosecond);

void BM_TargetCountRebuildOverSixtyRobots(benchmark::State& state) {
  // 59 swordsmen and the player that Arena makes add up to 60 robots. The timed step is the
  // rebuild alone; StepAll is not called here.
  MeasureSteadySteps(
      state, [](Arena& arena) { arena.Swordsmen(59); }, [](Arena& arena) { arena.manager->RebuildTargetCounts(); });
}
BENCHMARK(BM_TargetCountRebuildOverSixtyRobots)->Unit(benchmark::kMicrosecond);

// Thirty stealth enemies with the shipped stealth controller, on a floor,
// their backs to the player 20 to 50 m away: each tick they look and listen
// and stay Inactive.
void BM_ThirtyInactiveStealthEnemiesStep(benchmark::State& state) {
  AIBehaviourTemplates::Register();
  std::vector<StealthGameEnemyAIController*> stealth;
  std::vector<FirstPersonMover*> robots;
  Arena arena;
  GameObject::Create("Physics")->AddComponent<PhysicsManager>()->Gravity = -20.0f;
  GameObject* floor = GameObject::Create("Floor");
  floor->SetLayer(engine::LayerMask::NameToLayer("Environment"));
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
  auto* manager = GameObject::Create("Stealth")->AddComponent<StealthAIManager>();
  manager->Initialize();
  for (int i = 0; i < 30; ++i) {
    // Ten columns 3 m apart and three rows 15 m apart: robot 12 stands at x = 2 * 3 - 13.5 = -7.5,
    // z = 20 + 15 = 35.
    FirstPersonMover* robot =
        arena.Robot({static_cast<float>(i % 10) * 3.0f - 13.5f, 0, 20.0f + static_cast<float>(i / 10) * 15.0f}, false);
    auto* combat = robot->gameObject()->AddComponent<AISwordsmanController>();
    combat->SetEnabled(false);  // as the AI manager holds a spawned enemy
    auto* enabler = robot->gameObject()->AddComponent<LevelEnemySpawnerStealthEnabler>();
    enabler->UseStealthGameAI = true;
    GameObject* made = engine::Instantiate(manager->StealthAITemplate, robot->transform());
    auto* controller = made != nullptr ? made->GetComponent<StealthGameEnemyAIController>() : nullptr;
    // A robot whose stealth controller could not be made is left out of both lists, so the lists
    // stay in step and the enemies counter falls below 30.
    if (controller == nullptr) continue;
    controller->Initialize(combat, robot, enabler, 0.0f);
    stealth.push_back(controller);
    robots.push_back(robot);
  }
  arena.Warm();
  const auto stepAll = [&] {
    for (StealthGameEnemyAIController* controller : stealth) controller->Step();
  };
  stepAll();
  const long long before = g_allocations.load();
  for (auto _ : state) stepAll();
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
  // Three counters tell whether the run measured what its name says: with all enemies made, still
  // searching and still Inactive, each reads 30. They are taken after the loop, so they describe
  // the end state and add nothing to the time.
  state.counters["enemies"] = static_cast<double>(stealth.size());
  state.counters["searching"] = static_cast<double>(std::count_if(
      stealth.begin(), stealth.end(), [](const auto* controller) { return controller->IsRunningStealthBehaviours(); }));
  const auto inactive = std::count_if(robots.begin(), robots.end(), [](const FirstPersonMover* robot) {
    return robot->GetLookForPlayerState() == LookForPlayerState::Inactive;
  });
  state.counters["inactive"] = static_cast<double>(inactive);
}
BENCHMARK(BM_ThirtyInactiveStealthEnemiesStep)->Unit(benchmark::kMicrosecond);

// ---- walkers and limbs

struct FloorScene {
  FloorScene() {
    physics = GameObject::Create("Physics")->AddComponent<PhysicsManager>();
    physics->Gravity = -20.0f;
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(engine::LayerMask::NameToLayer("Environment"));
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
  }
  ~FloorScene() { engine.Shutdown(); }
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  PhysicsManager* physics = nullptr;
};

// Exposes the per-frame steps of the walker parts to the benchmark.
struct BenchSpiderBody : SpiderBodyBalancer {
  using SpiderBodyBalancer::FixedUpdate;
};
// The using-declaration changes access only and overrides nothing, so the timed call is the game's
// own Update.
struct BenchSpiderLeg : SpiderLegIKController {
  using SpiderLegIKController::Update;
};
struct BenchBalancer : FourLeggedBalancer {
  using FourLeggedBalancer::Update;
};

void BM_ChainIKSolveFourBones(benchmark::State& state) {
  FloorScene scene;
  engine::Transform* root = GameObject::Create("Leg")->transform();
  std::vector<engine::Transform*> bones;
  engine::Transform* parent = root;
  for (int i = 0; i < 4; ++i) {
    engine::Transform* bone = GameObject::Create("Bone", parent)->transform();
    // The bones are nested, so the offsets add up: the fourth lies at (0.6, -2.4, 0) from the
    // root, and three links of about 0.82 m give a reach of about 2.47 m.
    bone->SetLocalPosition(i == 0 ? Vector3::zero() : Vector3{0.2f, -0.8f, 0});
    bones.push_back(bone);
    parent = bone;
  }
  auto* solver = root->gameObject()->AddComponent<engine::ChainIKSolver>();
  solver->SetChain(bones, root);
  // Both targets are within that reach, about 1.94 and 2.13 m from the root, so neither asks for
  // more than a stretched chain can give.
  const Vector3 targets[] = {{1.2f, -1.5f, 0.3f}, {0.6f, -2.0f, -0.4f}};
  int flip = 0;
  solver->Solve(targets[0]);
  const long long before = g_allocations.load();
  // flip goes 1, 0, 1 and so on; the untimed solve went to target 0, so the first timed one goes
  // to target 1. Each solve thus starts from the pose for the other target. With a single target,
  // later solves would start from an already solved pose and could cost less.
  for (auto _ : state) solver->Solve(targets[flip ^= 1]);
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ChainIKSolveFourBones)->Unit(benchmark::kMicrosecond);

void BM_FourLeggedBalancerStep(benchmark::State& state) {
  FloorScene scene;
  engine::Transform* robot = GameObject::Create("Robot")->transform();
  engine::Transform* model = GameObject::Create("Model", robot)->transform();
  MechBodyPart* body = MakeSmallSolidPart(model, {0, 1, 0});
  auto* balancer = GameObject::Create("Legs", model)->AddComponent<BenchBalancer>();
  balancer->CharacterModelTransform = model;
  balancer->RotationMultiplierIdle = 1.0f;
  // The order is that of the lists below, front right, front left, back right, back left, so index
  // i picks a foot and its list together. The back right foot is 0.2 m higher than the others,
  // which gives the balancer uneven legs to work with.
  const Vector3 feet[] = {{0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0.2f, -0.5f}, {-0.5f, 0, -0.5f}};
  std::vector<engine::Ref<MechBodyPart>>* lists[] = {&balancer->FrontRightLegParts, &balancer->FrontLeftLegParts,
                                                     &balancer->BackRightLegParts, &balancer->BackLeftLegParts};
  for (int i = 0; i < 4; ++i) {
    MechBodyPart* upper = MakeSmallSolidPart(model, feet[i] + Vector3{0, 0.5f, 0});
    MechBodyPart* lower = MakeSmallSolidPart(model, feet[i]);
    // Each connection gets both ends and one position per side before the parent hears of it
    // through OnChildPartStarted. The chain is wired from the body outwards: upper to body, then
    // lower to upper.
    upper->ParentConnection->ParentBodyPart = body;
    upper->ParentConnection->ChildBodyPart = upper;
    upper->ParentConnection->PositionsInParent = {0};
    upper->ParentConnection->PositionsInChild = {0};
    body->OnChildPartStarted(upper->ParentConnection);
    lower->ParentConnection->ParentBodyPart = upper;
    lower->ParentConnection->ChildBodyPart = lower;
    lower->ParentConnection->PositionsInParent = {0};
    lower->ParentConnection->PositionsInChild = {0};
    upper->OnChildPartStarted(lower->ParentConnection);
    lists[i]->emplace_back(upper);
    lists[i]->emplace_back(lower);
  }
  scene.runner.Step(2);
  balancer->Update();
  const long long before = g_allocations.load();
  for (auto _ : state) balancer->Update();
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FourLeggedBalancerStep)->Unit(benchmark::kMicrosecond);

// Ten walkers' body steps and their forty legs (one ray each) per tick.
void BM_TenSpiderWalkersStep(benchmark::State& state) {
  FloorScene scene;
  std::vector<BenchSpiderBody*> bodies;
  std::vector<BenchSpiderLeg*> legs;
  for (int w = 0; w < 10; ++w) {
    GameObject* root = GameObject::Create("Walker");
    // Kept inactive until the capsule, the body and all four legs are wired, so the components do
    // not start with half their references unset.
    root->SetActive(false);
    root->transform()->SetPosition({static_cast<float>(w) * 8.0f, 1.5f, 0});
    auto* capsule = root->AddComponent<engine::CharacterController>();
    capsule->SetCenter({0, 0.5f, 0});
    capsule->SetRadius(0.6f);
    capsule->SetHeight(1.2f);
    auto* body = root->AddComponent<BenchSpiderBody>();
    body->IsOnGroundBufferLegs = 0.4f;
    body->IsOnGroundBufferHead = 0.5f;
    body->GravityMultiplier = 1.0f;
    body->GroundedUpwardAcceleration = 1.0f;
    body->GroundedDownwardAcceleration = 1.0f;
    body->HeadDistanceToStopPushingUp = 1.4f;
    body->GroundFrictionMultiplier = 4.0f;
    body->RotationMultiplierIdle = 10.0f;
    body->HeadRaycastPosition = GameObject::Create("HeadRay", root->transform())->transform();
    const Vector3 corners[4] = {{1.5f, -1.4f, 1.5f}, {-1.5f, -1.4f, 1.5f}, {1.5f, -1.4f, -1.5f}, {-1.5f, -1.4f, -1.5f}};
    engine::Ref<SpiderLegIKController>* slots[] = {&body->FrontRightLeg, &body->FrontLeftLeg, &body->BackRightLeg,
                                                   &body->BackLeftLeg};
    for (int i = 0; i < 4; ++i) {
      GameObject* legObject = GameObject::Create("Leg", root->transform());
      auto* leg = legObject->AddComponent<BenchSpiderLeg>();
      leg->OwnerBody = body;
      leg->ObjectRootTransform = root->transform();
      leg->IdealLegDistanceFromCenter = 1.8f;
      engine::Transform* parent = legObject->transform();
      std::vector<engine::Transform*> chain;
      for (int b = 0; b < 3; ++b) {
        engine::Transform* bone = GameObject::Create("Bone", parent)->transform();
        // The first bone sits at the leg's origin and each of the next two adds half the corner
        // offset, so the third reaches the corner: 1.5 - 1.4 = 0.1 m above the floor at the
        // starting height.
        bone->SetLocalPosition(b == 0 ? Vector3::zero() : corners[i] * 0.5f);
        chain.push_back(bone);
        parent = bone;
      }
      engine::Transform* foot = GameObject::Create("Foot", parent)->transform();
      chain.push_back(foot);
      auto* solver = legObject->AddComponent<engine::ChainIKSolver>();
      solver->SetChain(chain, legObject->transform());
      // Made without a parent, so it is not carried along when the walker moves. The leg and its
      // solver share this one transform.
      engine::Transform* target = GameObject::Create("Target")->transform();
      solver->Target = target;
      leg->IKSolver = solver;
      leg->IKTarget = target;
      leg->FootTransform = foot;
      *slots[i] = leg;
      legs.push_back(leg);
    }
    root->SetActive(true);
    bodies.push_back(body);
  }
  scene.runner.StepSeconds(2.0);
  // Repeats one tick by hand in a fixed order: the bodies first, then each leg's Update followed
  // at once by its solve, so the chain bends towards the target as that Update left it.
  auto tick = [&] {
    for (BenchSpiderBody* body : bodies) body->FixedUpdate();
    for (BenchSpiderLeg* leg : legs) {
      leg->Update();
      if (engine::ChainIKSolver* solver = leg->IKSolver.get()) solver->Solve(leg->IKTarget.get()->position());
    }
  };
  tick();
  const long long before = g_allocations.load();
  for (auto _ : state) tick();
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TenSpiderWalkersStep)->Unit(benchmark::kMicrosecond);

// A mortar walker's owner step on the local server (its head turning, the
// body following, the replicated rotations; no volley in flight).
void BM_MortarWalkerOwnerStep(benchmark::State& state) {
  FloorScene scene;
  robotstest::RobotNetwork network;
  network.Start(scene.engine);
  GameObject* object = GameObject::Create("Spidertron");
  object->SetActive(false);
  auto* walker = object->AddComponent<MortarWalker>();
  walker->Head = GameObject::Create("Head", object->transform())->transform();
  walker->ProjectileSpawnPoint = GameObject::Create("Spawn", walker->Head.get())->transform();
  walker->HeadRotationSpeed = 4.0f;
  walker->HeadRotationRestoreSpeed = 0.5f;
  walker->TimeBetweenRotations = 2.0f;
  walker->TimeToRotate = 1.0f;
  object->SetActive(true);
  network.Attach(walker, NetTemplates::Spidertron5000);
  scene.runner.Step(2);
  float yaw = 30.0f;
  walker->SimulateOwner();
  const long long before = g_allocations.load();
  for (auto _ : state) {
    // The sign flips on every pass, -30, 30, -30, so the wanted yaw jumps by 60 each time and the
    // owner step keeps being given a new turn to work on.
    walker->RotateHeadTowards(5.0f, yaw = -yaw);
    walker->SimulateOwner();
  }
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
  // The network is declared after the scene and would be destroyed before it, so it is stopped
  // here, while the engine it was started on is still running.
  network.Stop(scene.engine);
}
BENCHMARK(BM_MortarWalkerOwnerStep)->Unit(benchmark::kMicrosecond);

struct BenchGarbageRobot : GarbageRobot {
  using GarbageRobot::Update;
};

// A garbage robot's frame while it flies carrying ten pieces.
void BM_GarbageRobotCarryingTenPieces(benchmark::State& state) {
  FloorScene scene;
  GameObject* object = GameObject::Create("GarbageBot");
  object->SetActive(false);
  object->transform()->SetPosition({0, 6, 0});
  auto* bot = object->AddComponent<BenchGarbageRobot>();
  bot->MaxSpeed = 6.0f;
  bot->MoveStopDistance = 0.5f;
  bot->RotationSpeed = 3.0f;
  bot->GarbageAttachPoint = GameObject::Create("Attach", object->transform())->transform();
  object->SetActive(true);
  for (int i = 0; i < 10; ++i) {
    GameObject* piece = GameObject::Create("Piece");
    piece->transform()->SetPosition({static_cast<float>(i) * 0.3f, 5, 0});
    bot->PickUpGarbageTarget(piece->AddComponent<GarbageTarget>());
  }
  scene.runner.Step(2);
  // About 566 m away at the same height, far beyond the stop distance of 0.5 m, so the robot
  // enters the loop in flight.
  bot->SetTargetMovePosition({400, 6, 400});
  bot->Update();
  const long long before = g_allocations.load();
  for (auto _ : state) bot->Update();
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GarbageRobotCarryingTenPieces)->Unit(benchmark::kMicrosecond);

// ---- spawning from the shipped enemy table

// One robot of a kind spawned on the local server through the enemy factory
// from its shipped template (its body copied from the stored one, a humanoid's
// model and kick probes built); the robot is destroyed outside the timing.
void BM_SpawnEnemyFromTemplate(benchmark::State& state) {
  FloorScene scene;
  GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
  robotstest::RobotNetwork network;
  network.Start(scene.engine);
  EnemyTemplates::Register();
  auto* factory = GameObject::Create("Factory")->AddComponent<EnemyFactory>();
  factory->ApplyValues(EnemyFactory::MakeTemplate().values());
  const auto kind = static_cast<EnemyType>(state.range(0));
  // The first spawn stores the body; the benchmark measures the later ones.
  if (engine::Transform* first = factory->SpawnEnemy(kind, {0, 1.5f, 0}, {0, 1.5f, 10}))
    engine::DestroyImmediate(first->gameObject());
  for (auto _ : state) {
    engine::Transform* spawned = factory->SpawnEnemy(kind, {0, 1.5f, 0}, {0, 1.5f, 10});
    // The teardown is kept out of the time and done at once, so spawned enemies do not pile up and
    // slow the later spawns. Destroying after the resume would count the teardown as spawning.
    state.PauseTiming();
    if (spawned != nullptr) engine::DestroyImmediate(spawned->gameObject());
    state.ResumeTiming();
  }
  network.Stop(scene.engine);
}
// Each Arg registers a separate benchmark; its number comes back through state.range(0) and is
// cast to the enemy type again.
BENCHMARK(BM_SpawnEnemyFromTemplate)
    ->Arg(static_cast<int>(EnemyType::Swordsman1))
    ->Arg(static_cast<int>(EnemyType::Spidertron6000))
    ->Arg(static_cast<int>(EnemyType::HappyGarbageRobot))
    ->Unit(benchmark::kMicrosecond);

// ---- navigation

// A 100 x 100 m level: a floor with a grid of pillars and low walls.
void NavLevel(engine::navigation::NavMesh& mesh) {
  mesh.forcedBoundsCenter = {0, 3, 0};
  mesh.forcedBoundsSize = {100, 12, 100};
  // The source captures nothing, so it stays valid after NavLevel returns. Boxes that miss the
  // asked bounds are dropped, so a query for a part of the level gets just the boxes that touch
  // it.
  mesh.SetGeometrySource([](const engine::Bounds& bounds, engine::navigation::NavGeometry& out) {
    const auto add = [&](const Vector3& c, const Vector3& s) {
      if (engine::Bounds(c, s).Intersects(bounds)) out.AddBox(c, s, {});
    };
    add({0, -0.5f, 0}, {100, 1, 100});
    // x and z each take the six values -40, -24, -8, 8, 24 and 40, which makes 36 pillars and 36
    // walls. A wall runs from 3 m to 9 m beyond its pillar's centre in x, so the last one ends at
    // 49, inside the edge at 50.
    for (int x = -40; x <= 40; x += 16)
      for (int z = -40; z <= 40; z += 16) {
        add({static_cast<float>(x), 2, static_cast<float>(z)}, {2, 4, 2});
        add({static_cast<float>(x) + 6, 0.4f, static_cast<float>(z) + 4}, {6, 0.8f, 0.6f});
      }
  });
}

// The whole scan in one iteration; the longest single poll as a counter.
void BM_NavMeshScan100x100(benchmark::State& state) {
  engine::navigation::NavMesh mesh;
  NavLevel(mesh);
  double longestPollMs = 0.0;
  // Each iteration scans the whole level again on the same mesh. PollScan returns true while work
  // is left. Each poll is timed on its own because a scan spread over frames is felt through its
  // longest poll; the maximum runs over all five iterations.
  for (auto _ : state) {
    mesh.BeginScan();
    bool more = true;
    while (more) {
      const auto start = std::chrono::steady_clock::now();
      more = mesh.PollScan();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      longestPollMs = std::max(longestPollMs, ms);
    }
  }
  state.counters["longest poll ms"] = longestPollMs;
  state.counters["tiles"] = mesh.GetTileCount();
}
BENCHMARK(BM_NavMeshScan100x100)->Unit(benchmark::kMillisecond)->Iterations(5);

// One path across the level among the pillars; the 99th percentile of the
// single requests as a counter.
void BM_NavMeshPathRequest(benchmark::State& state) {
  engine::navigation::NavMesh mesh;
  NavLevel(mesh);
  mesh.ScanNow();
  std::vector<engine::navigation::PathCorner> path;
  path.reserve(256);
  std::vector<double> times;
  times.reserve(1 << 16);
  int flip = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // Alternates between two starts: the first request crosses the level diagonally, about 124 m
    // in a straight line, the next runs along one side, about 88 m. The percentile is thus taken
    // over a mix of both.
    const Vector3 from = (flip ^= 1) != 0 ? Vector3(-45, 0, -43) : Vector3(-43, 0, 45);
    mesh.FindPath(from, {45, 0, 43}, path);
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  // With 1000 samples this picks index 990 of the sorted times, with one sample index 0. The
  // division rounds down, so the index stays below the size.
  if (!times.empty()) state.counters["p99 us"] = times[(times.size() * 99) / 100];
  // Counts the corners of the last request only, so the number depends on which of the two starts
  // came last.
  state.counters["corners"] = static_cast<double>(path.size());
}
BENCHMARK(BM_NavMeshPathRequest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
