// The damage decoration: shown only while both arms are damaged and the
// watched part still stands above its row, hidden for good at death.
#include "robots/ShowIfBodyPartDamaged.h"

#include <gtest/gtest.h>

#include "robots/FirstPersonMover.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {

class DamagedRobot : public FirstPersonMover {};

// Each test starts with a networked robot, a right leg six rows high beneath it, and a decoration
// watching that leg. The tests set the arm flags and hide voxels by hand, then report a hit and
// look at the decoration's active flag.
class ShowIfBodyPartDamagedTest : public bodypartstest::BodyPartFixture {
 protected:
  void SetUp() override {
    robot = engine::GameObject::Create("Robot")->AddComponent<DamagedRobot>();
    AttachToNetwork(robot);
    legs = MakePart(2, 6, 2, "Legs", MechBodyPartType::RightLeg);
    // The part hangs under a parent object, so that parent is what goes under the robot, and the
    // part comes with it.
    legs->transform()->parent()->SetParent(robot->transform(), false);
    decoration = engine::GameObject::Create("Sparks", robot->transform())->AddComponent<ShowIfBodyPartDamaged>();
    decoration->TargetBodyPart = legs;
    decoration->ShowIfMinVoxelYAbove = 2;
    step();
  }
  // Hides the lowest rows of the watched part up to (and without) `row`.
  void CutBelow(int row) {
    // Rows 0 to row - 1 are hidden: CutBelow(3) hides 12 of the 24 voxels and leaves row 3 lowest,
    // CutBelow(6) hides all 24. Hiding a voxel twice changes nothing, so cuts can follow one
    // another.
    auto& frame = FrameOf(legs);
    for (int x = 0; x < 2; ++x)
      for (int y = 0; y < row; ++y)
        for (int z = 0; z < 2; ++z) frame.SetVoxelStateAtArrayPosition({x, y, z}, Cubrix::VoxelState::Hidden);
  }
  // Call it after the flags and voxels have been changed, with a fresh attackID for each hit.
  void Hit(int attackID) {
    robot->OnBodyPartsDamaged(legs, {}, engine::Vector3(), attackID, false, nullptr, DamageSourceType::Sword);
  }
  bool Shown() const { return decoration->gameObject()->activeSelf(); }

  DamagedRobot* robot = nullptr;
  MechBodyPart* legs = nullptr;
  ShowIfBodyPartDamaged* decoration = nullptr;
};

TEST_F(ShowIfBodyPartDamagedTest, BothArmsAndAStandingPartShowItOneArmNeverDoes) {
  EXPECT_FALSE(Shown()) << "hidden from the start";
  robot->SetBodyPartDamaged(MechBodyPartType::LeftArm);
  CutBelow(3);
  Hit(1);
  EXPECT_FALSE(Shown()) << "one arm only, however much is cut";
  robot->SetBodyPartDamaged(MechBodyPartType::RightArm);
  Hit(2);
  EXPECT_TRUE(Shown()) << "lowest row 3 is above 2";
  CutBelow(6);
  Hit(3);
  EXPECT_FALSE(Shown()) << "nothing left of the part";
}

TEST_F(ShowIfBodyPartDamagedTest, DeathHidesItForGood) {
  robot->SetBodyPartDamaged(MechBodyPartType::LeftArm);
  robot->SetBodyPartDamaged(MechBodyPartType::RightArm);
  CutBelow(3);
  Hit(1);
  ASSERT_TRUE(Shown());
  robot->Kill(nullptr, DamageSourceType::None, -1);
  EXPECT_FALSE(Shown());
  // Both arms are still damaged and row 3 still stands, so only the death can keep this refresh
  // from showing it again.
  decoration->RefreshVisibility();
  EXPECT_FALSE(Shown());
}

}  // namespace
