// The two leaps at the nearest opponent: where and how steeply the robot
// jumps, when it counts as landed, who falls over and where the garbage flies.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/abilities/JumpAtEnemyAbility.h"
#include "combat/abilities/SmashJumpAbility.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "tests/combat/abilities/AbilityFixture.h"
#include "voxels/bodyparts/GarbageTarget.h"

namespace {

using abilitytest::AbilityMover;
using engine::Vector3;

// Gives either leap the same round numbers, so expected angles can be worked out by hand: from 5
// to 15 units away the angle falls evenly from 60 to 30 degrees, 3 degrees a unit.
template <class Leap>
void UseAngles(Leap* leap) {
  leap->NearJumpAngle = 60.0f;
  leap->FarJumpAngle = 30.0f;
  leap->NearDistance = 5.0f;
  leap->FarDistance = 15.0f;
  leap->WaitAfterLanding = 0.5f;
  leap->GarbagePushRange = 12.0f;
  leap->FallDownRange = 4.0f;
}

// Holds one robot under control and the tools to stage a leap for it. The flight is staged by
// setting the leaper's ground flag and velocity, so it stays at the origin and that is where it
// comes down.
class LeapAbilityTest : public abilitytest::AbilityFixture {
 protected:
  void SetUp() override {
    AbilityFixture::SetUp();
    leaper = MakeMover("Leaper");
    Attach(leaper);
    leaper->ControlGained();
  }
  template <class Leap>
  Leap* MakeLeap(UpgradeType type) {
    Leap* leap = MakeAbility<Leap>(leaper, MakeUpgrade<AbilityUpgrade>(type));
    UseAngles(leap);
    return leap;
  }
  AbilityMover* MakeOpponent(const Vector3& position) {
    AbilityMover* opponent = MakeMover("Opponent", position);
    opponent->IsPlayerTeam = !leaper->IsPlayerTeam;
    Attach(opponent);
    return opponent;
  }
  // Flies for `airTime` seconds, then comes down and stands.
  void LandAfter(float airTime) {
    // The ground flag comes back only at the very end, with a slight downward speed, and one step
    // lets the leap notice it. That step counts as a landing only after the leap's first second,
    // which is why the callers pass 1.2: 0.6 s rising and 0.6 s falling.
    leaper->onGround = false;
    leaper->velocity = {0, 5, 0};
    stepSeconds(airTime / 2);
    leaper->velocity = {0, -5, 0};
    stepSeconds(airTime / 2);
    leaper->onGround = true;
    leaper->velocity = {0, -1, 0};
    step();
  }

