// The spider walker's body and legs on a flat floor: when it stands (three
// legs, or its head), the head's ground buffer, the bounce limit, the lean
// towards lost legs, footholds pushed out to the leg spread, legs casting from
// the head after a ceiling hit, friction after long flights, the chain
// rebuilt when leg parts are cut, and the walker's death.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "ai/enemies/SpiderBodyBalancer.h"
#include "ai/enemies/SpiderLegIKController.h"
#include "core/PhysicsManager.h"
#include "engine/animation/ChainIKSolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "tests/voxels/bodyparts/JoinParts.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Brings an angle into the range above -180 up to and including 180, so a tilt reads as a signed
// number. fmod keeps the sign of its input and leaves a value between -360 and 360, so one
// correction is enough: 330 becomes -30, -350 becomes 10, and -180 itself becomes 180.
float Wrapped(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a <= -180.0f) a += 360.0f;
  if (a > 180.0f) a -= 360.0f;
  return a;
}

// Each test calls Build for a walker, sets the public fields it cares about, and then steps the
// engine so that the feet, the rays and the body act on them.
class SpiderWalkerTest : public bodypartstest::BodyPartFixture {
 protected:
  void SetUp() override {
    physics = GameObject::Create("Physics")->AddComponent<PhysicsManager>();
    physics->Gravity = -20.0f;
    // The box is 1 m thick and centred at -0.5, which puts its top at y = 0. Heights in these
    // tests are therefore also distances to the floor.
    Box({0, -0.5f, 0}, {100, 1, 100});
  }
  GameObject* Box(const Vector3& centre, const Vector3& size) {
    GameObject* box = GameObject::Create("Box");
    box->SetLayer(engine::LayerMask::NameToLayer("Environment"));
    box->transform()->SetPosition(centre);
    box->AddComponent<engine::BoxCollider>()->SetSize(size);
    return box;
  }
  // A walker whose head ray starts `headHeight` above the floor, its four feet
  // at the corners of a 3 x 3 m square at the given heights.
  void Build(float headHeight, std::array<float, 4> footHeights = {0.1f, 0.1f, 0.1f, 0.1f}, bool capsule = false) {
    GameObject* root = GameObject::Create("Walker");
    // The root stays inactive until every component, leg and reference is in place, and the last
    // line of Build switches it on. Activating it earlier would let the walker run with legs that
    // are still unset.
    root->SetActive(false);
    root->transform()->SetPosition({0, headHeight, 0});
    robot = root->AddComponent<Character>();
    if (capsule) {
      auto* controller = root->AddComponent<engine::CharacterController>();
      // The capsule is 1 m tall with its centre 0.5 above the root, so it reaches from the root to
      // 1 m above it. Walkers built without it have no collider of their own here.
      controller->SetCenter({0, 0.5f, 0});
      controller->SetRadius(0.5f);
      controller->SetHeight(1.0f);
    }
    body = root->AddComponent<SpiderBodyBalancer>();
    body->MaxAngleToRotate = 30.0f;
    body->RotationMultiplierIdle = 20.0f;
    // These two buffers decide most of the expectations below: a foot stands when it is less than
    // 0.3 m from the ground, and the head counts as down under 0.5 m.
    body->IsOnGroundBufferLegs = 0.3f;
    body->IsOnGroundBufferHead = 0.5f;
    body->GroundFrictionMultiplier = 1.0f;
    head = GameObject::Create("HeadRay", root->transform())->transform();
    body->HeadRaycastPosition = head;
    // The order is front right, front left, back right, back left, with +x as right and +z as
    // front. It must match both the footHeights argument and the assignments to the body's four
    // leg fields.
    const Vector3 corners[4] = {{1.5f, 0, 1.5f}, {-1.5f, 0, 1.5f}, {1.5f, 0, -1.5f}, {-1.5f, 0, -1.5f}};
    for (int i = 0; i < 4; ++i) {
      GameObject* legObject = GameObject::Create("Leg", root->transform());
      auto* leg = legObject->AddComponent<SpiderLegIKController>();
      leg->OwnerBody = body;
      leg->ObjectRootTransform = root->transform();
      Transform* foot = GameObject::Create("Foot", legObject->transform())->transform();
      // The foot is placed in world space, so its height above the floor does not depend on
      // headHeight even though it hangs under the root.
      foot->SetPosition({corners[i].x, footHeights[i], corners[i].z});
      leg->FootTransform = foot;
      // The target has no parent, so moving or turning the body does not drag it along. It also
      // means that destroying the walker leaves the target in the scene.
      leg->IKTarget = GameObject::Create("Target")->transform();
      legs[i] = leg;
    }
    body->FrontRightLeg = legs[0];
    body->FrontLeftLeg = legs[1];
    body->BackRightLeg = legs[2];
    body->BackLeftLeg = legs[3];
    root->SetActive(true);
  }
  // Feet, rays and the body step once more.
  void Settle() { step(2); }
  // Without the wrapping, a small tilt the other way could read as nearly 360 degrees and fail a
  // comparison with a signed angle.
  float Roll() const { return Wrapped(body->transform()->localEulerAngles().z); }
  float Pitch() const { return Wrapped(body->transform()->localEulerAngles().x); }

