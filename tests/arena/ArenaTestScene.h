#pragma once
// The managers a piece of the arena needs around it on a single-player local
// server ticked by the engine: the event bus, the game-time scheduler, the
// robot registry, the game flow and the level manager (with a spawned level,
// as the lift's occupancy check wants one). Events dispatched on the bus
// under the names in `heard` are recorded in order.
#include <string>
#include <vector>

#include "arena/MovingPlatformStateHolder.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "net/schema/NetworkInternal_User.h"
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

  GlobalEventManager* events = nullptr;
  DelegateScheduler* scheduler = nullptr;
  CharacterTracker* tracker = nullptr;
  GameFlowManager* flow = nullptr;
  LevelManager* levels = nullptr;
  robotstest::RobotNetwork network;
  std::vector<std::string> heard;
};

}  // namespace arenatest
