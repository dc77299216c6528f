// The ability base: one callback per change of use, seen before the flag
// changes, and the server's copy of the flag in the robot's state.
#include <gtest/gtest.h>

#include <vector>

#include "combat/abilities/Ability.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/util/NotImplementedException.h"
#include "net/schema/states/FirstPersonMoverState.h"
#include "tests/combat/abilities/AbilityFixture.h"

namespace {

// Records each callback together with the value the flag had while the callback ran, which is how
// the tests see whether the flag changes before or after it.
class NotingAbility : public Ability {
 public:
  struct Call {
    bool start;
    bool flagSeen;
    int frame;
  };
  std::vector<Call> calls;
  void OnStartedUsingAbility(int frame) override { calls.push_back({true, _isUsingAbility, frame}); }
  // Stopping passes no frame, so -1 fills the field.
  void OnStoppedUsingAbility() override { calls.push_back({false, _isUsingAbility, -1}); }
};

class AbilityTest : public abilitytest::AbilityFixture {};

TEST_F(AbilityTest, OneCallbackPerChangeSeeingTheOldFlagAndTheServerWritesTheState) {
  abilitytest::AbilityMover* robot = MakeMover("Robot");
  // The server's copy of the flag lives in the robot's state, which the checks below read; the
  // next test leaves this step out.
  Attach(robot);
  auto* ability = MakeAbility<NotingAbility>(robot, MakeUpgrade<AbilityUpgrade>(UpgradeType::GiveArmor));
  ability->SetIsUsingAbility(true, 7);
  // The repeated start is dropped whole: its frame 8 is not noted, and the single call keeps frame
  // 7.
  ability->SetIsUsingAbility(true, 8);
  ASSERT_EQ(ability->calls.size(), 1u) << "a second start runs no second start";
  EXPECT_TRUE(ability->calls[0].start);
  EXPECT_FALSE(ability->calls[0].flagSeen);
  EXPECT_EQ(ability->calls[0].frame, 7);
  EXPECT_TRUE(robot->GetState()->IsUsingCurrentAbility());
  ability->SetIsUsingAbility(false, 9);
  ability->SetIsUsingAbility(false, 10);
  ASSERT_EQ(ability->calls.size(), 2u);
  EXPECT_FALSE(ability->calls[1].start);
  // The stop callback runs while the flag is still true, the mirror image of the start.
  EXPECT_TRUE(ability->calls[1].flagSeen);
  EXPECT_FALSE(robot->GetState()->IsUsingCurrentAbility());
  EXPECT_EQ(ability->GetUpgradeType(), UpgradeType::GiveArmor);
}

TEST_F(AbilityTest, TheBaseHasNoActivation) {
  abilitytest::AbilityMover* robot = MakeMover("Robot");
  // No upgrade is needed here: neither the throwing activation nor the change of flag depends on
  // one.
  auto* ability = MakeAbility<NotingAbility>(robot, nullptr);
  EXPECT_THROW(ability->TryActivateAbility(1), NotImplementedException);
  ability->SetIsUsingAbility(true, 1);  // a detached robot: only the local flag
  EXPECT_TRUE(ability->GetIsUsingAbilityFlag());
}

}  // namespace
