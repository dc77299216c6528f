// A humanoid robot's death: a hazard finishing a robot that was kicked over
// counts for the kicker, the body becomes loose garbage that keeps falling,
// and the short immunity after a mind transfer is not extended by a second
// call.
#include <gtest/gtest.h>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "tests/robots/HumanoidFixture.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/GarbageTarget.h"

using engine::Vector3;

namespace {

class FallingRobot : public FirstPersonMover {
 public:
  void SetFalling(bool falling) { _isFalling = falling; }
};

class FirstPersonMoverDeathTest : public robotstest::HumanoidFixture {};

TEST_F(FirstPersonMoverDeathTest, AHazardFinishingAKickedOverRobotCountsForTheKicker) {
  struct Case {
    DamageSourceType source;
    bool falling;
    bool creditsKicker;
  };
  const Case cases[] = {
      {DamageSourceType::Lava, true, true},
      {DamageSourceType::SawBlade, true, true},
      {DamageSourceType::Lava, false, false},
      {DamageSourceType::Sword, true, false},
  };
  for (const Case& c : cases) {
    FallingRobot* kicker = Spawn<FallingRobot>({5, 0, 0});
    FallingRobot* victim = Spawn<FallingRobot>({0, 0, 0});
    victim->SendFalling({1, 0, 0}, 1.0f, 1.0f, 0.0f, kicker);
    victim->SetFalling(c.falling);
    victim->Kill(nullptr, c.source, 3);
    EXPECT_FALSE(victim->IsAlive());
    EXPECT_EQ(victim->GetKiller() == kicker, c.creditsKicker)
        << "source " << static_cast<int>(c.source) << " falling " << c.falling;
  }
}

TEST_F(FirstPersonMoverDeathTest, TheBodyFallsAsGarbageAndTheRobotLetsItGo) {
  FirstPersonMover* robot = Spawn({0, 0, 0});
  CharacterModel* model = robot->GetCharacterModel();
  ASSERT_NE(model, nullptr);
  int killed = 0;
  GlobalEventManager::Instance()->AddEventListener<Character*>(
      GlobalEvents::CharacterKilled,
      GlobalEventManager::TypedCallback<Character*>::Bind(robot, [&killed](Character*) { ++killed; }));
  robot->Kill(nullptr, DamageSourceType::Sword, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(robot->GetCharacterModel(), nullptr);
  ASSERT_NE(model->transform()->parent(), robot->transform()) << "the wreck leaves the robot";
  const auto* body = model->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->isKinematic());
  const auto* garbage = model->GetComponent<GarbageTarget>();
  ASSERT_NE(garbage, nullptr);
  EXPECT_TRUE(garbage->IsInterestingGarbage);
}

TEST_F(FirstPersonMoverDeathTest, ASecondCallDoesNotExtendTheImmunityOfASecondAndAHalf) {
  FirstPersonMover* robot = Spawn({0, 0, 0});
  robot->SetImmuneToDamageForASecond();
  EXPECT_TRUE(robot->IsImmuneToDamage());
  stepSeconds(1.0);
  robot->SetImmuneToDamageForASecond();
  stepSeconds(0.4);
  EXPECT_TRUE(robot->IsImmuneToDamage());
  stepSeconds(0.2);
  EXPECT_FALSE(robot->IsImmuneToDamage()) << "1.5 s after the first call, whatever came after";
}

}  // namespace
