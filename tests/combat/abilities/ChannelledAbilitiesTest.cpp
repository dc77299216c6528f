// The energy laser's start conditions and its schedule by server frame; the
// flame breath's minimum burn, its drain and its particle count.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/abilities/EnergyLaserAbility.h"
#include "combat/abilities/FlameBreathAbility.h"
#include "combat/abilities/NetworkFrames.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/TimeManager.h"
#include "tests/combat/abilities/AbilityFixture.h"

namespace {

using abilitytest::AbilityMover;

class EnergyLaserAbilityTest : public abilitytest::AbilityFixture {
 protected:
  void SetUp() override {
    AbilityFixture::SetUp();
    upgrade = MakeUpgrade<EnergyLaserUpgrade>(UpgradeType::EnergyLaser);
    // Against the full store of 1.0 that MakeMover gives, a paid start leaves 0.5 and a refused
    // one leaves 1.0, so the level alone shows which happened.
    upgrade->EnergyCost = 0.5f;
  }
  EnergyLaserAbility* MakeLaser(AbilityMover* owner) {
    auto* laser = MakeAbility<EnergyLaserAbility>(owner, upgrade);
    // One second of warm-up is followed by two of firing, so a use lasts three seconds in all. The
    // angles lie on either side of zero on purpose, which makes the direction of the sweep matter.
    laser->LaserWarmupTime = 1.0f;
    laser->TotalLaserTime = 2.0f;
    laser->TimeToStayFlat = 0.5f;
    laser->VerticalStartAngle = 350.0f;
    laser->VerticalEndAngle = 10.0f;
    return laser;
  }
  AbilityMover* MakeShooter(const char* name) {
    AbilityMover* robot = MakeMover(name);
    Attach(robot);
    robot->ControlGained();
    return robot;
  }

