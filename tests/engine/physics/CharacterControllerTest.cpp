/*
 * Moves a CharacterController through small scenes and checks where it ends up, which flags Move
 * returns and which colliders it reports. Move is given the whole displacement, so the tests add
 * the downward part themselves to keep the robot on the ground. The engine is stepped only where
 * triggers, bodies or Time matter. The two fixtures measure height differently: in the first the
 * transform is the middle of the capsule, in the second it is at the feet.
 */
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "PhysicsScene.h"

namespace engine::testing {
namespace {

class CharacterControllerTest : public EngineFixture {
 protected:
  void SetUp() override {
    // Centred at -0.5 and 1 high, so the walking surface is y = 0.
    MakeBox({0, -0.5f, 0}, {100, 1, 100}, 0, "Floor");
    GameObject* object = GameObject::Create("Robot");
    object->transform()->SetPosition({0, 1.0f, 0});
    controller = object->AddComponent<CharacterController>();
    controller->SetRadius(0.5f);
    controller->SetHeight(2.0f);
    controller->SetStepOffset(0.3f);
    controller->SetSlopeLimit(45.0f);
    // The recorder sits on the controller's own object, which is where its hit and trigger
    // callbacks arrive.
    recorder = object->AddComponent<PhysicsRecorder>();
    Settle();
  }
  // Short moves down bring the capsule into contact, so that grounding and height mean something
  // before a test begins. It is needed again after SetPosition, which places the robot without
  // sweeping it.
  void Settle() {
    for (int i = 0; i < 3; ++i) controller->Move({0, -0.2f, 0});
  }
  // Walks along +X for `frames` moves of `speed` m/s with gravity.
  void Walk(int frames, float speed = 4.0f, const Vector3& direction = Vector3::right()) {
    // At the default 4 m/s a move covers 0.067 m, so 90 moves make 6 m. The constant downward part
    // holds the capsule to floor, steps and slopes.
    for (int i = 0; i < frames; ++i) controller->Move(direction * (speed / 60.0f) + Vector3{0, -0.15f, 0});
  }
  // Holds only for a capsule 2 m high centred on its transform, as SetUp makes it.
  Vector3 feet() const { return controller->transform()->position() - Vector3{0, 1.0f, 0}; }
  // A ramp rising along +X from x = 2 at `degrees`.
  void MakeRamp(float degrees) {
    GameObject* ramp = GameObject::Create("Ramp");
    const float length = 20.0f;
    const float rad = degrees * Mathf::Deg2Rad;
    // The centre lies half the length up the slope from x = 2 on the floor, which puts the lower
    // end there. For 30 degrees it is about (10.66, 5).
    ramp->transform()->SetPosition({2.0f + std::cos(rad) * length * 0.5f, std::sin(rad) * length * 0.5f, 0});
    ramp->transform()->SetRotation(Quaternion::Euler(0, 0, degrees));
    auto* box = ramp->AddComponent<BoxCollider>();
    // The box is kept thin so that its top lies only 5 mm from the line the angle describes.
    box->SetSize({length, 0.01f, 10});
  }
  CharacterController* controller = nullptr;
  PhysicsRecorder* recorder = nullptr;
};

TEST_F(CharacterControllerTest, GroundedOnAFloorNotInTheAir) {
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(feet().y, 0.0f, 0.05f);
  const CollisionFlags up = controller->Move({0, 1.0f, 0});
  EXPECT_FALSE(controller->isGrounded());
  EXPECT_EQ(up, CollisionFlags::None);
  // The move down is longer than the one up, so it has to be cut short by the floor.
  const CollisionFlags down = controller->Move({0, -2.0f, 0});
  EXPECT_TRUE(HasFlag(down, CollisionFlags::Below));
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(feet().y, 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
  MakeBox({3, 1, 0}, {1, 2, 20}, 0, "Wall");
  CollisionFlags flags = CollisionFlags::None;
  // A move covers about 0.071 on each axis, so 60 free moves would reach 4.24. X has to stop near
  // 2, one radius before the wall, while Z must still pass 4. The flags are gathered over all
  // moves, since the first ones do not reach the wall.
  for (int i = 0; i < 60; ++i) flags |= controller->Move(Vector3{1, 0, 1}.normalized() * 0.1f + Vector3{0, -0.1f, 0});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  const Vector3 p = controller->transform()->position();
  EXPECT_LT(p.x, 2.5f - 0.5f + 0.01f);  // stopped by the wall face at x = 2.5
  EXPECT_GT(p.x, 1.9f);
  EXPECT_GT(p.z, 4.0f);  // kept sliding along it
}

TEST_F(CharacterControllerTest, ClimbsAStepOfTheStepOffsetButNotHigher) {
  struct Case {
    float height;
    bool climbs;
  };
  for (const Case c : {Case{0.25f, true}, Case{0.29f, true}, Case{0.45f, false}, Case{0.8f, false}}) {
    SCOPED_TRACE(c.height);
    BoxCollider* stepBox = MakeBox({5, c.height * 0.5f, 0}, {4, c.height, 10}, 0, "Step");
    controller->transform()->SetPosition({0, 1.0f, 0});
    Settle();
    // The 6 m of walking end on top of the step, which spans x = 3 to 7. A capsule that is stopped
    // stays near x = 2.5, one radius before the face.
    Walk(90);
    if (c.climbs) {
      EXPECT_GT(feet().x, 3.5f);
      EXPECT_NEAR(feet().y, c.height, 0.05f);
    } else {
      EXPECT_LT(feet().x, 3.0f);
      EXPECT_NEAR(feet().y, 0.0f, 0.05f);
    }
    // Removed at once, so that the next height is tested against a single step.
    DestroyImmediate(stepBox->gameObject());
  }
}

TEST_F(CharacterControllerTest, WalksUpAGentleSlopeAndNotASteepOne) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{30.0f, true}, Case{60.0f, false}}) {
    SCOPED_TRACE(c.degrees);
    MakeRamp(c.degrees);
    controller->transform()->SetPosition({0, 1.0f, 0});
    Settle();
    Walk(120);
    if (c.climbs) {
      // On a 30 degree ramp a height of 2 lies about 3.5 m beyond the foot, well within the 8 m
      // walked.
      EXPECT_GT(feet().y, 2.0f);
      EXPECT_TRUE(controller->isGrounded());
    } else {
      // The bounds leave room for a small rise at the foot of the ramp but not for a climb.
      EXPECT_LT(feet().y, 0.6f);
      EXPECT_LT(feet().x, 2.6f);
    }
    DestroyImmediate(GameObject::Find("Ramp"));
  }
}

