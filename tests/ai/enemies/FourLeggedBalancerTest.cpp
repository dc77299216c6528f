// The four-legged balancer: lowering the model onto its lowest foot, the
// severed-leg fallback, the tilt after the feet (its rate after damage and its
// limit) and the scripted-animation switch.
#include "ai/enemies/FourLeggedBalancer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/math/Mathf.h"
#include "tests/voxels/bodyparts/JoinParts.h"
#include "tests/voxels/bodyparts/SolidPart.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Brings an angle into the range above -180 up to and including 180, so a lean can be compared by
// its sign: 330 becomes -30, -190 becomes 170 and -180 becomes 180.
float Wrapped(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a <= -180.0f) a += 360.0f;
  if (a > 180.0f) a -= 360.0f;
  return a;
}

// A robot root, its model, a body part and four one-voxel legs at the corners
// of a 2 x 2 m square, each foot at the given local height under the model.
class FourLeggedBalancerTest : public engine::testing::EngineFixture {
 protected:
  MechBodyPart* Part(Transform* parent, const Vector3& localPosition) {
    GameObject* object = GameObject::Create("Part", parent);
    object->transform()->SetLocalPosition(localPosition);
    return bodypartstest::AddSolidPart(object, 1, 1, 1, 1.0f);
  }

  // Both tilt rates start at 0, so the robot stays upright until a test raises one. The root
  // stands at height 5, and the balancer moves the model below it.
  void Build(float frontRightY = 0.0f, float frontLeftY = 0.0f, float backRightY = 0.0f, float backLeftY = 0.0f) {
    root = GameObject::Create("Robot")->transform();
    root->SetPosition({0, 5, 0});
    model = GameObject::Create("Model", root)->transform();
    body = Part(model, {0, 2, 0});
    balancer = GameObject::Create("Legs", model)->AddComponent<FourLeggedBalancer>();
    balancer->CharacterModelTransform = model;
    balancer->MaxAngleToRotate = 30.0f;
    balancer->RotationMultiplierIdle = 0.0f;
    balancer->RotationMultiplierAfterDamage = 0.0f;
    balancer->WaitBeforeReturningToidle = 1.0f;
    frontRight = Leg(balancer->FrontRightLegParts, {1, frontRightY, 1});
    frontLeft = Leg(balancer->FrontLeftLegParts, {-1, frontLeftY, 1});
    backRight = Leg(balancer->BackRightLegParts, {1, backRightY, -1});
    backLeft = Leg(balancer->BackLeftLegParts, {-1, backLeftY, -1});
    // The stump starts at the model's origin, and tests move it before they cut the leg it stands
    // in for.
    fallback = GameObject::Create("FrontRightStump", model)->transform();
    balancer->FrontRightSeveredFallback = fallback;
  }
  // The list is one of the balancer's own, passed by reference, so the new leg is registered there
  // directly.
  MechBodyPart* Leg(std::vector<engine::Ref<MechBodyPart>>& list, const Vector3& foot) {
    MechBodyPart* leg = Part(model, foot);
    bodypartstest::JoinParts(body, leg, 0);
    list.push_back(leg);
    return leg;
  }
  float LowestFoot() const {
    // Cut legs are skipped, since the robot no longer stands on them. With no leg left the result
    // stays at 1e9.
    float lowest = 1e9f;
    for (MechBodyPart* leg : {frontRight, frontLeft, backRight, backLeft})
      if (leg->IsConnectedToParent()) lowest = std::min(lowest, leg->GetWorldPositionOfMinLocalY()->y);
    return lowest;
  }
  // Positive pitch is a lean forward and negative roll a lean to the right.
  float Pitch() const { return Wrapped(root->localEulerAngles().x); }
  float Roll() const { return Wrapped(root->localEulerAngles().z); }

  Transform* root = nullptr;
  Transform* model = nullptr;
  Transform* fallback = nullptr;
  MechBodyPart* body = nullptr;
  MechBodyPart *frontRight = nullptr, *frontLeft = nullptr, *backRight = nullptr, *backLeft = nullptr;
  FourLeggedBalancer* balancer = nullptr;
};

TEST_F(FourLeggedBalancerTest, LevelFeetRestJustBelowTheRootWithNoTilt) {
  Build();
  // With a rate above 0 any difference between the feet would show as a tilt, so the zero angles
  // below mean something.
  balancer->RotationMultiplierIdle = 1.0f;
  step(30);
  EXPECT_NEAR(LowestFoot(), root->position().y - 0.1f, 1e-4f);
  EXPECT_NEAR(Pitch(), 0.0f, 1e-3f);
  EXPECT_NEAR(Roll(), 0.0f, 1e-3f);
  // The model is only moved up or down, never sideways from the root.
  EXPECT_NEAR(model->position().x, root->position().x, 1e-5f);
}

TEST_F(FourLeggedBalancerTest, UnevenFeetLowerTheModelOntoTheLowestFoot) {
  Build(0.0f, 0.5f, -1.5f, 0.25f);
  step();
  EXPECT_NEAR(backRight->GetWorldPositionOfMinLocalY()->y, root->position().y - 0.1f, 1e-4f);
  EXPECT_NEAR(LowestFoot(), root->position().y - 0.1f, 1e-4f);
}