  EnergyLaserUpgrade* upgrade = nullptr;
};

TEST_F(EnergyLaserAbilityTest, ARefusedStartCostsNothing) {
  AbilityMover* mount = MakeMover("Mount");
  // Each row changes one thing on an otherwise willing robot. The upward speed limit is inclusive:
  // 0.1 still starts and 0.11 does not.
  struct Case {
    const char* what;
    std::function<void(AbilityMover&)> setUp;
    bool starts;
  } cases[] = {
      {"standing", [](AbilityMover&) {}, true},
      {"rising at 0.1",
       [](AbilityMover& r) {
         r.velocity = {0, 0.1f, 0};
       },
       true},
      {"rising at 0.11",
       [](AbilityMover& r) {
         r.velocity = {0, 0.11f, 0};
       },
       false},
      {"jumping", [](AbilityMover& r) { r.jumping = true; }, false},
      {"on the jetpack", [](AbilityMover& r) { r.jetpack = true; }, false},
      {"riding", [mount](AbilityMover& r) { r.RideOn(mount); }, false},
      {"lying after a kick", [](AbilityMover& r) { r.lyingAfterKick = true; }, false},
      {"right arm damaged", [](AbilityMover& r) { r.SetBodyPartDamaged(MechBodyPartType::RightArm); }, false},
      {"left arm damaged", [](AbilityMover& r) { r.SetBodyPartDamaged(MechBodyPartType::LeftArm); }, true},
  };
  for (const Case& c : cases) {
    // A new robot for each row, so neither energy spent nor damage taken carries over.
    AbilityMover* robot = MakeShooter(c.what);
    EnergyLaserAbility* laser = MakeLaser(robot);
    // Without this flag the damaged right arm would be no reason to refuse. The left arm's row
    // shows that only the named arm counts.
    laser->RequiresRightArm = true;
    c.setUp(*robot);
    // Goes through the activation call because that is where the conditions are checked and the
    // cost is paid.
    laser->TryActivateAbility(TimeManager::GetNetworkServerFrame());
    EXPECT_EQ(laser->GetIsUsingAbilityFlag(), c.starts) << c.what;
    EXPECT_FLOAT_EQ(EnergyOf(robot), c.starts ? 0.5f : 1.0f) << c.what;
  }
}

TEST_F(EnergyLaserAbilityTest, TheSweepTakesTheShortWayRoundAndEndsFlat) {
  AbilityMover* robot = MakeShooter("Shooter");
  EnergyLaserAbility* laser = MakeLaser(robot);
  // Sets the use directly, without the start conditions or the cost, so that the schedule can be
  // counted from a known frame: frame 60 is second 1, and firing begins at second 2.
  laser->SetIsUsingAbility(true, 60);
  const float start = laser->GetStartLaserTime();
  EXPECT_FLOAT_EQ(start, 60 * NetworkFrames::FrameTime() + 1.0f);
  // 1.5 s of sweep from 350 to 10, then 0.5 s flat.
  EXPECT_NEAR(laser->GetAngleTargetAt(start), 350.0f, 1e-3f);
  // Halfway through the 1.5 s sweep, half of the 20 degrees is done: 350 + 10 = 360. The target is
  // not wrapped back to 0, so a change that normalises it would fail here.
  EXPECT_NEAR(laser->GetAngleTargetAt(start + 0.75f), 360.0f, 1e-3f) << "through 0, not through 180";
  // The sweep ended at 1.5 s, so 1.6 s is already in the flat part.
  EXPECT_NEAR(laser->GetAngleTargetAt(start + 1.6f), 10.0f, 1e-3f);
  EXPECT_EQ(laser->GetAngleTargetAt(laser->GetEndLaserTime() - 0.01f), 10.0f);

  // The sweep would now last 2 - 3 = -1 s, and the end angle has to hold at once. The field is
  // changed after the start, so the target is worked out from the current tuning on each call.
  laser->TimeToStayFlat = 3.0f;  // longer than the whole firing
  EXPECT_EQ(laser->GetAngleTargetAt(start), 10.0f) << "flat from the first firing frame";
  EXPECT_EQ(laser->GetAngleTargetAt(start + 1.0f), 10.0f);
}

TEST_F(EnergyLaserAbilityTest, PeersStartingTheSameCommandFrameAgreeOnEveryPhase) {
  AbilityMover* here = MakeShooter("Here");
  AbilityMover* there = MakeShooter("There");
  EnergyLaserAbility* early = MakeLaser(here);
  EnergyLaserAbility* late = MakeLaser(there);
  early->SetIsUsingAbility(true, 30);
  // The gap must not show in the results: both schedules are counted from frame 30, the command's
  // frame, and not from the moment the call runs. Firing starts at 0.5 + 1 = 1.5 s for both, and
  // the comparisons are exact.
  step(17);  // the second peer runs the same command later on its own clock
  late->SetIsUsingAbility(true, 30);
  EXPECT_EQ(early->GetStartLaserWarmupTime(), late->GetStartLaserWarmupTime());
  EXPECT_EQ(early->GetStartLaserTime(), late->GetStartLaserTime());
  EXPECT_EQ(early->GetEndLaserTime(), late->GetEndLaserTime());
}

TEST_F(EnergyLaserAbilityTest, TheLaserRunsOutByServerTimeAndRestoresTheAim) {
  AbilityMover* robot = MakeShooter("Shooter");
  EnergyLaserAbility* laser = MakeLaser(robot);
  laser->CursorHorizontalSpeedDuring = 30.0f;
  // Differs from the laser's own turning speed, so both the change and the later return to this
  // value can be seen.
  robot->CursorRotationSpeedHorizontal = 120.0f;
  laser->TryActivateAbility(TimeManager::GetNetworkServerFrame());
  ASSERT_TRUE(laser->GetIsUsingAbilityFlag());
  // One second of warm-up and half a second of firing: the sweep is a third done, near 356.7
  // degrees, so the angle target can't be mistaken for its resting value of 0.
  stepSeconds(1.5);
  EXPECT_EQ(robot->CursorRotationSpeedHorizontal, 30.0f) << "slow turning while firing";
  EXPECT_NE(robot->GetVerticalAngleTarget(), 0.0f);
  // 3.1 s in all, just past the 3 s that warm-up and firing take together.
  stepSeconds(1.6);
  EXPECT_FALSE(laser->GetIsUsingAbilityFlag());
  EXPECT_EQ(robot->CursorRotationSpeedHorizontal, 120.0f);
  EXPECT_EQ(robot->GetVerticalAngleTarget(), 0.0f);
}

class FlameBreathAbilityTest : public abilitytest::AbilityFixture {
 protected:
  void SetUp() override {
    AbilityFixture::SetUp();
    // The breath can draw from either pool, so both get a template; the last test adds up the two.
    projectiles->FlameBreathProjectilePool.Template = ProjectileTemplates::Bullet("Projectiles/TestFlame");
    projectiles->FlameBreathEnemyProjectilePool.Template = ProjectileTemplates::Bullet("Projectiles/TestEnemyFlame");
    upgrade = MakeUpgrade<FlameBreathUpgrade>(UpgradeType::FlameBreath);
    // At 60 frames a second these values make 30 frames of wind-up, 30 frames of minimum burn, a
    // drain of 1/60 per frame and one particle per 60 / 2.5 = 24 frames.
    upgrade->MinEnergy = 0.5f;
    upgrade->EnergyDrainPerSecond = 1.0f;
    upgrade->ParticlesPerSecond = 2.5f;
    robot = MakeMover("Breather");
    Attach(robot);
    flame = MakeAbility<FlameBreathAbility>(robot, upgrade);
    flame->TimeUntilProjectiles = 0.5f;
  }
  // Executes first executions of commands for frames [from, to).
  void Commands(int from, int to, bool held) {
    // The loop ends as soon as the breath stops. The frame is noted after its command has run, so
    // after a stop lastFrame is the frame whose command caused it. No engine time passes here,
    // only command frames.
    for (int frame = from; frame < to && flame->GetIsUsingAbilityFlag(); ++frame) {
      AbilityCommand command;
      command.ServerFrame = frame;
      command.UseAbilityHeld = held;
      flame->ExecuteCommand(command);
      lastFrame = frame;
    }
  }

