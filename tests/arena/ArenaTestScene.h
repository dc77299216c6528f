#pragma once
// The managers a piece of the arena needs around it on a single-player local
// server ticked by the engine: the event bus, the game-time scheduler, the
// robot registry, the game flow and the level manager (with a spawned level,
// as the lift's occupancy check wants one). Events dispatched on the bus
// under the names in `heard` are recorded in order.
#include <string>
#include <vector>

#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "arena/MovingPlatformStateHolder.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "net/schema/NetworkInternal_User.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "tests/robots/RobotNetwork.h"

namespace arenatest {

class ArenaScene : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    scheduler = engine::GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    flow->SetCurrentGameMode(GameMode::Endless);
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
    LevelDescription level;
    level.LevelID = "TestLevel";
    levels->SetLastSpawnedLevel(level);
    NetworkInternal_User::AddSetupStep(&MovingPlatformStateHolder::RegisterWith);
    ASSERT_TRUE(network.Start(engine));
  }
  void TearDown() override {
    network.Stop(engine);
    EngineFixture::TearDown();
  }
  // Records every dispatch of the names from now on.
  void Listen(const std::vector<const char*>& names) {
    for (const char* name : names) {
      const std::string heardName = name;
      events->AddEventListener(
          name, engine::Delegate<void()>::Bind(events, [this, heardName] { heard.push_back(heardName); }));
    }
  }
  float ServerTime() { return network.module.session().ServerTime(); }
  // A lift with stops at 0 (arena), -20 (upgrade room) and -40 (start area),
  // one-second trips, and its manager.
  ArenaLiftManager* BuildLift() {
    engine::GameObject* object = engine::GameObject::Create("Lift");
    object->transform()->SetPosition(engine::Vector3(0, -20, 0));
    ArenaLift* lift = object->AddComponent<ArenaLift>();
    lift->UpPosition = engine::GameObject::Create("Up")->transform();
    lift->UpgradeRoomPosition = engine::GameObject::Create("UpgradeRoom")->transform();
    lift->UpgradeRoomPosition->SetPosition(engine::Vector3(0, -20, 0));
    lift->StartPosition = engine::GameObject::Create("StartArea")->transform();
    lift->StartPosition->SetPosition(engine::Vector3(0, -40, 0));
    lift->MoveUpHash.TimeToTravel = 1.0f;
    lift->MoveUpFromStartHash.TimeToTravel = 1.0f;
    lift->MoveDownHash.TimeToTravel = 1.0f;
    ArenaLiftManager* manager = engine::GameObject::Create("LiftManager")->AddComponent<ArenaLiftManager>();
    manager->Lift = lift;
    return manager;
  }
  // A living player robot standing at `at`.
  Character* Player(const engine::Vector3& at) {
    Character* robot = engine::GameObject::Create("Player")->AddComponent<Character>();
    robot->IsPlayerTeam = true;
    network.Attach(robot);
    robot->transform()->SetPosition(at);
    return robot;
  }

  GlobalEventManager* events = nullptr;
  DelegateScheduler* scheduler = nullptr;
  CharacterTracker* tracker = nullptr;
  GameFlowManager* flow = nullptr;
  LevelManager* levels = nullptr;
  robotstest::RobotNetwork network;
  std::vector<std::string> heard;
};

}  // namespace arenatest