  AbilityMover* leaper = nullptr;
};

TEST_F(LeapAbilityTest, TheJumpAngleFollowsElevationAboveThirtyDegreesElseDistance) {
  auto* jump = MakeLeap<JumpAtEnemyAbility>(UpgradeType::JumpAtEnemy);
  // The angle depends on the distance to the landing point, so without an offset the distances in
  // the table are the opponent's own.
  jump->TargetOffsetDistance = 0.0f;
  const auto at = [](float distance, float elevation) {
    const float r = elevation * engine::Mathf::Deg2Rad;
    return Vector3(0, std::sin(r), std::cos(r)) * distance;
  };
  // Elevation 60 gives (60 + 90) / 2 = 75 at either distance. The cases at 29.99 and -50 degrees
  // give 45 because the straight-line distance of 10 counts; along the ground they would be nearer
  // and steeper. Distances 4 and 16 lie outside the range and are held at 60 and 30.
  struct Case {
    Vector3 opponent;
    float angle;
  } cases[] = {
      {at(3, 60), 75},           {at(40, 60), 75},      // halfway between the elevation and straight up
      {at(10, 30.01f), 60.005f}, {at(10, 29.99f), 45},  // 30 degrees and below: by distance
      {at(10, -50), 45},         {{0, 0, 4}, 60},      {{0, 0, 5}, 60},
      {{0, 0, 10}, 45},          {{0, 0, 15}, 30},     {{0, 0, 16}, 30},
  };
  for (const Case& c : cases) {
    const EnemyLeapAbility::Leap leap = jump->GetLeap(Vector3::zero(), c.opponent);
    EXPECT_NEAR(leap.JumpAngle, c.angle, 2e-3f) << c.opponent.x << "," << c.opponent.y << "," << c.opponent.z;
  }
}

TEST_F(LeapAbilityTest, TheJumpLandsPastTheOpponentAndTheSmashOnIt) {
  auto* jump = MakeLeap<JumpAtEnemyAbility>(UpgradeType::JumpAtEnemy);
  jump->TargetOffsetDistance = 2.0f;
  const Vector3 opponent(3, 4, 4);
  // Along the ground the direction to (3, 4, 4) is (3, 4) / 5 = (0.6, 0.8), and two units of it
  // add 1.2 and 1.6. The height takes no part and stays 4.
  EXPECT_EQ(jump->GetLeap(Vector3::zero(), opponent).LandingPoint, Vector3(3 + 1.2f, 4, 4 + 1.6f))
      << "beyond it along the ground";
  EXPECT_EQ(MakeLeap<SmashJumpAbility>(UpgradeType::SmashJump)->GetLeap(Vector3::zero(), opponent).LandingPoint,
            opponent);
}

TEST_F(LeapAbilityTest, NoLeapWithoutAnOpponentOrWhileJumpingOrOnADamagedLeg) {
  auto* jump = MakeLeap<JumpAtEnemyAbility>(UpgradeType::JumpAtEnemy);
  step();
  jump->TryActivateAbility(1);
  EXPECT_FALSE(jump->GetIsUsingAbilityFlag()) << "no opponent";
  MakeOpponent({0, 0, 10});
  step();
  leaper->jumping = true;
  jump->TryActivateAbility(2);
  EXPECT_FALSE(jump->GetIsUsingAbilityFlag()) << "already jumping";
  leaper->jumping = false;
  leaper->SetBodyPartDamaged(MechBodyPartType::RightLeg);
  jump->TryActivateAbility(3);
  EXPECT_FALSE(jump->GetIsUsingAbilityFlag()) << "a damaged leg";
  EXPECT_TRUE(leaper->leaps.empty());
  leaper->ClearDamagedForTest();
  // The same argument as in the refused try: a refusal leaves nothing behind that would block the
  // retry.
  jump->TryActivateAbility(3);
  ASSERT_TRUE(jump->GetIsUsingAbilityFlag());
  ASSERT_EQ(leaper->leaps.size(), 1u);
  EXPECT_EQ(leaper->leaps[0].first, Vector3(0, 0, 12)) << "2 m past the opponent";
  // The angle follows the 12 units to the landing point, not the 10 to the opponent: 60 - 3 * (12
  // - 5) = 39, where 10 would give 45.
  EXPECT_NEAR(leaper->leaps[0].second, 39.0f, 1e-3f);
  EXPECT_FLOAT_EQ(EnergyOf(leaper), 1.0f) << "leaps are free";
}

TEST_F(LeapAbilityTest, ALeapNeverLandsInItsFirstSecondAndStopsSomeTimeAfterLanding) {
  auto* jump = MakeLeap<JumpAtEnemyAbility>(UpgradeType::JumpAtEnemy);
  MakeOpponent({0, 0, 10});
  step();
  jump->TryActivateAbility(1);
  leaper->velocity = {0, -1, 0};  // touching the ground at once
  // A negative landed time means not landed yet. 0.9 s is inside the first second and 1.1 s is
  // outside it.
  stepSeconds(0.9);
  EXPECT_LT(jump->GetLandedTime(), 0.0f);
  stepSeconds(0.2);
  EXPECT_GE(jump->GetLandedTime(), 0.0f);
  EXPECT_EQ(leaper->velocity, Vector3::zero()) << "stopped dead";
  // About 0.4 s after the landing the leap is still in use, and about 0.7 s after it the leap is
  // over, since WaitAfterLanding is 0.5.
  stepSeconds(0.3);
  EXPECT_TRUE(jump->HasLanded());
  EXPECT_TRUE(jump->GetIsUsingAbilityFlag());
  stepSeconds(0.3);
  EXPECT_FALSE(jump->GetIsUsingAbilityFlag());
}

TEST_F(LeapAbilityTest, ALeapThatNeverLandsStaysInUseUntilTheRobotDies) {
  auto* jump = MakeLeap<JumpAtEnemyAbility>(UpgradeType::JumpAtEnemy);
  MakeOpponent({0, 0, 10});
  step();
  jump->TryActivateAbility(1);
  leaper->onGround = false;
  leaper->velocity = {0, -20, 0};
  // Far longer than the first second and the 0.5 s wait together, so a time limit on the flight
  // would show up here.
  stepSeconds(5.0);
  EXPECT_TRUE(jump->GetIsUsingAbilityFlag());
  leaper->Kill(nullptr, DamageSourceType::None, -1);
  step();
  EXPECT_FALSE(jump->GetIsUsingAbilityFlag());
}

TEST_F(LeapAbilityTest, TheSmashKnocksOverEveryRobotNearTheLandingItselfIncluded) {
  auto* smash = MakeLeap<SmashJumpAbility>(UpgradeType::SmashJump);
  // Distances count from the origin, where the leaper comes down, against a range of 4: 3 is
  // inside, exactly 4 is outside.
  AbilityMover* target = MakeOpponent({0, 0, 10});
  AbilityMover* beside = MakeOpponent({3, 0, 0});
  AbilityMover* away = MakeOpponent({0, 0, 4});
  step();
  smash->TryActivateAbility(1);
  ASSERT_TRUE(smash->GetIsUsingAbilityFlag());
  target->transform()->SetPosition({0, 0, 30});
  LandAfter(1.2f);
  EXPECT_TRUE(smash->HasActivatedFootDamage()) << "the feet broke things on the way down";
  EXPECT_TRUE(beside->falls.empty()) << "not before 0.2 s after landing";
  stepSeconds(0.25);
  ASSERT_EQ(beside->falls.size(), 1u);
  EXPECT_EQ(beside->falls[0].direction, Vector3(1, 0, 0));
  EXPECT_EQ(beside->falls[0].power, 2.0f);
  EXPECT_EQ(beside->falls[0].stayDown, 0.7f);
  EXPECT_EQ(beside->falls[0].vertical, 1.0f);
  EXPECT_EQ(beside->falls[0].kicker, leaper);
  ASSERT_EQ(leaper->falls.size(), 1u) << "the landing robot is not spared";
  // The robot is at the landing point itself, so its offset has no length and gives no direction
  // to fall in.
  EXPECT_EQ(leaper->falls[0].direction, Vector3::zero());
  EXPECT_TRUE(away->falls.empty()) << "4 m is not closer than the range";
  EXPECT_TRUE(target->falls.empty());
  stepSeconds(0.5);
  EXPECT_EQ(beside->falls.size(), 1u) << "once";
  EXPECT_FALSE(smash->GetIsUsingAbilityFlag());
}

TEST_F(LeapAbilityTest, GarbageFliesUpAndOutFasterTheNearerAndIsStoppedAtTheRangesEdge) {
  const Vector3 landing(0, 0, 0);
  const float range = 12.0f;
  EXPECT_EQ(EnemyLeapAbility::GetGarbagePushVelocity(landing, {0, -10, 0}, range), Vector3::zero())
      << "the lift puts it at the landing point";
  // The piece is treated as 10 units higher than it is: (1, 10, 0) has length sqrt(101), about
  // 10.05, and the speed is 20 * (1 - 10.05 / 12), about 3.25. At x = 1.5 it is about 3.15.
  const Vector3 near = EnemyLeapAbility::GetGarbagePushVelocity(landing, {1, 0, 0}, range);
  const Vector3 far = EnemyLeapAbility::GetGarbagePushVelocity(landing, {1.5f, 0, 0}, range);
  EXPECT_GT(near.y, 0.0f);
  EXPECT_GT(near.x, 0.0f);
  EXPECT_GT(near.magnitude(), far.magnitude());
  EXPECT_NEAR(near.magnitude(), 20.0f * (1.0f - std::sqrt(101.0f) / range), 1e-4f);

  auto* jump = MakeLeap<JumpAtEnemyAbility>(UpgradeType::JumpAtEnemy);
  MakeOpponent({0, 0, 10});
  const auto piece = [](const Vector3& at, GarbageState state, const Vector3& velocity) {
    engine::GameObject* object = engine::GameObject::Create("Piece");
    object->transform()->SetPosition(at);
    auto* body = object->AddComponent<engine::Rigidbody>();
    // Without gravity a piece keeps its starting velocity until something sets another, which
    // makes an untouched piece recognisable.
    body->SetUseGravity(false);
    body->SetVelocity(velocity);
    object->AddComponent<GarbageTarget>()->State = state;
    return body;
  };
  engine::Rigidbody* close = piece({2, 0, 0}, GarbageState::ReadyToCollect, Vector3::zero());
  // Within the range, but lifted 10 m its offset is beyond it.
  engine::Rigidbody* edge = piece({7, 0, 0}, GarbageState::DestroyWhenOutOfSight, {0, 0, 1});
  engine::Rigidbody* carried = piece({2, 0, 0}, GarbageState::NotGarbage, {0, 0, 7});
  engine::Rigidbody* outside = piece({13, 0, 0}, GarbageState::ReadyToCollect, {0, 0, 7});
  step();
  jump->TryActivateAbility(1);
  LandAfter(1.2f);
  // Stops on the first frame that reports the landing, so the velocities are read as the push left
  // them. The limit of 30 frames keeps a leap that never lands from hanging the test.
  for (int i = 0; i < 30 && !jump->HasLanded(); ++i) step();
  ASSERT_TRUE(jump->HasLanded());
  EXPECT_EQ(close->velocity(), EnemyLeapAbility::GetGarbagePushVelocity(Vector3::zero(), {2, 0, 0}, range));
  EXPECT_EQ(edge->velocity(), Vector3::zero()) << "stopped, not left alone";
  EXPECT_EQ(carried->velocity(), Vector3(0, 0, 7)) << "not garbage";
  EXPECT_EQ(outside->velocity(), Vector3(0, 0, 7)) << "beyond the range";
}

}  // namespace
