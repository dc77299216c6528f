// Turning and aiming of a humanoid robot: the look input tilts the torso
// within its limits, a vertical angle target overrides the look input, the
// reset-look key levels the torso, and the horizontal look turns the robot.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/robots/HumanoidFixture.h"

namespace {

class FirstPersonMoverRotationTest : public robotstest::HumanoidFixture {};

TEST_F(FirstPersonMoverRotationTest, TheTorsoTiltFollowsTheLookInputWithinItsLimits) {
  // Cursor speed 3 degrees per unit, tilt limits -70..70 in the fixture.
  struct Case {
    const char* name;
    float verticalLook;
    float angleTarget;
    bool resetLook;
    float tilt;
  };
  const Case cases[] = {
      {"look down", 5.0f, 0.0f, false, 15.0f},
      {"look up", -5.0f, 0.0f, false, -15.0f},
      {"past the lower limit", 50.0f, 0.0f, false, 70.0f},
      {"past the upper limit", -50.0f, 0.0f, false, -70.0f},
      {"an angle target ignores the look input", 10.0f, 20.0f, false, 20.0f},
      {"reset look levels the torso", 10.0f, 0.0f, true, 0.0f},
  };
  for (const Case& c : cases) {
    FirstPersonMover* robot = Spawn({0, 0, 0});
    step(5);
    robot->SetVerticalAngleTarget(c.angleTarget);
    robot->SetVerticalCursorMovement(c.verticalLook);
    if (c.resetLook) robot->SetResetLookButtonDown(true);
    step(1);
    EXPECT_NEAR(robot->GetTorsoRotationX(), c.tilt, 1e-3f) << c.name;
    engine::DestroyImmediate(robot->gameObject());
  }
}

TEST_F(FirstPersonMoverRotationTest, TheHorizontalLookTurnsTheRobotOncePerCommand) {
  FirstPersonMover* robot = Spawn({0, 0, 0});
  step(5);
  const float yaw = robot->transform()->localEulerAngles().y;
  robot->SetHorizontalCursorMovement(10.0f);
  step(3);  // the look delta reaches one command only
  EXPECT_NEAR(engine::Mathf::DeltaAngle(yaw, robot->transform()->localEulerAngles().y), 30.0f, 1e-3f);
}

}  // namespace