TEST_F(CharacterControllerTest, NeverTunnelsThroughAThinWall) {
  MakeBox({3, 10, 0}, {0.02f, 20, 20}, 0, "Thin");
  // 60 m/s: a metre a frame, fifty times the wall's thickness.
  for (int i = 0; i < 30; ++i) controller->Move({1.0f, -0.05f, 0});
  // The wall's near face is at 2.99, so a capsule of radius 0.5 has to stay below 2.5.
  EXPECT_LT(controller->transform()->position().x, 3.0f - 0.5f);
  // Also in the air, diagonally, at jetpack speeds.
  controller->transform()->SetPosition({0, 2.0f, 0});
  // The free path would end near x = 39, y = 14 and z = 6. The wall reaches up to 20 and sideways
  // to 10, so the robot cannot get over or round it.
  for (int i = 0; i < 30; ++i) controller->Move({1.3f, 0.4f, 0.2f});
  EXPECT_LT(controller->transform()->position().x, 3.0f - 0.5f);
}

TEST_F(CharacterControllerTest, ReportsEachColliderTouchedOnce) {
  MakeBox({2, 1, 0}, {1, 2, 20}, 0, "Wall");
  controller->transform()->SetPosition({0, 1.0f, 0});
  // Drops the floor hits that settling has recorded.
  recorder->hits.clear();
  controller->Move({5.0f, -0.1f, 0});
  // The order in which a move meets the colliders is not part of the check.
  std::sort(recorder->hits.begin(), recorder->hits.end());
  EXPECT_EQ(recorder->hits, (std::vector<std::string>{"Floor", "Wall"}));
}

