// The humanoid robot's tick. Targets: one network tick of 16 robots walking
// on a small arena (command execution with the ground sweep, the capsule move
// and the rotation, physics at 60 Hz) at most 1 ms on one core, without
// allocating; a client correction replaying 10 unconfirmed commands of one
// robot at most 0.4 ms; packing one command at most 1 us. Counters report
// allocations per call.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "combat/abilities/EnergySource.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/GlobalEventManager.h"
#include "core/PhysicsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Template.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/net/NetProcessState.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "flow/GameFlowManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "net/schema/commands/FPMoveCommand.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Reaches the tick's entry points the package calls.
class BenchRobot : public FirstPersonMover {
 public:
  void Pack() { SimulateController(); }
};

const engine::Template& BodyTemplate() {
  static const engine::Template body("BenchHumanoidBody", [](GameObject& root, const engine::TemplateValues&) {
    auto* model = root.AddComponent<CharacterModel>();
    GameObject* legs = GameObject::Create("Legs", root.transform());
    GameObject* spine = GameObject::Create("Spine", root.transform());
    GameObject* torso = GameObject::Create("Torso", spine->transform());
    torso->transform()->SetLocalPosition(Vector3(0.0f, 1.4f, 0.0f));
    model->LegsTransform = legs->transform();
    model->SpineTransform = spine->transform();
    model->TorsoTransform = torso->transform();
  });
  return body;
}

// A small arena on the single-player local server with `count` walking robots.
struct Arena {
  explicit Arena(int count) {
    NetworkInternal_User::Install();
    engine.RegisterModule(network);
    network.session().StartSinglePlayer();
    GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
    engine::Instantiate(PhysicsManager::MakeTemplate());  // the game's world tuning
    GameObject::Create("Upgrades")->AddComponent<UpgradeManager>()->Initialize();
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(engine::LayerMask::NameToLayer("Environment"));
    floor->transform()->SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(60.0f, 1.0f, 60.0f));
    for (int i = 0; i < count; ++i) {
      GameObject* object = GameObject::Create("Robot");
      object->transform()->SetPosition(
          Vector3(static_cast<float>(i % 4) * 6.0f - 9.0f, 0.0f, static_cast<float>(i / 4) * 6.0f - 9.0f));
      auto* controller = object->AddComponent<engine::CharacterController>();
      controller->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
      controller->SetRadius(0.4f);
      controller->SetHeight(2.0f);
      controller->SetSkinWidth(0.01f);
      object->AddComponent<EnergySource>();
      object->AddComponent<PreconfiguredUpgradeCollection>();
      auto* robot = object->AddComponent<BenchRobot>();
      robot->CharacterModelTemplate = &BodyTemplate();
      robot->MaxSpeed = 6.0f;
      robot->JumpVelocity = Vector3(0.0f, 9.0f, 0.0f);
      robot->CollisionRadius = 0.5f;
      robot->CursorRotationSpeedHorizontal = 3.0f;
      robot->CursorRotationSpeedVertical = 3.0f;
      robot->MinCameraTilt = -70.0f;
      robot->MaxCameraTilt = 70.0f;
      if (engine::net::NetEntity* entity =
              engine::net::AttachObject(network.session(), NetTemplates::Mech_Player, *object))
        entity->TakeControl();
      robots.push_back(robot);
    }
    runner.Step(2);  // the robots start and build their models
    // Each walks forward and turns slowly, so it circles on its own patch.
    for (BenchRobot* robot : robots) {
      robot->SetVerticalMovement(1.0f);
      robot->SetHorizontalCursorMovement(1.0f);
    }
    runner.Step(30);
  }
  ~Arena() {
    engine::net::StopNetworkModule(network);
    engine.Shutdown();
  }
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  engine::net::NetworkModule network;
  std::vector<BenchRobot*> robots;
};

// One fixed step: the network tick packs and executes every robot's command,
// then the physics step.
void BM_SixteenRobotsTick(benchmark::State& state) {
  Arena arena(16);
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    arena.runner.Step(1);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SixteenRobotsTick)->Unit(benchmark::kMicrosecond);

// A correction as a client applies it: the owner's result, then the ten
// commands it had not confirmed yet, executed again.
void BM_CorrectionReplayingTenCommands(benchmark::State& state) {
  Arena arena(1);
  BenchRobot* robot = arena.robots.front();
  engine::net::NetSession& session = arena.network.session();
  std::vector<FPMoveCommand*> commands;
  for (int i = 0; i < 11; ++i) {
    auto* command = dynamic_cast<FPMoveCommand*>(session.CreateCommand(FPMoveCommand_Meta::Instance().typeKey()));
    command->Input()->SetVerticalMovement(1.0f);
    command->Input()->SetHorizontalCursorMovement(0.5f);
    robot->ExecuteCommand(*command, false);
    commands.push_back(command);
  }
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    robot->ExecuteCommand(*commands.front(), true);
    for (int i = 1; i < 11; ++i) robot->ExecuteCommand(*commands[static_cast<std::size_t>(i)], false);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_correction"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  for (FPMoveCommand* command : commands) session.ReleaseCommand(command);
}
BENCHMARK(BM_CorrectionReplayingTenCommands)->Unit(benchmark::kMicrosecond);

// The controller packs the robot's keys into one command: a command from the
// pool, the key state copied in, the one-shot keys cleared. On the owner the
// queue executes the command at once (that cost is the tick's, above); here
// the robot's control is revoked, so the queue hands the command straight back
// to the pool and each iteration is exactly one packing.
void BM_PackOneCommand(benchmark::State& state) {
  Arena arena(1);
  BenchRobot* robot = arena.robots.front();
  robot->entity()->RevokeControl();
  long long allocations = 0;
  for (auto _ : state) {
    robot->SetVerticalMovement(1.0f);
    robot->SetJumpKeyDown(true);
    robot->SetHorizontalCursorMovement(0.5f);
    const long long before = g_allocations.load();
    robot->Pack();
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_pack"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PackOneCommand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
