#pragma once
// A round in progress on a single-player network: the event bus, the
// registry, the game flow with its round started, the aim-assist controller
// and a player robot at the origin facing +z. Robots are placed with
// enemy(...); every aim event is recorded in order in `events`.

#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameplayVariablesData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "flow/GameFlowManager.h"
#include "input/aim/AutoAimController.h"
#include "input/aim/AutoAimState.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/robots/RobotNetwork.h"
#include "voxels/bodyparts/DamageSourceType.h"

// A humanoid whose aim points are its position and whose key state, weapon,
// ground contact, nock and swing the tests set and read.
class AimRobot : public FirstPersonMover {
 public:
  using Character::_haveCameraTarget;
  using Character::_lockedTargetNetworkID;
  using FirstPersonMover::_currentWeapon;

  bool nocked = false;
  bool swinging = false;
  bool onGround = true;
  // The robot's IsArrowNocked asks IsAimingBow.
  bool IsAimingBow() const override { return nocked; }
  bool IsOnGround() const override { return onGround; }
  bool IsSwingingMeleeWeapon(int /*serverFrame*/ = -1) const override { return swinging; }
  engine::Vector3 GetPositionForAIToAimAt(bool /*isRangedAttack*/) const override { return transform()->position(); }
  engine::Vector3 GetPositionForAIToAimAt(bool /*isRangedAttack*/,
                                          const engine::Vector3& /*closestTo*/) const override {
    return transform()->position();
  }
  engine::Vector3 GetPositionToRaycastFromEyes() const override { return transform()->position(); }
  engine::Vector3 GetCenterOfChestPosition() const override { return transform()->position(); }
  void GiveModel() { _characterModel = gameObject()->AddComponent<CharacterModel>(); }
};

class AimFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    tuning = GameplayVariablesData{};
    bus = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    flow->SetCurrentGameMode(GameMode::Endless);
    flow->SetHasRoundStarted(true);
    ASSERT_TRUE(network.Start(engine));
    player = robot(engine::Vector3::zero(), true, "Player");
    player->GiveModel();
    tracker->SetPlayer(player);
    for (const char* name :
         {GlobalEvents::LockedTargetChanged, GlobalEvents::LockingOnTargetEnabled,
          GlobalEvents::LockingOnTargetDisabled, GlobalEvents::OnTargetLocked, GlobalEvents::OnTargetLost}) {
      bus->AddEventListener<AutoAimController*>(name, [this, name](AutoAimController*) { events.emplace_back(name); });
    }
    aim = engine::GameObject::Create("AutoAim")->AddComponent<AutoAimController>();
    aim->SetGameVarData(&tuning);
  }
  void TearDown() override {
    network.Stop(engine);
    EngineFixture::TearDown();
  }

  AimRobot* robot(const engine::Vector3& position, bool playerTeam, const char* name) {
    auto* r = engine::GameObject::Create(name)->AddComponent<AimRobot>();
    r->IsPlayerTeam = playerTeam;
    r->transform()->SetPosition(position);
    network.Attach(r);
    r->state()->SetIsAIControlled(!playerTeam);
    tracker->TrackLivingCharacter(r);
    return r;
  }
  AimRobot* enemy(const engine::Vector3& position, const char* name = "Enemy") {
    AimRobot* r = robot(position, false, name);
    r->GiveModel();
    return r;
  }
  void kill(Character* c) { c->Kill(nullptr, DamageSourceType::None, -1); }
  // Starts the controller (its first frame) and forgets the events so far.
  void start() {
    step();
    events.clear();
  }
  int count(const std::string& name) const {
    int n = 0;
    for (const std::string& e : events) n += e == name ? 1 : 0;
    return n;
  }

  GameplayVariablesData tuning;
  GlobalEventManager* bus = nullptr;
  CharacterTracker* tracker = nullptr;
  GameFlowManager* flow = nullptr;
  AutoAimController* aim = nullptr;
  AimRobot* player = nullptr;
  std::vector<std::string> events;
  robotstest::RobotNetwork network;
};