  FlameBreathUpgrade* upgrade = nullptr;
  AbilityMover* robot = nullptr;
  FlameBreathAbility* flame = nullptr;
  int lastFrame = -1;
};

TEST_F(FlameBreathAbilityTest, ExactlyTheMinimumStartsAndNothingIsPaidToStart) {
  robot->GetEnergySource()->SetCurrentEnergy(0.49f);
  flame->TryActivateAbility(100);
  EXPECT_FALSE(flame->GetIsUsingAbilityFlag());
  robot->GetEnergySource()->SetCurrentEnergy(0.5f);
  flame->TryActivateAbility(100);
  ASSERT_TRUE(flame->GetIsUsingAbilityFlag());
  EXPECT_FLOAT_EQ(EnergyOf(robot), 0.5f);
  // 0.5 s of wind-up at 60 frames a second, then 0.5 of energy at 1 a second.
  EXPECT_EQ(flame->GetMinServerFrameToStartProjectiles(), 130);
  // 100 + 30 = 130 for the first projectile frame, and 130 + 30 = 160 for the first frame that may
  // stop.
  EXPECT_EQ(flame->GetMinServerFrameBeforeStopping(), 160);
}

TEST_F(FlameBreathAbilityTest, ALetGoKeyDoesNotStopTheBreathBeforeItsMinimumBurn) {
  flame->TryActivateAbility(100);
  Commands(100, 130, false);
  EXPECT_FLOAT_EQ(EnergyOf(robot), 1.0f) << "the wind-up is free";
  Commands(130, 200, false);
  EXPECT_FALSE(flame->GetIsUsingAbilityFlag());
  EXPECT_EQ(lastFrame, 160) << "stopped on the first frame it may";
  // Frames 130 to 159 each drain 1/60, and frame 160 stops without draining, which leaves 0.5.
  EXPECT_NEAR(EnergyOf(robot), 1.0f - 30.0f / 60.0f, 1e-4f);
}

TEST_F(FlameBreathAbilityTest, AHeldBreathStopsOnTheFirstDrainItCannotPay) {
  // Thirty drains plus half of one. The spare half keeps rounding in the repeated subtraction from
  // deciding whether the 30th can be paid.
  robot->GetEnergySource()->SetCurrentEnergy(0.5f + 0.5f / 60.0f);
  flame->TryActivateAbility(100);
  // The upper bound is only a backstop; running out of energy ends the loop long before it.
  Commands(100, 1000, true);
  EXPECT_FALSE(flame->GetIsUsingAbilityFlag());
  // Frames 130 to 159 pay, and frame 160 finds about 0.008 left where it needs about 0.017. The
  // refused drain takes nothing, so the level never goes below zero.
  EXPECT_EQ(lastFrame, 130 + 30) << "30 drains paid, the 31st refused";
  EXPECT_GE(EnergyOf(robot), 0.0f);
  EXPECT_LT(EnergyOf(robot), 1.0f / 60.0f);
}

TEST_F(FlameBreathAbilityTest, AParticleIsDueEveryTwentyFourFramesAndLeftoversCarryOver) {
  flame->TryActivateAbility(100);
  Commands(100, 130, true);
  EXPECT_EQ(flame->GetNumProjectilesCreated(), 0) << "none during the wind-up";
  Commands(130, 130 + 24, true);
  EXPECT_EQ(flame->GetNumProjectilesCreated(), 0) << "the first frame only starts the count";
  // Frame 130 starts the count at zero, so frame 153 makes 23 and frame 154 makes the 24 that are
  // due.
  Commands(154, 155, true);
  EXPECT_EQ(flame->GetNumProjectilesCreated(), 1);
  // The second particle falls on frame 178; frames 179 to 184 are the 6 left over.
  Commands(155, 155 + 30, true);
  EXPECT_EQ(flame->GetNumProjectilesCreated(), 2);
  flame->SetIsUsingAbility(false, 185);
  // 6 frames left over; the next use needs only 18 more after its first.
  robot->GetEnergySource()->SetCurrentEnergy(1.0f);
  flame->TryActivateAbility(300);
  // Projectiles may start at 330, which again only starts the count. Frames 331 to 347 add 17 to
  // the 6 carried over, making 23, and frame 348 completes the 24. The number created runs on
  // across uses.
  Commands(300, 330 + 18, true);
  EXPECT_EQ(flame->GetNumProjectilesCreated(), 2);
  Commands(348, 349, true);
  EXPECT_EQ(flame->GetNumProjectilesCreated(), 3);
  // No engine frames are stepped in this test, so the three particles are all still active.
  EXPECT_EQ(projectiles->FlameBreathEnemyProjectilePool.GetNumActiveObjects() +
                projectiles->FlameBreathProjectilePool.GetNumActiveObjects(),
            3);
}

}  // namespace
