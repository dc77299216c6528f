/*
 * Builds a fresh world for each test and assembles robots in it component by component. SetUp
 * creates the managers and the floor and starts the network last; Spawn depends on all of it,
 * because it attaches the robot to the network, takes control and runs one frame before returning.
 * Tuning is copied onto the robot before that frame, so later changes to a HumanoidTuning do not
 * reach it. Both model templates share BuildTestModel, and a test chooses another body by setting
 * modelTemplate before it spawns. TearDown stops the network while the engine still exists.
 */
#pragma once
// A flat arena for humanoid robots: a floor on the environment layer, the
// managers a humanoid robot asks (registry, event bus, physics tuning, a
// small upgrade catalogue), the single-player server, and robots built from
// a small test model with a torso, spine and legs.
//
//   class JumpTest : public robotstest::HumanoidFixture {};
//   TEST_F(JumpTest, Jumps) {
//     FirstPersonMover* robot = Spawn({0, 0, 0});
//     robot->SetJumpKeyDown(true);
//     step(5);
//   }
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/abilities/EnergySource.h"
#include "combat/melee/MeleeImpactArea.h"
#include "combat/melee/WeaponModel.h"
#include "combat/upgrades/UpgradeCatalogue.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/GlobalEventManager.h"
#include "core/PhysicsManager.h"
#include "core/persistence/records/UpgradeTypeAndLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "flow/GameFlowManager.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/robots/RobotNetwork.h"

namespace robotstest {

// Movement upgrades with the tuning of the game's catalogue.
inline constexpr const char* kMotionCatalogue = R"({
  "Upgrades": [
    {"UpgradeType": "KickUnlock"},
    {"UpgradeType": "KickPower"},
    {"Class": "JetpackUpgrade", "UpgradeType": "Jetpack", "EnergyDrainPerSecond": 0.6, "TravelVelocity": 9,
     "TravelVelocityMultiplayer": 8, "MinEnergyToActivate": 0.2, "EnergyToDrain": 1},
    {"Class": "DashUpgrade", "UpgradeType": "Dash", "DashDistance": 6, "DashSpeed": 30, "EnergyCost": 0.5,
     "CooldownTime": 0.6},
    {"Class": "JumpDashUpgrade", "UpgradeType": "Dash", "Level": 2, "Requirement": "Dash", "DashDistance": 7,
     "DashSpeed": 32, "EnergyCost": 0.5, "CooldownTime": 0.6, "VerticalVelocity": 8},
    {"Class": "SizeUpgrade", "UpgradeType": "Size", "PlayerScale": 1.3, "MoveSpeedOverride": 9, "JumpMultiplier": 1.2},
    {"UpgradeType": "SwordUnlock"},
    {"UpgradeType": "BowUnlock"},
    {"Class": "SingleValueFloatUpgrade", "UpgradeType": "Hammer", "Value": 1.2},
    {"UpgradeType": "SpearUnlock"},
    {"Class": "ShieldSizeUpgrade", "UpgradeType": "ShieldSize"},
    {"UpgradeType": "Armor"},
    {"Class": "SingleValueUpgrade", "UpgradeType": "EnergyCapacity", "Value": 3},
    {"Class": "SingleValueFloatUpgrade", "UpgradeType": "EnergyRecharge", "Value": 2},
    {"UpgradeType": "BlockSwords"},
    {"Class": "UnbalanceOpponentUpgrade", "UpgradeType": "UnbalanceOpponentSword", "StrikeReaction": 2,
     "RecoveryMultiplier": 0.5, "WaitBeforeRestore": 0.8},
    {"Class": "UnbalanceOpponentUpgrade", "UpgradeType": "UnbalanceOpponentSword", "Level": 2,
     "Requirement": "UnbalanceOpponentSword", "BlockReaction": 2, "RecoveryMultiplier": 0.5, "WaitBeforeRestore": 0.8},
    {"Class": "UnbalanceOpponentUpgrade", "UpgradeType": "UnbalanceOpponentSword", "Level": 3,
     "Requirement": "UnbalanceOpponentSword", "ContinueStrike": true}
  ]
})";