  PhysicsManager* physics = nullptr;
  Character* robot = nullptr;
  // These are plain pointers to objects of the latest Build. They must not be used after that
  // walker is destroyed, until Build has set them again.
  SpiderBodyBalancer* body = nullptr;
  Transform* head = nullptr;
  std::array<SpiderLegIKController*, 4> legs{};
};

TEST_F(SpiderWalkerTest, ThreeStandingLegsHoldTheBodyUpWithTwoTheHeadDecides) {
  struct Case {
    const char* name;
    float headHeight;
    std::array<float, 4> feet;
    bool onGround;
    bool headOnGround;
  };
  // Feet at 0.1 are inside the 0.3 leg buffer and feet at 2 are outside it. The last two rows pin
  // the head's limit as exclusive: at exactly 0.5 the head is not on the ground, at 0.49 it is.
  const Case cases[] = {
      {"four legs, head high", 3.0f, {0.1f, 0.1f, 0.1f, 0.1f}, true, false},
      {"three legs, head high", 3.0f, {0.1f, 0.1f, 0.1f, 2.0f}, true, false},
      {"two legs, head high", 3.0f, {0.1f, 0.1f, 2.0f, 2.0f}, false, false},
      {"two legs, head down", 0.3f, {0.1f, 0.1f, 2.0f, 2.0f}, true, true},
      {"no legs, head exactly at the buffer", 0.5f, {2, 2, 2, 2}, false, false},
      {"no legs, head just inside the buffer", 0.49f, {2, 2, 2, 2}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.headHeight, c.feet);
    Settle();
    EXPECT_EQ(body->IsOnGround(), c.onGround);
    EXPECT_EQ(body->IsHeadOnGround(), c.headOnGround);
    EXPECT_NEAR(body->GetHeadDistanceToGround(), c.headHeight, 0.05f);
    // The walker goes at once, with the legs and feet parented to it, so two walkers never stand
    // on the same spot when the next row builds its own.
    engine::DestroyImmediate(body->gameObject());
  }
}

TEST_F(SpiderWalkerTest, AHeadHittingTheGroundBouncesAtMostTheLimit) {
  // With all feet at 2 m no leg stands, so only the head, 0.3 m up and inside its 0.5 m buffer,
  // can meet the ground.
  Build(0.3f, {2, 2, 2, 2});
  body->HeadBounceFraction = 0.8f;
  body->MaxBounceVelocity = 5.0f;
  body->GravityMultiplier = 1.0f;
  step();
  body->SetVelocity({0, -20, 0});
  step();
  // 80 % of 20 would be 16, which the limit cuts to 5. The slower fall below gives 4 x 0.8 = 3.2,
  // under the limit and so unchanged. The tolerance of 1e-4 leaves no room for a step of gravity
  // in either result.
  EXPECT_NEAR(body->GetVelocity().y, 5.0f, 1e-4f);
  body->SetVelocity({0, -4, 0});
  step();
  EXPECT_NEAR(body->GetVelocity().y, 3.2f, 1e-4f) << "a slow fall bounces by the fraction";
}

TEST_F(SpiderWalkerTest, LostLegsCountAsHighAndTheBodyLeansToThemUpToTheLimit) {
  Build(1.0f);
  // The right legs hang on a part joined to the body; the left ones have no parts left.
  MechBodyPart* hull = MakePart(1, 1, 1, "Hull");
  // Indices 0 and 2 are the two right legs. The left legs keep an empty part list, which is what
  // makes them count as lost once the connections are refreshed.
  for (SpiderLegIKController* leg : {legs[0], legs[2]}) leg->LegParts = {hull};
  Settle();
  // The refresh is only requested here and happens on the next frame, so the step must come before
  // the attachment checks.
  body->RefreshLegConnectionToBodyNextFrame();
  step();
  EXPECT_TRUE(legs[0]->HasLowerLegsAttached());
  EXPECT_FALSE(legs[1]->HasLowerLegsAttached());
  EXPECT_FALSE(legs[3]->HasLowerLegsAttached());
  // The lean builds up over time. Five seconds let it reach MaxAngleToRotate, 30, and show that it
  // stops there. Pitch stays at zero because one front and one back leg are lost, which balances
  // along the body.
  stepSeconds(5.0);
  EXPECT_NEAR(Roll(), 30.0f, 1e-2f);
  EXPECT_NEAR(Pitch(), 0.0f, 1e-2f);
}

