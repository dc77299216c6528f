// The loadout of a humanoid robot: weapons unlocked by a refresh join after
// the ones already carried, a robot with only a shield holds nothing, and a
// weapon key pressed right after a strike applies once the strike is over.
#include <gtest/gtest.h>

#include <vector>

#include "combat/melee/WeaponModel.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/robots/HumanoidFixture.h"

namespace {

class LoadoutRobot : public FirstPersonMover {
 public:
  // As if a strike had just been rendered.
  void MarkStrikeNow() { _latestAttackServerFrameRendered = TimeManager::GetNetworkServerFrame(); }
};

class FirstPersonMoverLoadoutTest : public robotstest::HumanoidFixture {
 protected:
  void SetUp() override {
    HumanoidFixture::SetUp();
    modelTemplate = &ArmedModel();
  }

  // The test model carrying a sword, a bow, a hammer and a shield.
  static const engine::Template& ArmedModel() {
    static const engine::Template model = ArmedTestModel(
        "TestArmedHumanoidModel", {WeaponType::Sword, WeaponType::Bow, WeaponType::Hammer, WeaponType::Shield}, false);
    return model;
  }

  static void Grant(FirstPersonMover* robot, UpgradeType type) {
    auto* upgrades = robot->GetComponent<PreconfiguredUpgradeCollection>();
    upgrades->Upgrades.push_back({type, 1});
    upgrades->InitializeUpgrades();
    robot->RefreshUpgrades();
  }
};

TEST_F(FirstPersonMoverLoadoutTest, ARefreshAddsANewUnlockAfterTheWeaponsAlreadyCarried) {
  LoadoutRobot* robot = Spawn<LoadoutRobot>({0, 0, 0}, {{UpgradeType::BowUnlock, 1}});
  ASSERT_EQ(robot->GetEquippedWeapons(), std::vector<WeaponType>{WeaponType::Bow});
  EXPECT_EQ(robot->GetEquippedWeaponType(), WeaponType::Bow);
  Grant(robot, UpgradeType::SwordUnlock);
  EXPECT_EQ(robot->GetEquippedWeapons(), (std::vector<WeaponType>{WeaponType::Bow, WeaponType::Sword}))
      << "the sword comes first in the unlock table, yet joins after the bow";
  Grant(robot, UpgradeType::SwordUnlock);
  EXPECT_EQ(robot->GetEquippedWeapons().size(), 2u) << "a weapon is carried once";
}

TEST_F(FirstPersonMoverLoadoutTest, WithOnlyAShieldTheRobotHoldsNothingAndNextWeaponDoesNothing) {
  LoadoutRobot* robot = Spawn<LoadoutRobot>({0, 0, 0}, {{UpgradeType::ShieldSize, 1}});
  EXPECT_EQ(robot->GetEquippedWeapons(), std::vector<WeaponType>{WeaponType::Shield});
  EXPECT_EQ(robot->GetEquippedWeaponType(), WeaponType::None);
  robot->SetNextWeaponButtonDown(true);
  step(2);
  EXPECT_EQ(robot->GetEquippedWeaponType(), WeaponType::None);
}

TEST_F(FirstPersonMoverLoadoutTest, AWeaponKeyRightAfterAStrikeAppliesOnALaterTick) {
  LoadoutRobot* robot = Spawn<LoadoutRobot>({0, 0, 0}, {{UpgradeType::SwordUnlock, 1}, {UpgradeType::BowUnlock, 1}});
  ASSERT_EQ(robot->GetEquippedWeaponType(), WeaponType::Sword);
  int changes = 0;
  GlobalEventManager::Instance()->AddEventListener(GlobalEvents::PlayerWeaponChanged,
                                                   engine::Delegate<void()>::Bind(robot, [&changes] { ++changes; }));
  CharacterTracker::Instance()->SetPlayer(robot);
  robot->MarkStrikeNow();
  robot->SetWeapon2ButtonDown(true);
  step(1);
  EXPECT_EQ(robot->GetEquippedWeaponType(), WeaponType::Sword) << "held back while the strike lasts";
  EXPECT_TRUE(robot->IsWaitingToSwitchWeapon());
  step(30);  // 0.5 s: still inside the 0.66 s lock
  EXPECT_EQ(robot->GetEquippedWeaponType(), WeaponType::Sword);
  step(12);  // 0.7 s
  EXPECT_EQ(robot->GetEquippedWeaponType(), WeaponType::Bow);
  EXPECT_FALSE(robot->IsWaitingToSwitchWeapon());
  EXPECT_EQ(changes, 1) << "one switch, told once";
}

}  // namespace
