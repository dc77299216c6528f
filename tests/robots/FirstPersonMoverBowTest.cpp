// The bow and grenades of a humanoid robot: an arrow is loosed only by a
// command after the one that drew it, a draw without energy nocks nothing and
// complains once per press, a cancel refunds and a weapon change does not,
// the wheel turns the arrow once per 0.66 s, and the grenade's launch speed
// follows the torso's tilt.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/abilities/EnergySource.h"
#include "combat/melee/WeaponModel.h"
#include "combat/projectiles/ArrowProjectile.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/robots/HumanoidFixture.h"

using engine::Vector3;

namespace {

class Archer : public FirstPersonMover {
 public:
  // Replaces the carried list before equipping, so the robot owns both weapons whatever it spawned
  // with. The sword has to be in the list because the refund test later switches to it.
  void Hold(WeaponType weapon) {
    _equippedWeapons = std::vector<WeaponType>{WeaponType::Bow, WeaponType::Sword};
    SetEquippedWeaponType(weapon, false);
  }
};

// Kept at namespace scope because the listener is a plain function with no access to the fixture.
// It outlives each test, so SetUp sets it back to zero.
int g_insufficientEnergy = 0;
void OnInsufficientEnergy(float /*cost*/) { ++g_insufficientEnergy; }

class FirstPersonMoverBowTest : public robotstest::HumanoidFixture {
 protected:
  void SetUp() override {
    HumanoidFixture::SetUp();
    // Chosen after the base SetUp and before a test spawns its archer, so that the robot gets a
    // model with a bow and an arrow holder.
    modelTemplate = &BowModel();
    projectiles = engine::GameObject::Create("Projectiles")->AddComponent<ProjectileManager>();
    projectiles->ArrowPool.Template = ProjectileTemplates::Arrow("Projectiles/TestArrow");
    // The energy figures in the tests rest on this cost: a full 1.0 drops to 0.75 after one draw,
    // and 0.1 is too little for one.
    projectiles->ArrowEnergyCost = 0.25f;
    g_insufficientEnergy = 0;
    GlobalEventManager::Instance()->AddEventListener<float>(
        GlobalEvents::InsufficientEnergyAttempt, GlobalEventManager::TypedCallback<float>(&OnInsufficientEnergy));
  }

  // The test model with a bow, a sword and an arrow holder in the bow hand.
  static const engine::Template& BowModel() {
    // A function-local static is built once and lives until the program ends, so the pointer that
    // SetUp takes stays valid in each test.
    static const engine::Template model(
        "TestBowHumanoidModel", [](engine::GameObject& root, const engine::TemplateValues&) {
          CharacterModel* characterModel = BuildTestModel(root);
          // One weapon object per type, each registered in WeaponModels. A weapon that Hold equips
          // needs its model here.
          for (WeaponType type : {WeaponType::Bow, WeaponType::Sword}) {
            engine::GameObject* weapon = engine::GameObject::Create("Weapon", root.transform());
            auto* weaponModel = weapon->AddComponent<WeaponModel>();
            weaponModel->WeaponType = type;
            characterModel->WeaponModels.emplace_back(weaponModel);
          }
          engine::GameObject* holder = engine::GameObject::Create("ArrowHolder", root.transform());
          holder->transform()->SetLocalPosition({0.3f, 1.5f, 0.5f});
          characterModel->ArrowHolder = holder->transform();
        });
    return model;
  }

  // Returns an archer with the bow equipped. The upgrades cover both weapons that Hold puts in the
  // list, and the ten steps let the robot run with the bow before a test presses a key.
  Archer* SpawnArcher() {
    Archer* robot = Spawn<Archer>({0, 0, 0}, {{UpgradeType::BowUnlock, 1}, {UpgradeType::SwordUnlock, 1}});
    robot->Hold(WeaponType::Bow);
    step(10);
    return robot;
  }
  static float Energy(Archer* robot) { return robot->GetComponent<EnergySource>()->GetCurrentEnergy(); }