TEST_F(CharacterControllerTest, TinyMovesAreIgnoredAndVelocityIsTheMoveOverTheStep) {
  const Vector3 before = controller->transform()->position();
  controller->SetMinMoveDistance(0.01f);
  EXPECT_EQ(controller->Move({0.005f, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(controller->transform()->position(), before);
  // Every comparison with NaN is false, so a plain check for a distance below the minimum would
  // let this move through.
  EXPECT_EQ(controller->Move({std::numeric_limits<float>::quiet_NaN(), 0, 0}), CollisionFlags::None);
  EXPECT_EQ(controller->transform()->position(), before);
  step(1);  // gives Time a delta
  controller->Move({0.1f, 0, 0});
  EXPECT_NEAR(controller->velocity().x, 0.1f / Time::deltaTime(), 0.05f);
}

TEST_F(CharacterControllerTest, PassesThroughTriggersAndEntersThem) {
  BoxCollider* zone = MakeBox({3, 1, 0}, {1, 2, 2}, 0, "Zone");
  zone->SetIsTrigger(true);
  // Sixty moves cover 4 m, past the middle of the zone at x = 3.
  Walk(60);
  step(1);
  EXPECT_EQ(recorder->Count("trigger-enter:Zone"), 1);
  EXPECT_GT(feet().x, 3.0f);  // triggers do not block
}

TEST_F(CharacterControllerTest, BodiesLandOnItUnlessItLetsThemPass) {
  Rigidbody* crate = MakeBody({0, 3.0f, 0}, {0.5f, 0.5f, 0.5f});
  stepSeconds(1.5);
  // The capsule's top is at 2 and half the crate is 0.25.
  EXPECT_NEAR(crate->transform()->position().y, 2.0f + 0.25f, 0.1f);  // on the capsule's top
  controller->SetDetectCollisions(false);
  // A crate at rest may have fallen asleep, and would then stay in the air after its support is
  // gone.
  crate->WakeUp();
  stepSeconds(1.5);
  EXPECT_LT(crate->transform()->position().y, 0.5f);
  // Its own moves still collide.
  EXPECT_TRUE(HasFlag(controller->Move({0, -1, 0}), CollisionFlags::Below));
}

// Queries after moves see where everything is: the colliders the robot
// carries follow its moves, and a collider that game code moved in between
// is found at its new place too.
TEST_F(CharacterControllerTest, QueriesAfterAMoveSeeCarriedAndMovedColliders) {
  GameObject* sensor = GameObject::Create("Sensor", controller->transform());
  sensor->transform()->SetLocalPosition({0, 3.0f, 0});
  sensor->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
  // Placed far from the robot's path, so that only the transform change moves it.
  BoxCollider* crate = MakeBox({-20.0f, 0.5f, 20.0f}, {1, 1, 1}, 0, "Crate");
  RaycastHit hit;
  for (int i = 1; i <= 3; ++i) {
    Walk(15);
    const Vector3 above = controller->transform()->position() + Vector3{0, 10.0f, 0};
    ASSERT_TRUE(Physics::Raycast(above, Vector3::down(), hit, 20.0f)) << "move " << i;
    EXPECT_EQ(hit.collider(), sensor->GetComponent<BoxCollider>()) << "move " << i;
    // The sensor's centre is 3 above the robot and its half height 0.2, so the ray from above
    // meets it at 3.2, before the capsule.
    EXPECT_NEAR(hit.point().y, controller->transform()->position().y + 3.2f, 1e-3f) << "move " << i;
    // The crate moves between moves, outside any query.
    crate->transform()->SetPosition({-20.0f + 3.0f * static_cast<float>(i), 0.5f, 20.0f});
    controller->Move({0, -0.1f, 0});
    ASSERT_TRUE(Physics::Raycast({-20.0f + 3.0f * static_cast<float>(i), 5.0f, 20.0f}, Vector3::down(), hit, 10.0f));
    EXPECT_EQ(hit.collider(), crate) << "move " << i;
    // The ray starts at 5 and ends at 0.6: low enough to meet a crate 1 high, too short to reach
    // the floor.
    EXPECT_FALSE(Physics::Raycast({-20.0f + 3.0f * static_cast<float>(i - 1), 5.0f, 20.0f}, Vector3::down(), hit, 4.4f))
        << "nothing is left where the crate was, move " << i;
  }
}

// A robot-sized capsule on a floor tile 0.64 thick, as the levels are built,
// and another robot's body (a solid box on a kinematic body, moved by its
// animation, not by a sweep) landing inside it. The capsule is pushed out,
// but never down through the tile: robots fighting side by side fell out of
// the level that way.
class ControllerOnAThinTileTest : public EngineFixture {
 protected:
  static constexpr float kTop = 0.64f;
  void SetUp() override {
    MakeBox({0, kTop * 0.5f, 0}, {40, kTop, 40}, 0, "Tile");
    GameObject* object = GameObject::Create("Robot");
    object->transform()->SetPosition({0, kTop, 0});
    robot = object->AddComponent<CharacterController>();
    // With the centre at half the height, the transform is at the bottom of the capsule and Feet
    // can return its y unchanged.
    robot->SetCenter({0, 2.25f, 0});
    robot->SetRadius(0.7f);
    robot->SetHeight(4.5f);
    robot->SetSkinWidth(0.05f);
    robot->SetStepOffset(0.5f);
    for (int i = 0; i < 3; ++i) robot->Move({0, -0.1f, 0});
  }
  float Feet() const { return robot->transform()->position().y; }
  CharacterController* robot = nullptr;
};

TEST_F(ControllerOnAThinTileTest, AnotherRobotsBodyMovingIntoItNeverPushesItThroughTheTile) {
  // The top of the head when the robot stands one skin width above the tile, 5.19.
  constexpr float kHead = kTop + 0.05f + 4.5f;
  struct Case {
    const char* name;
    std::vector<Vector3> parts;  // centres of 1 m boxes on kinematic bodies
    bool pushedAside;
  };
  // The parts start inside the capsule. The side part has its face at x = 0.5 and the capsule
  // reaches 0.7, so they overlap by 0.2; the part on the head reaches 0.3 below its top.
  const Case cases[] = {
      {"three parts around its head, pushing it down between them",
       {{0.8f, kHead - 0.1f, 0}, {-0.8f, kHead - 0.1f, 0}, {0, kHead - 0.1f, 0.8f}},
       false},
      {"one part pressing on its head", {{0, kHead + 0.2f, 0}}, false},
      {"one part low against its side", {{1.0f, kTop + 1.0f, 0}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    robot->transform()->SetPosition({0, kTop + 0.05f, 0});
    std::vector<GameObject*> parts;
    for (const Vector3& centre : c.parts) {
      Rigidbody* body = MakeBody(centre, {1, 1, 1});
      // A kinematic body does not give way, so the controller has to resolve the overlap by
      // itself.
      body->SetIsKinematic(true);
      parts.push_back(body->gameObject());
    }
    float lowest = Feet();
    for (int i = 0; i < 30; ++i) {
      robot->Move({0, -0.1f, 0});
      // The lowest point of all moves counts, because the last position alone would hide a dip
      // that was corrected later.
      lowest = std::min(lowest, Feet());
    }
    EXPECT_GE(lowest, kTop - 1e-3f);
    // For the side part the bound is 1 - 0.5 - 0.7 + 0.05 = -0.15, so the capsule has to leave
    // nearly all of the overlap sideways.
    if (c.pushedAside) EXPECT_LT(robot->transform()->position().x, c.parts[0].x - 0.5f - 0.7f + 0.05f);
    for (GameObject* part : parts) DestroyImmediate(part);
  }
}

}  // namespace
}  // namespace engine::testing