TEST_F(FourLeggedBalancerTest, ACutFrontRightLegStandsOnItsFallbackPoint) {
  Build();
  // The point lies well below the feet, yet it must not count while the leg is whole. Once the leg
  // is cut it becomes the lowest support: at a local height of -2 it comes to rest at 4.9, with
  // the model at 6.9.
  fallback->SetLocalPosition({1, -2, 1});
  step();
  EXPECT_NEAR(LowestFoot(), root->position().y - 0.1f, 1e-4f) << "the whole leg stands on its foot";
  frontRight->ParentConnection->MarkSevered();
  step();
  EXPECT_NEAR(fallback->position().y, root->position().y - 0.1f, 1e-4f);
}

TEST_F(FourLeggedBalancerTest, ShortLegsTiltTheRobotTowardsThemUpToTheLimit) {
  // The front-right leg is cut a little: the robot leans forward and to the
  // right until its feet are level again.
  Build();
  step();
  // The bottom of a foot is not the same as its part's position, so the height is measured. The
  // stump can then be placed exactly 0.3 above the other feet.
  const float footHeight = frontLeft->GetWorldPositionOfMinLocalY()->y - model->position().y;
  fallback->SetLocalPosition({1, footHeight + 0.3f, 1});
  frontRight->ParentConnection->MarkSevered();
  balancer->RotationMultiplierIdle = 1.0f;
  step(2);
  EXPECT_GT(Pitch(), 0.0f);
  EXPECT_LT(Roll(), 0.0f);
  // Long enough for the lean to settle. A rise of 0.3 over a stance 2 wide is about 8.5 degrees,
  // so it ends before the limit of 30.
  stepSeconds(20.0);
  EXPECT_LT(Pitch(), 30.0f);
  EXPECT_GT(Roll(), -30.0f);

  // Both right legs cut high: the robot leans right as far as it may, and no more.
  Transform* backStump = GameObject::Create("BackRightStump", model)->transform();
  // Stumps this high on both right corners ask for far more than 30 degrees, so only the limit can
  // stop the roll.
  backStump->SetLocalPosition({1, 5, -1});
  balancer->BackRightSeveredFallback = backStump;
  fallback->SetLocalPosition({1, 5, 1});
  backRight->ParentConnection->MarkSevered();
  stepSeconds(20.0);
  EXPECT_NEAR(Roll(), -30.0f, 1e-2f);
  // Pitch and roll together must not turn the robot about its upright axis.
  EXPECT_NEAR(Wrapped(root->localEulerAngles().y), 0.0f, 1e-2f);
}

TEST_F(FourLeggedBalancerTest, LegDamageTiltsAtTheAfterDamageRateForTheWait) {
  Build(0.0f, 1.0f, 0.0f, 1.0f);  // the left feet stand higher: the robot rolls left
  balancer->RotationMultiplierAfterDamage = 1.0f;
  stepSeconds(0.5);
  EXPECT_NEAR(Roll(), 0.0f, 1e-4f) << "idle rate 0: no tilt before any damage";

  backLeft->dispatchBodyPartDamaged(1, Vector3::forward(), nullptr, DamageSourceType::None);
  // Six frames stay well within the wait of one second, so the after-damage rate still applies.
  step(6);
  const float duringWait = Roll();
  EXPECT_GT(duringWait, 0.5f);
  // Goes past the one-second wait. From then on the idle rate of 0 holds the tilt where it is and
  // does not bring the robot back to level.
  stepSeconds(1.2);
  const float afterWait = Roll();
  stepSeconds(0.5);
  EXPECT_NEAR(Roll(), afterWait, 1e-4f) << "back to the idle rate once the wait is over";
}

TEST_F(FourLeggedBalancerTest, ScriptedAnimationSwitchRecentresAndResumesFromTheTilt) {
  Build();
  step();
  fallback->SetLocalPosition({1, 5, 1});
  frontRight->ParentConnection->MarkSevered();
  balancer->RotationMultiplierIdle = 1.0f;
  // Stops while the lean is still growing, so there is tilt left to add when the balancer is
  // switched on again.
  stepSeconds(0.3);
  const float tilted = Pitch();
  ASSERT_GT(tilted, 1.0f);

  // Switching off puts the model back at the root at once, but the root keeps its tilt.
  balancer->SetEnabledFromManualAnimation(false);
  EXPECT_EQ(model->localPosition(), Vector3::zero());
  step(20);
  EXPECT_EQ(model->localPosition(), Vector3::zero());
  EXPECT_NEAR(Pitch(), tilted, 1e-3f);

  balancer->SetEnabledFromManualAnimation(true);
  step();
  // The lean goes on from the angle that was held and does not start again from level.
  EXPECT_GT(Pitch(), tilted);
  EXPECT_NE(model->localPosition(), Vector3::zero());
}

}  // namespace