// The tuning a test robot gets (close to the game's player template).
struct HumanoidTuning {
  // In units per second: sixty steps of 1/60 s cover 6 units.
  float MaxSpeed = 6.0f;
  float JumpVelocityY = 9.0f;
  float NotGroundedTimeToAllowJump = 0.05f;
  float CollisionRadius = 0.5f;
  // Degrees of turn per unit of look input, so a horizontal look of 10 turns the robot by 30
  // degrees.
  float CursorRotationSpeedHorizontal = 3.0f;
  float CursorRotationSpeedVertical = 3.0f;
  // Looking up is negative. A vertical look of -50 asks for -150 degrees and is stopped at -70.
  float MinCameraTilt = -70.0f;
  float MaxCameraTilt = 70.0f;
  float MaxLegsRotation = 45.0f;
  // When off, an axis above one half walks at MaxSpeed; when on, the axis value also scales the
  // speed, so 0.6 walks at 3.6.
  bool SupportPartialMoveSpeed = false;
  bool IsPlayerTeam = true;
};

class HumanoidFixture : public engine::testing::EngineFixture {
 protected:
  // A fatal assertion here ends SetUp early, and the test body is then skipped. The order matters:
  // a robot may ask for any of these managers in its first frame, so they all have to exist before
  // a test can spawn one.
  void SetUp() override {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    flow->SetCurrentGameMode(GameMode::Endless);
    // Comes from the manager's own template instead of a bare component, so it carries the values
    // that the template sets.
    physics = engine::Instantiate(PhysicsManager::MakeTemplate())->GetComponent<PhysicsManager>();
    upgrades = engine::GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
    std::vector<std::string> errors;
    // Problems in the catalogue are collected in errors. They are checked after Initialize, and
    // errors.front() is evaluated just when the assertion fails, which means the list is not
    // empty.
    UpgradeCatalogue::LoadFromText(*upgrades, kMotionCatalogue, "motion catalogue", errors);
    upgrades->Initialize();
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The box is 1 high and centred at -0.5, so its top lies at y = 0 and a robot spawned at
    // height 0 stands on it. It reaches 100 units from the origin along x and z.
    floor = MakeBox("Floor", {0, -0.5f, 0}, {200, 1, 200});
    ASSERT_TRUE(network.Start(engine));
  }
  // Runs even when SetUp ended early, so Stop can be called on a network that was never started.
  // It comes before the base class because it still needs the engine.
  void TearDown() override {
    network.Stop(engine);
    EngineFixture::TearDown();
  }

  // A box on the environment layer.
  engine::GameObject* MakeBox(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size) {
    engine::GameObject* box = engine::GameObject::Create(name);
    box->SetLayer(engine::LayerMask::NameToLayer("Environment"));
    box->transform()->SetPosition(centre);
    box->AddComponent<engine::BoxCollider>()->SetSize(size);
    return box;
  }

  // The test model: torso and spine bones above the legs.
  static CharacterModel* BuildTestModel(engine::GameObject& root) {
    auto* characterModel = root.AddComponent<CharacterModel>();
    engine::GameObject* legs = engine::GameObject::Create("Legs", root.transform());
    engine::GameObject* spine = engine::GameObject::Create("Spine", root.transform());
    // The torso hangs from the spine, so a turn of the spine carries it along. The legs are a
    // separate branch and keep their own direction.
    engine::GameObject* torso = engine::GameObject::Create("Torso", spine->transform());
    torso->transform()->SetLocalPosition({0, 1.4f, 0});
    // Just these three references are set; a test that needs animators, body parts or weapons has
    // to use another model.
    characterModel->LegsTransform = legs->transform();
    characterModel->SpineTransform = spine->transform();
    characterModel->TorsoTransform = torso->transform();
    return characterModel;
  }
  // The test model carrying one weapon model per type, each with a hit area
  // when the test strikes with them.
  static engine::Template ArmedTestModel(std::string name, std::vector<WeaponType> weapons, bool withHitAreas) {
    // The template keeps its own copy of the weapon list, because it may be instantiated many
    // times after this function has returned.
    return engine::Template(std::move(name), [weapons = std::move(weapons), withHitAreas](
                                                 engine::GameObject& root, const engine::TemplateValues&) {
      CharacterModel* characterModel = BuildTestModel(root);
      for (WeaponType type : weapons) {
        engine::GameObject* weapon = engine::GameObject::Create("Weapon", root.transform());
        auto* weaponModel = weapon->AddComponent<WeaponModel>();
        weaponModel->WeaponType = type;
        // The hit area sits on the same object as its weapon model. Without one, the reference
        // stays unset and the weapon is there for show.
        if (withHitAreas) weaponModel->MeleeImpactArea = weapon->AddComponent<MeleeImpactArea>();
        characterModel->WeaponModels.emplace_back(weaponModel);
      }
    });
  }
  static const engine::Template& ModelTemplate() {
    // One template serves all robots that use the default model. Being static, it outlives the
    // tests, so Spawn can hand its address to a robot.
    static const engine::Template model(
        "TestHumanoidModel", [](engine::GameObject& root, const engine::TemplateValues&) { BuildTestModel(root); });
    return model;
  }

