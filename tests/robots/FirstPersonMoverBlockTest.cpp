// Blade contacts of humanoid robots: who blocks, bounces or is knocked away
// by the sword-block and unbalance upgrades; the weapons that bounce off the
// level and armour; a block direction no block has; and the short memory of
// deflected attack ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/melee/AttackManager.h"
#include "combat/melee/MeleeImpactArea.h"
#include "combat/melee/WeaponModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/robots/HumanoidFixture.h"

using engine::Vector3;

namespace {

// Test robot that opens inherited state and the block animation to the tests. Each upper-body
// animation name is recorded in order, and those names are how the tests see whether a robot
// blocked or was knocked away.
class BlockRobot : public FirstPersonMover {
 public:
  std::vector<std::string> upper;
  void OnPlayUpperAnimationCalled(const std::string& name) override { upper.push_back(name); }
  // Replaces the whole list of carried weapons and doesn't touch the one in hand;
  // SetEquippedWeaponType has to follow.
  void Carry(WeaponType weapon) { _equippedWeapons = std::vector<WeaponType>{weapon}; }
  // Sets the bare flag without a knock-away, so no animation name is recorded for it.
  void SetUnbalanced() { _isUnbalanced = true; }
  // Takes a plain number so that a test can pass a direction for which there is no block.
  void PlayBlock(int direction) { playBlockAnimation(static_cast<BlockingDirection>(direction)); }
  // Matches the start of a name, so "Block" finds "BlockUpRight". Passing 0 to rfind limits the
  // match to the first character; a name with the prefix further in doesn't count.
  bool Played(const std::string& prefix) const {
    for (const std::string& name : upper)
      if (name.rfind(prefix, 0) == 0) return true;
    return false;
  }
};

class FirstPersonMoverBlockTest : public robotstest::HumanoidFixture {
 protected:
  void SetUp() override {
    HumanoidFixture::SetUp();
    modelTemplate = &SwordModel();
  }
  static const engine::Template& SwordModel() {
    // Built once on first use and kept until the program ends. modelTemplate holds its address, so
    // a local object would leave a dangling pointer.
    static const engine::Template model =
        ArmedTestModel("TestSwordHumanoidModel", {WeaponType::Sword, WeaponType::DualSword}, true);
    return model;
  }
  // Takes the upgrade list by value, so adding the sword leaves the caller's table untouched.
  // Names recorded while spawning are cleared, and a test starts with an empty list.
  BlockRobot* Swordsman(const Vector3& at, std::vector<UpgradeTypeAndLevel> owned) {
    owned.push_back({UpgradeType::SwordUnlock, 1});
    BlockRobot* robot = Spawn<BlockRobot>(at, std::move(owned));
    robot->upper.clear();
    return robot;
  }
};

TEST_F(FirstPersonMoverBlockTest, BladeAgainstBladeByUpgradesAndBalance) {
  struct Case {
    const char* what;
    std::vector<UpgradeTypeAndLevel> striker;
    std::vector<UpgradeTypeAndLevel> blocker;
    bool blockerUnbalanced;
    bool strikerBounces;  // its damage is switched off
    bool blockerBlocks;
    bool blockerKnockedAway;
    bool strikerKnockedAway;
  };
  // Rows are filled by position: striker's upgrades, blocker's upgrades, blocker unbalanced, then
  // the four expected results in the order of the fields. A new field in the middle would silently
  // shift the booleans.
  const std::vector<Case> cases = {
      {"no sword block upgrade", {}, {}, false, false, false, false, false},
      {"a plain block", {}, {{UpgradeType::BlockSwords, 1}}, false, true, true, false, false},
      {"an unbalanced robot neither blocks nor bounces",
       {},
       {{UpgradeType::BlockSwords, 1}},
       true,
       false,
       false,
       false,
       false},
      {"a strike that continues is not bounced but blocked",
       {{UpgradeType::UnbalanceOpponentSword, 3}},
       {{UpgradeType::BlockSwords, 1}},
       false,
       false,
       true,
       false,
       false},
      {"the striker's reaction knocks the blocker away",
       {{UpgradeType::UnbalanceOpponentSword, 1}},
       {{UpgradeType::BlockSwords, 1}},
       false,
       true,
       false,
       true,
       false},
      {"a blocker with its own reaction blocks and knocks the striker away",
       {{UpgradeType::UnbalanceOpponentSword, 1}},
       {{UpgradeType::BlockSwords, 1}, {UpgradeType::UnbalanceOpponentSword, 2}},
       false,
       true,
       true,
       false,
       true},
  };
  // Robots of earlier cases are not destroyed. Each pair stands 2 apart and the pairs start 10
  // apart, at 0, 10, 20 and so on, which keeps the cases from meeting.
  float z = 0.0f;
  for (const Case& c : cases) {
    BlockRobot* striker = Swordsman({0, 0, z}, c.striker);
    BlockRobot* blocker = Swordsman({0, 0, z + 2.0f}, c.blocker);
    blocker->transform()->SetLocalEulerAngles({0, 180, 0});  // facing the striker
    z += 10.0f;
    if (c.blockerUnbalanced) blocker->SetUnbalanced();
    striker->OnSwordSwingStarted();
    // A bounce is read below as damage being off, so damage has to be on first, or each case would
    // look like a bounce.
    ASSERT_TRUE(striker->GetCurrentWeaponModel()->IsWeaponDamageActive()) << c.what;
    striker->upper.clear();
    // The striker's blade touched the blocker's block area: the striker first.
    striker->OnSwordHitSword(blocker, nullptr, false);
    // One contact is reported to both robots. The last argument is true for the robot whose block
    // area was touched and false for the one whose blade touched it.
    blocker->OnSwordHitSword(striker, nullptr, true);
    EXPECT_EQ(!striker->GetCurrentWeaponModel()->IsWeaponDamageActive(), c.strikerBounces) << c.what;
    EXPECT_EQ(blocker->Played("Block"), c.blockerBlocks) << c.what;
    EXPECT_EQ(blocker->Played("KnockAwaySword"), c.blockerKnockedAway) << c.what;
    // A blocker that began unbalanced remains so without having been knocked away, hence the
    // second condition. The striker always begins balanced and needs none.
    EXPECT_EQ(blocker->IsUnbalanced(), c.blockerKnockedAway || c.blockerUnbalanced) << c.what;
    EXPECT_EQ(striker->Played("KnockAwaySword"), c.strikerKnockedAway) << c.what;
    EXPECT_EQ(striker->IsUnbalanced(), c.strikerKnockedAway) << c.what;
  }
}

TEST_F(FirstPersonMoverBlockTest, DualWeaponsBounceOffArmourButNotOffTheLevel) {
  engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
  struct Case {
    WeaponType weapon;
    bool offLevel;
    bool offArmour;
  };
  for (const Case& c : {Case{WeaponType::Sword, true, true}, Case{WeaponType::DualSword, false, true}}) {
    BlockRobot* robot = Swordsman({0, 0, 0}, {});
    robot->Carry(c.weapon);
    // Going through None makes the second call a real change of weapon, whatever the robot held
    // after spawning.
    robot->SetEquippedWeaponType(WeaponType::None, false);
    robot->SetEquippedWeaponType(c.weapon, false);
    WeaponModel* weapon = robot->GetCurrentWeaponModel();
    ASSERT_NE(weapon, nullptr);
    robot->OnSwordSwingStarted();
    robot->OnWeaponCollidedWithEnvironment();
    EXPECT_EQ(!weapon->IsWeaponDamageActive(), c.offLevel) << static_cast<int>(c.weapon);
    // A new swing turns damage back on. Without it the sword, already stopped by the level, would
    // pass the armour check without bouncing.
    robot->OnSwordSwingStarted();
    // The direction given points along +z and the resulting push runs along -z.
    robot->OnWeaponCollidedWithArmor({0, 0, 1});
    EXPECT_EQ(!weapon->IsWeaponDamageActive(), c.offArmour) << static_cast<int>(c.weapon);
    EXPECT_LT(robot->GetTemporaryKnockBackVelocity().z, 0.0f) << "armour pushes the striker back";
    // Removed at once, because the next case spawns its robot at the same place.
    engine::DestroyImmediate(robot->gameObject());
  }
}

TEST_F(FirstPersonMoverBlockTest, ABlockDirectionNoBlockHasPlaysNothing) {
  BlockRobot* robot = Swordsman({0, 0, 0}, {});
  // 5 and 0 lie on either side of the directions that have a block. Neither may record a name,
  // while 4 is valid and plays "BlockUpRight".
  robot->PlayBlock(5);
  robot->PlayBlock(0);
  EXPECT_TRUE(robot->upper.empty());
  robot->PlayBlock(4);
  EXPECT_EQ(robot->upper, std::vector<std::string>{"BlockUpRight"});
}

TEST_F(FirstPersonMoverBlockTest, ADeflectedAttackIdIsRememberedForAFifthOfASecond) {
  BlockRobot* robot = Swordsman({0, 0, 0}, {});
  robot->TrackAttackIDDeflected(7);
  stepSeconds(0.15);  // 9 frames
  EXPECT_TRUE(robot->WasAttackIDJustDeflected(7));
  // Now 0.25 seconds have passed since attack 7 was deflected, more than the 0.2 for which it is
  // remembered; at 0.15 it still was.
  stepSeconds(0.1);
  EXPECT_FALSE(robot->WasAttackIDJustDeflected(7));
  // Attack 7 had already expired. Recording 8 must not bring it back, as would happen if the new
  // record renewed the time for old ids still in the memory.
  robot->TrackAttackIDDeflected(8);
  EXPECT_TRUE(robot->WasAttackIDJustDeflected(8));
  EXPECT_FALSE(robot->WasAttackIDJustDeflected(7)) << "a record after a quiet spell empties the memory first";
  EXPECT_FALSE(robot->WasAttackIDJustDeflected(9));
}

}  // namespace