TEST_F(SpiderWalkerTest, AFootNearTheRootHasItsFootholdPushedOutToTheSpread) {
  Build(1.0f);
  // This foot is 0.5 m from the root along +x, inside the spread of 2, so its foothold moves out
  // in the same direction to x = 2. The other foot, 3 m out, is already past the spread and keeps
  // its own x.
  legs[0]->FootTransform.get()->SetPosition({0.5f, 0.1f, 0.0f});
  legs[0]->IdealLegDistanceFromCenter = 2.0f;
  legs[1]->FootTransform.get()->SetPosition({-3.0f, 0.1f, 0.0f});
  legs[1]->IdealLegDistanceFromCenter = 2.0f;
  Settle();
  EXPECT_NEAR(legs[0]->IKTarget.get()->position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(legs[0]->IKTarget.get()->position().y, 0.0f, 1e-3f);
  EXPECT_NEAR(legs[1]->IKTarget.get()->position().x, -3.0f, 1e-4f) << "a foot beyond the spread stays";
  // The distance is still the foot's own 0.1 m height; pushing the foothold out does not change
  // it.
  EXPECT_NEAR(legs[0]->GetDistanceToGround(), 0.1f, 1e-3f);
}

TEST_F(SpiderWalkerTest, AfterACeilingHitLegsCastFromTheHeadSoFootholdsAboveItAreSkipped) {
  // The roof spans y = 3 to 4. A ray from 5 m above the foot starts at 5.1 and meets the top at 4,
  // while the head at 1 m is below the underside and can only reach the floor.
  Box({1.5f, 3.5f, 1.5f}, {2, 1, 2});  // a low roof over the front-right foot
  Build(1.0f, {0.1f, 0.1f, 0.1f, 0.1f}, true);
  Settle();
  EXPECT_NEAR(legs[0]->IKTarget.get()->position().y, 4.0f, 1e-3f) << "from 5 above the foot: the roof's top";

  // The slab's underside is at 2.1 and the capsule's top at 2.0, which leaves a gap of 0.1 m. At
  // 12 m/s any step longer than about 8 ms closes it, so one step is enough for the hit. The slab
  // reaches only 0.6 m sideways and does not cover the feet at 1.5 m.
  Box({0, 2.2f, 0}, {1.2f, 0.2f, 1.2f});  // a ceiling just over the body
  body->SetVelocity({0, 12, 0});
  step();
  ASSERT_TRUE(body->HasHeadHitCeilingRecently());
  EXPECT_EQ(body->GetVelocity().y, 0.0f);
  // The hit is known after the step above; one more step lets the leg cast its ray again with that
  // knowledge.
  step();
  EXPECT_NEAR(legs[0]->IKTarget.get()->position().y, 0.0f, 1e-3f) << "from the head: the floor";
  stepSeconds(2.1);
  EXPECT_FALSE(body->HasHeadHitCeilingRecently());
}

TEST_F(SpiderWalkerTest, MoreThanThreeSecondsWithoutGroundBringsFrictionInTheAir) {
  Build(20.0f, {30, 30, 30, 30});
  body->HeadDistanceToApplyFriction = 1.0f;
  step();
  body->SetVelocity({10, 0, 0});
  stepSeconds(2.0);
  // Two seconds without ground leave the speed untouched, and four seconds are past the
  // three-second limit. The second check asks only for a loss of more than 5 %, so the exact
  // strength of the friction is left open.
  EXPECT_FLOAT_EQ(body->GetVelocity().x, 10.0f);
  stepSeconds(2.0);
  EXPECT_LT(body->GetVelocity().x, 9.5f);
}

TEST_F(SpiderWalkerTest, CutLegPartsRebuildTheChainShorterUntilTheLegIsLost) {
  Build(1.0f);
  SpiderLegIKController* leg = legs[0];
  // A leg of two parts, each on its own bone: thigh (joined to the hull), then shin.
  MechBodyPart* hull = MakePart(1, 1, 1, "Hull");
  Transform* thighBone = GameObject::Create("ThighBone", leg->transform())->transform();
  Transform* shinBone = GameObject::Create("ShinBone", thighBone)->transform();
  // The offset gives the link between the thigh and shin bones a length for the solver to bend.
  shinBone->SetLocalPosition({0.5f, -0.5f, 0});
  MechBodyPart* thigh = MakePart(1, 1, 1, "ThighHolder");
  thigh->transform()->SetParent(thighBone, false);
  MechBodyPart* shin = MakePart(1, 1, 1, "ShinHolder");
  shin->transform()->SetParent(shinBone, false);
  // The joins run outwards from the hull, so the shin's ParentConnection leads to the thigh and
  // the thigh's to the hull. Severing one of them cuts off everything further out.
  bodypartstest::JoinParts(hull, thigh, 0);
  bodypartstest::JoinParts(thigh, shin, 0);
  Transform* foot = leg->FootTransform.get();
  foot->SetParent(shinBone, true);
  auto* solver = leg->gameObject()->AddComponent<engine::ChainIKSolver>();
  // The chain is listed from the body outwards and ends in the foot, and LegParts follows the same
  // order from thigh to shin. The rebuild shortens the chain from the outer end.
  solver->SetChain({thighBone, shinBone, foot}, leg->transform());
  leg->IKSolver = solver;
  leg->LegParts = {thigh, shin};
  Settle();

  // Damage alone marks the leg as hit but must not shorten it, because the shin's connection is
  // still whole.
  shin->dispatchBodyPartDamaged(1, Vector3::forward(), nullptr, DamageSourceType::Sword);
  step();
  EXPECT_EQ(foot->parent(), shinBone) << "the shin is still joined: the foot stays on it";
  EXPECT_TRUE(leg->HasTakenDamage());

  // The connection is marked first and the damage event sent second, so that when the leg looks at
  // its parts it already finds the shin cut off.
  shin->ParentConnection->MarkSevered();
  shin->dispatchBodyPartDamaged(2, Vector3::forward(), nullptr, DamageSourceType::Sword);
  step();
  EXPECT_EQ(foot->parent(), thighBone) << "the foot moves up to the thigh's bone";
  ASSERT_EQ(solver->GetBones().size(), 2u);
  EXPECT_EQ(solver->GetBones()[0].get(), thighBone);
  EXPECT_EQ(solver->GetBones()[1].get(), foot);
  EXPECT_TRUE(solver->enabled());

  thigh->ParentConnection->MarkSevered();
  thigh->dispatchBodyPartDamaged(3, Vector3::forward(), nullptr, DamageSourceType::Sword);
  step();
  EXPECT_FALSE(leg->HasLowerLegsAttached());
  EXPECT_FALSE(solver->enabled());
  // A buffer of 100 m would accept any foot near this floor, so the answer can only be false
  // because the leg is lost.
  EXPECT_FALSE(leg->IsGrounded(100.0f));
}

TEST_F(SpiderWalkerTest, TheWalkersDeathSwitchesTheLegsOffAndRemovesTheBody) {
  Build(1.0f);
  Settle();
  // The Ref turns false once the component is destroyed, which the plain pointer in the fixture
  // cannot show. The legs are read through plain pointers afterwards, so they have to outlive the
  // body balancer, merely switched off.
  engine::Ref<SpiderBodyBalancer> balancer(body);
  robot->Kill(nullptr, DamageSourceType::None, -1);
  step();
  EXPECT_FALSE(balancer);
  for (SpiderLegIKController* leg : legs) EXPECT_FALSE(leg->enabled());
}

TEST_F(SpiderWalkerTest, TheGroundedPointNearestToAnAskerIsAStandingFootOrTheHead) {
  Build(1.0f, {0.1f, 0.1f, 0.1f, 5.0f});
  Settle();
  EXPECT_EQ(body->GetGroundedPointClosestTo({10, 0, 10}), legs[0]->GetFootTransformPosition());
  EXPECT_EQ(body->GetGroundedPointClosestTo({0, 1, 0}), head->position());
  // The raised foot at (-1.5, 5, -1.5) is about 12.0 m from the asker and would win if it counted.
  // Of the rest, the head at about 14.7 m beats the nearest standing feet at about 15.1 m.
  EXPECT_EQ(body->GetGroundedPointClosestTo({-10, 5, -10}), head->position()) << "the raised foot is not standing";
}

}  // namespace