  ProjectileManager* projectiles = nullptr;
};

TEST_F(FirstPersonMoverBowTest, AReleaseInTheDrawingCommandLoosesOnlyOnTheNextCommand) {
  Archer* robot = SpawnArcher();
  ASSERT_EQ(robot->GetEquippedWeaponType(), WeaponType::Bow);
  // Both flags are set before a single step, so one command carries the press and the release
  // together.
  robot->SetAttackKeyDown(true);
  robot->SetAttackKeyUp(true);
  step();
  ArrowProjectile* arrow = robot->GetNockedArrow();
  ASSERT_NE(arrow, nullptr) << "the press draws";
  EXPECT_FALSE(arrow->IsFlying()) << "the release of the drawing command is not tried";
  EXPECT_TRUE(robot->IsAimingBow());
  // No key is touched between the two steps. The arrow pointer was saved earlier because
  // GetNockedArrow returns null after the shot, while the flight and owner checks still need the
  // object.
  step();
  EXPECT_EQ(robot->GetNockedArrow(), nullptr) << "the next command, with the key neither held nor down, looses";
  EXPECT_TRUE(arrow->IsFlying());
  EXPECT_EQ(arrow->GetOwner(), robot);
}

TEST_F(FirstPersonMoverBowTest, HoldingTheKeyKeepsTheArrowDrawn) {
  Archer* robot = SpawnArcher();
  robot->SetAttackKeyDown(true);
  robot->SetAttackKeyHeld(true);
  // Twenty commands with the key held: the arrow has to survive all of them, not just the one
  // after the draw.
  step(20);
  ASSERT_NE(robot->GetNockedArrow(), nullptr);
  // Held is cleared along with the release. Here one step is enough to loose, unlike in the test
  // above, because the arrow was drawn by an earlier command.
  robot->SetAttackKeyHeld(false);
  robot->SetAttackKeyUp(true);
  step();
  EXPECT_EQ(robot->GetNockedArrow(), nullptr);
}

TEST_F(FirstPersonMoverBowTest, WithoutEnergyNothingIsNockedAndThePressComplainsOnce) {
  Archer* robot = SpawnArcher();
  CharacterTracker::Instance()->SetPlayer(robot);  // only the main player hears of it
  auto* energy = robot->GetComponent<EnergySource>();
  // 0.1 is below the arrow's cost of 0.25, so the draw must fail.
  energy->SetCurrentEnergy(0.1f);
  // Without refilling, the energy cannot climb to 0.25 during the fifteen steps and turn a later
  // command into a successful draw.
  energy->SetFillRateMultiplier(0.0f);
  robot->SetAttackKeyDown(true);
  robot->SetAttackKeyHeld(true);
  step(15);
  EXPECT_EQ(robot->GetNockedArrow(), nullptr);
  EXPECT_EQ(g_insufficientEnergy, 1) << "once per press, not while holding";
  // A command without the key separates the two presses; the count may rise again only after it.
  robot->SetAttackKeyHeld(false);
  step();
  robot->SetAttackKeyDown(true);
  step();
  EXPECT_EQ(g_insufficientEnergy, 2) << "a new press complains again";
}

TEST_F(FirstPersonMoverBowTest, ACancelRefundsTheArrowAndAWeaponChangeDoesNot) {
  Archer* robot = SpawnArcher();
  auto* energy = robot->GetComponent<EnergySource>();
  // Refilling is switched off so that changes in energy come from the draw and the refund alone
  // and can be compared with exact figures.
  energy->SetFillRateMultiplier(0.0f);
  energy->SetCurrentEnergy(1.0f);
  robot->SetAttackKeyDown(true);
  robot->SetAttackKeyHeld(true);
  step();
  ASSERT_NE(robot->GetNockedArrow(), nullptr);
  EXPECT_NEAR(Energy(robot), 0.75f, 1e-4f);
  robot->CancelArrowDrawn();
  EXPECT_EQ(robot->GetNockedArrow(), nullptr);
  EXPECT_NEAR(Energy(robot), 1.0f, 1e-4f) << "a cancel gives the energy back";

  // The second draw starts from the refunded 1.0 and leaves 0.75 again. After the weapon change a
  // refund would therefore read 1.0 and no refund 0.75, which tells the two apart.
  robot->SetAttackKeyDown(true);
  step();
  ASSERT_NE(robot->GetNockedArrow(), nullptr);
  EXPECT_NEAR(Energy(robot), 0.75f, 1e-4f);
  robot->SetEquippedWeaponType(WeaponType::Sword, false);
  EXPECT_EQ(robot->GetNockedArrow(), nullptr) << "the arrow is put away";
  EXPECT_NEAR(Energy(robot), 0.75f, 1e-4f) << "without a refund";
}

TEST_F(FirstPersonMoverBowTest, TheWheelTurnsTheArrowAQuarterAtMostEveryPointSixSixSeconds) {
  Archer* robot = SpawnArcher();
  robot->SetAttackKeyDown(true);
  robot->SetAttackKeyHeld(true);
  step();
  ASSERT_NE(robot->GetNockedArrow(), nullptr);
  EXPECT_FLOAT_EQ(robot->GetNockedArrowRotation(), 0.0f);
  // One notch of the wheel is worth 90 degrees. The arrow starts at 0, so the two accepted notches
  // end at 90 and 180.
  robot->SetScrollWheelDelta(1.0f);
  step();
  const float once = robot->GetNockedArrowRotation();
  EXPECT_NEAR(once, 90.0f, 0.01f);
  robot->SetScrollWheelDelta(1.0f);
  step(5);
  EXPECT_NEAR(robot->GetNockedArrowRotation(), once, 0.01f) << "a second step within 0.66 s turns nothing";
  // These steps carry the time past 0.66 s since the first turn. The next notch must then add
  // exactly one quarter: 180 and not 270 shows that the refused notch was not saved up.
  step(40);
  robot->SetScrollWheelDelta(1.0f);
  step();
  EXPECT_NEAR(robot->GetNockedArrowRotation(), 180.0f, 0.01f);
}

TEST_F(FirstPersonMoverBowTest, TheGrenadeFliesFasterTheLowerTheTorso) {
  Archer* robot = SpawnArcher();
  struct Case {
    float tilt;
    float speed;
  };
  // The cases fit a straight line, speed = 30 - tilt * 5/6, held between 5 and 80. A tilt of -30
  // gives 30 + 25 = 55 and -60 gives 80; 45 and -70 lie beyond the ends and must give the same
  // speeds as 30 and -60.
  for (const Case& c : {Case{0.0f, 30.0f}, Case{-30.0f, 55.0f}, Case{30.0f, 5.0f}, Case{45.0f, 5.0f},
                        Case{-60.0f, 80.0f}, Case{-70.0f, 80.0f}}) {
    // The tilt is set at once, so one robot can serve all cases without stepping in between.
    robot->InstantlySetTorsoTiltX(c.tilt);
    const Vector3 velocity = robot->GetGrenadeLaunchVelocity();
    EXPECT_NEAR(velocity.magnitude(), c.speed, 0.01f) << "tilt " << c.tilt;
    EXPECT_GT(velocity.y, 0.0f) << "always a little up";
  }
}

}  // namespace