  // A humanoid robot standing at the position, on the network and
  // controlled by the server (as a single-player game drives its robots).
  template <class Robot = FirstPersonMover>
  Robot* Spawn(const engine::Vector3& position, std::vector<UpgradeTypeAndLevel> owned = {},
               const HumanoidTuning& tuning = {}) {
    // The counter starts anew with each test, because each test gets its own fixture object: the
    // names run Robot 1, Robot 2 and so on.
    engine::GameObject* object = engine::GameObject::Create("Robot " + std::to_string(++_spawned));
    object->transform()->SetPosition(position);
    auto* controller = object->AddComponent<engine::CharacterController>();
    // With its centre at 1 and a height of 2, the capsule spans 0 to 2 above the object, so the
    // spawn position is where the feet are.
    controller->SetCenter({0, 1, 0});
    controller->SetRadius(0.4f);
    controller->SetHeight(2.0f);
    controller->SetSkinWidth(0.01f);
    // Energy and upgrades are added before the robot component, so they are in place when the
    // robot starts.
    object->AddComponent<EnergySource>();
    object->AddComponent<PreconfiguredUpgradeCollection>()->Upgrades = std::move(owned);
    auto* robot = object->AddComponent<Robot>();
    robot->CharacterModelTemplate = modelTemplate != nullptr ? modelTemplate : &ModelTemplate();
    robot->IsPlayerTeam = tuning.IsPlayerTeam;
    robot->MaxSpeed = tuning.MaxSpeed;
    robot->JumpVelocity = {0, tuning.JumpVelocityY, 0};
    robot->NotGroundedTimeToAllowJump = tuning.NotGroundedTimeToAllowJump;
    robot->CollisionRadius = tuning.CollisionRadius;
    robot->CursorRotationSpeedHorizontal = tuning.CursorRotationSpeedHorizontal;
    robot->CursorRotationSpeedVertical = tuning.CursorRotationSpeedVertical;
    robot->MinCameraTilt = tuning.MinCameraTilt;
    // The hammer gets the same upper limit as the other weapons, so the range of tilt in a test
    // does not depend on what the robot holds.
    robot->MinCameraTiltHammer = tuning.MinCameraTilt;
    robot->MaxCameraTilt = tuning.MaxCameraTilt;
    robot->MaxLegsRotation = tuning.MaxLegsRotation;
    robot->SupportPartialMoveSpeed = tuning.SupportPartialMoveSpeed;
    // Commands are produced for a robot that is under control, so tests that press keys depend on
    // this. If attaching gives no entity, the robot is still returned, but without control.
    if (engine::net::NetEntity* entity = network.Attach(robot)) entity->TakeControl();
    step();  // the robot starts and builds its model
    return robot;
  }

  robotstest::RobotNetwork network;
  // The model the next robots get; none: the small test model.
  const engine::Template* modelTemplate = nullptr;
  // These pointers do not own anything: the objects belong to the engine's world and are gone
  // after TearDown.
  GameFlowManager* flow = nullptr;
  PhysicsManager* physics = nullptr;
  UpgradeManager* upgrades = nullptr;
  engine::GameObject* floor = nullptr;

 private:
  int _spawned = 0;
};

}  // namespace robotstest
