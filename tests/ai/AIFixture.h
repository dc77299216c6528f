#pragma once
// Robots on the local server for AI tests: humanoid robots that show their
// key state, the robot registry, the event bus, the game flow in endless
// mode and the AI manager.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "ai/controllers/AIManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "flow/GameFlowManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/robots/RobotNetwork.h"

namespace aitest {

enum class Side { Enemy, Player, Ally };

// A humanoid robot whose keys the tests can read.
class KeyedRobot : public FirstPersonMover {
 public:
  float Vertical() const { return _verticalMovement; }
  float Horizontal() const { return _horizontalMovement; }
  float CursorX() const { return _horizontalCursorMovement; }
  bool Forward() const { return _upKeyDown; }
  bool Back() const { return _downKeyDown; }
  bool Left() const { return _leftKeyDown; }
  bool Right() const { return _rightKeyDown; }
  bool AttackDown() const { return _attackKeyDown; }
  bool AttackUp() const { return _attackKeyUp; }
  bool AttackHeld() const { return _attackKeyHeld; }
  bool KickDown() const { return _secondAttackKeyDown; }
  bool JumpDown() const { return _jumpKeyDown; }
  bool Jetpack() const { return _jetpackKeyDown; }
  float CursorY() const { return _verticalCursorMovement; }
  bool AnyKey() const {
    return _verticalMovement != 0.0f || _horizontalMovement != 0.0f || _upKeyDown || _downKeyDown || _leftKeyDown ||
           _rightKeyDown || _attackKeyDown || _attackKeyHeld || _secondAttackKeyDown || _jumpKeyDown;
  }
  // The robot's command packing clears the one-shot keys; tests do it by hand.
  void ClearOneShotKeys() {
    _attackKeyDown = _attackKeyUp = _secondAttackKeyDown = _jumpKeyDown = false;
    _horizontalCursorMovement = _verticalCursorMovement = 0.0f;
  }
  // Carries these weapons and holds one of them.
  void Carry(std::vector<WeaponType> weapons, WeaponType held) {
    _equippedWeapons = std::move(weapons);
    _currentWeapon = held;
  }
  bool HasFallenDown() const override { return FallenDown; }
  bool IsOnGround() const override { return OnGround; }
  bool IsOnFloorFromKick() const override { return LyingAfterKick; }
  bool HasUpgrade(UpgradeType upgradeType) const override {
    return upgradeType == UpgradeType::RaptorTamer && RaptorTamer;
  }
  bool FallenDown = false;
  bool OnGround = false;
  bool LyingAfterKick = false;
  bool RaptorTamer = false;
};

class AIFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    flow->SetCurrentGameMode(GameMode::Endless);
    manager = engine::GameObject::Create("AIManager")->AddComponent<AIManager>();
    ASSERT_TRUE(network.Start(engine));
  }
  void TearDown() override {
    network.Stop(engine);
    EngineFixture::TearDown();
  }
  // A humanoid robot on the network: players are driven by a human, the
  // others by AI. Registered with the tracker on its first frame.
  KeyedRobot* Robot(Side side, const engine::Vector3& position, const char* name = "Robot") {
    auto* robot = engine::GameObject::Create(name)->AddComponent<KeyedRobot>();
    robot->IsPlayerTeam = side != Side::Enemy;
    robot->transform()->SetPosition(position);
    network.Attach(robot);
    auto* state = robot->state();
    if (state == nullptr) throw std::logic_error("the robot has no replicated state");
    state->SetIsAIControlled(side != Side::Player);
    if (side == Side::Player) tracker->SetPlayer(robot);
    return robot;
  }

  GlobalEventManager* events = nullptr;
  CharacterTracker* tracker = nullptr;
  GameFlowManager* flow = nullptr;
  AIManager* manager = nullptr;
  robotstest::RobotNetwork network;
};

}  // namespace aitest
