#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/testing/AllocationCounter.h"

namespace engine::testing {
namespace {

class RigidbodyTest : public EngineFixture {};

TEST_F(RigidbodyTest, FallsAtTheConfiguredGravity) {
  Physics::SetGravity({0, -4.0f, 0});
  Rigidbody* body = MakeBody({0, 10, 0}, {1, 1, 1});
  step(60);
  // One second of free fall: v = g t, y = y0 + g t^2 / 2 (semi-implicit Euler
  // lands within one step of it).
  EXPECT_NEAR(body->velocity().y, -4.0f, 0.05f);
  EXPECT_NEAR(body->transform()->position().y, 10.0f - 2.0f, 0.1f);
  EXPECT_EQ(Physics::gravity().y, -4.0f);
}

TEST_F(RigidbodyTest, RestsOnABoxAndFallsAsleep) {
  MakeBox({0, -0.5f, 0}, {10, 1, 10}, 0, "Ground");
  Rigidbody* body = MakeBody({0, 2, 0}, {1, 1, 1});
  stepSeconds(5.0);
  EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.05f);
  EXPECT_TRUE(body->IsSleeping());
  body->AddForce({0, 500, 0}, ForceMode::Impulse);
  EXPECT_FALSE(body->IsSleeping());
  step(1);
  EXPECT_GT(body->transform()->position().y, 0.6f);
}

TEST_F(RigidbodyTest, GravityOffConstraintsAndForceModes) {
  Rigidbody* body = MakeBody({0, 0, 0}, {1, 1, 1}, 2.0f);
  body->SetUseGravity(false);
  body->AddForce({4, 0, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(body->velocity().x, 4.0f, 1e-4f);
  body->AddForce({4, 0, 0}, ForceMode::Impulse);  // 4 / mass 2
  EXPECT_NEAR(body->velocity().x, 6.0f, 1e-4f);
  body->SetConstraints(RigidbodyConstraints::FreezePositionX);
  body->AddForce({0, 0, 2}, ForceMode::VelocityChange);
  step(30);
  EXPECT_NEAR(body->transform()->position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(body->transform()->position().z, 1.0f, 0.05f);
  EXPECT_NEAR(body->transform()->position().y, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndFallsOffWithDistance) {
  Rigidbody* nearBody = MakeBody({2, 0, 0}, {1, 1, 1});
  Rigidbody* farBody = MakeBody({-6, 0, 0}, {1, 1, 1});
  Rigidbody* outside = MakeBody({0, 0, 20}, {1, 1, 1});
  for (Rigidbody* b : {nearBody, farBody, outside}) {
    b->SetUseGravity(false);
    b->AddExplosionForce(10.0f, Vector3::zero(), 10.0f, 0.0f, ForceMode::VelocityChange);
  }
  EXPECT_NEAR(nearBody->velocity().x, 8.0f, 1e-3f);
  EXPECT_NEAR(farBody->velocity().x, -4.0f, 1e-3f);
  EXPECT_EQ(outside->velocity(), Vector3::zero());
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesADynamicBody) {
  MakeBox({0, -0.5f, 0}, {40, 1, 40}, 0, "Ground");
  Rigidbody* pusher = MakeBody({-3, 0.5f, 0}, {1, 1, 1});
  pusher->SetIsKinematic(true);
  Rigidbody* crate = MakeBody({0, 0.5f, 0}, {1, 1, 1});
  step(10);
  for (int i = 0; i < 120; ++i) {
    pusher->MovePosition(pusher->position() + Vector3{3.0f / 60.0f, 0, 0});
    step(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 3.0f, 1e-3f);
  // The crate stays ahead of the pusher instead of being passed through.
  EXPECT_GT(crate->transform()->position().x, pusher->transform()->position().x + 0.9f);
}

TEST_F(RigidbodyTest, CollidersOnChildrenMoveWithTheBody) {
  GameObject* root = GameObject::Create("Root");
  root->transform()->SetPosition({0, 5, 0});
  auto* body = root->AddComponent<Rigidbody>();
  GameObject* child = GameObject::Create("Child", root->transform());
  child->transform()->SetLocalPosition({2, 0, 0});
  auto* box = child->AddComponent<BoxCollider>();
  EXPECT_EQ(box->attachedRigidbody(), body);
  step(30);
  RaycastHit hit;
  const float y = child->transform()->position().y;
  ASSERT_TRUE(Physics::Raycast({2, 20, 0}, Vector3::down(), hit));
  EXPECT_EQ(hit.collider(), box);
  EXPECT_EQ(hit.rigidbody(), body);
  EXPECT_NEAR(hit.point().y, y + 0.5f, 1e-3f);
  // Without the body the collider is static again.
  body->SetEnabled(false);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  step(10);
  EXPECT_NEAR(child->transform()->position().y, y, 1e-5f);
}

// A robot's wreck: its parts' colliders are in the world before the body is
// added to its root. The body takes every collider beneath it, however deep,
// but not those under a nested body of their own nor any collider elsewhere.
TEST_F(RigidbodyTest, ABodyAddedLaterTakesTheCollidersBeneathItOnly) {
  GameObject* root = GameObject::Create("Wreck");
  GameObject* torso = GameObject::Create("Torso", root->transform());
  GameObject* arm = GameObject::Create("Arm", torso->transform());
  arm->transform()->SetLocalPosition({2, 0, 0});
  GameObject* held = GameObject::Create("Held", torso->transform());
  held->transform()->SetLocalPosition({4, 0, 0});
  auto* torsoBox = torso->AddComponent<BoxCollider>();
  auto* armBox = arm->AddComponent<BoxCollider>();
  auto* heldBody = held->AddComponent<Rigidbody>();
  auto* heldBox = held->AddComponent<BoxCollider>();
  BoxCollider* ground = MakeBox({0, -5, 0}, {10, 1, 10}, 0, "Ground");
  ASSERT_EQ(torsoBox->attachedRigidbody(), nullptr);

  auto* body = root->AddComponent<Rigidbody>();
  EXPECT_EQ(torsoBox->attachedRigidbody(), body);
  EXPECT_EQ(armBox->attachedRigidbody(), body);
  EXPECT_EQ(heldBox->attachedRigidbody(), heldBody);
  EXPECT_EQ(ground->attachedRigidbody(), nullptr);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, 20, 0}, Vector3::down(), hit));
  EXPECT_EQ(hit.collider(), armBox);
  EXPECT_EQ(hit.rigidbody(), body);
}

TEST_F(RigidbodyTest, MaterialsCombineFrictionAndBounce) {
  // A box given a push along an unending floor: how far it slides depends on
  // the combined friction; a ball dropped on it rebounds by the combined bounce.
  struct Case {
    const char* name;
    float friction;
    PhysicMaterialCombine combine;
    bool slidesFar;
  };
  const Case cases[] = {
      {"ice on the default floor, averaged", 0.0f, PhysicMaterialCombine::Average, false},
      {"ice wins with minimum", 0.0f, PhysicMaterialCombine::Minimum, true},
      {"ice with multiply", 0.0f, PhysicMaterialCombine::Multiply, true},
      {"rubber", 1.0f, PhysicMaterialCombine::Maximum, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider* floor = MakeBox({0, -0.5f, 0}, {400, 1, 20}, 0, "Floor");
    Rigidbody* body = MakeBody({0, 0.5f, 0}, {1, 1, 1});
    auto material = std::make_shared<PhysicMaterial>("Test");
    material->SetDynamicFriction(c.friction);
    material->SetFrictionCombine(c.combine);
    body->GetComponent<Collider>()->SetSharedMaterial(material);
    step(5);
    body->SetVelocity({5, 0, 0});
    step(90);
    const float x = body->transform()->position().x;
    if (c.slidesFar) {
      EXPECT_GT(x, 6.0f);
    } else {
      EXPECT_LT(x, 5.0f);
    }
    DestroyImmediate(floor->gameObject());
    DestroyImmediate(body->gameObject());
  }

  for (const float bounce : {0.0f, 1.0f}) {
    SCOPED_TRACE(bounce);
    BoxCollider* floor = MakeBox({0, -0.5f, 0}, {10, 1, 10}, 0, "Floor");
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 3, 0});
    auto* sphere = ball->AddComponent<SphereCollider>();
    auto material = std::make_shared<PhysicMaterial>("Bouncy");
    material->SetBounciness(bounce);
    material->SetBounceCombine(PhysicMaterialCombine::Maximum);
    sphere->SetSharedMaterial(material);
    ball->AddComponent<Rigidbody>();
    float highest = 0.0f;
    for (int i = 0; i < 90; ++i) {
      step(1);
      if (i > 50) highest = std::max(highest, ball->transform()->position().y);
    }
    if (bounce > 0) {
      EXPECT_GT(highest, 1.5f);
    } else {
      EXPECT_LT(highest, 0.6f);
    }
    DestroyImmediate(floor->gameObject());
    DestroyImmediate(ball);
  }
}

TEST_F(RigidbodyTest, RemovingOneOfSeveralCollidersKeepsTheOthersApart) {
  GameObject* root = GameObject::Create("Robot");
  auto* body = root->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  std::vector<BoxCollider*> parts;
  for (int i = 0; i < 3; ++i) {
    GameObject* part = GameObject::Create("Part" + std::to_string(i), root->transform());
    part->transform()->SetLocalPosition({static_cast<float>(i) * 2.0f, 0, 0});
    parts.push_back(part->AddComponent<BoxCollider>());
  }
  parts[0]->SetEnabled(false);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit));
  for (int i = 1; i < 3; ++i) {
    ASSERT_TRUE(Physics::Raycast({static_cast<float>(i) * 2.0f, 5, 0}, Vector3::down(), hit)) << i;
    EXPECT_EQ(hit.collider(), parts[static_cast<std::size_t>(i)]);
    EXPECT_EQ(hit.rigidbody(), body);
  }
  // Moving a part inside the body moves its shape.
  parts[2]->transform()->SetLocalPosition({10, 0, 0});
  ASSERT_TRUE(Physics::Raycast({10, 5, 0}, Vector3::down(), hit));
  EXPECT_EQ(hit.collider(), parts[2]);
}

TEST(RigidbodyDeterminismTest, SameStepsGiveTheSameResults) {
  // Each run has an engine (and so a physics world) of its own.
  const auto run = [] {
    ManualTimeSource clock;
    Engine engine;
    engine.SetTimeSource(&clock);
    MakeBox({0, -0.5f, 0}, {10, 1, 10}, 0, "Ground");
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
      const float f = static_cast<float>(i);
      bodies.push_back(MakeBody({0.3f * f, 1.0f + 1.1f * f, 0.1f * f}, {1, 1, 1}));
    }
    for (int i = 0; i < 90; ++i) {
      clock.Advance(1.0 / 60.0);
      engine.RunFrame();
    }
    std::vector<Vector3> out;
    for (Rigidbody* b : bodies) out.push_back(b->transform()->position());
    return out;
  };
  const auto first = run();
  const auto second = run();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

// A pooled object (a projectile) is switched off and on again many times a
// second: once warm, waking it with its body and collider allocates nothing,
// and a body built on the nodes another left behind behaves as a new one.
TEST_F(RigidbodyTest, APooledBodyWakesWithoutAllocatingAndBehavesAsNew) {
  MakeBox({0, -0.5f, 0}, {20, 1, 20}, 0, "Ground");
  Rigidbody* pooled = MakeBody({0, 3, 0}, {1, 1, 1});
  GameObject* object = pooled->gameObject();
  // A second part on the pooled body, so its node held two children.
  GameObject* wing = GameObject::Create("Wing", object->transform());
  wing->transform()->SetLocalPosition({1, 0, 0});
  wing->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
  for (int i = 0; i < 3; ++i) {
    object->SetActive(false);
    object->SetActive(true);
  }
  object->SetActive(false);
  const long long before = g_allocations.load();
  object->SetActive(true);
  object->SetActive(false);
  EXPECT_EQ(g_allocations.load() - before, 0);

  // A new one-part body takes the nodes the pooled one left: it rests on the
  // ground at its own size, not with the wing it never had.
  Rigidbody* fresh = MakeBody({5, 3, 5}, {2, 2, 2});
  stepSeconds(3.0);
  EXPECT_NEAR(fresh->transform()->position().y, 1.0f, 0.05f);
  EXPECT_NEAR(fresh->transform()->position().x, 5.0f, 0.05f);
  // The pooled one woken again falls and rests with both parts level.
  object->transform()->SetPosition({-5, 3, -5});
  object->transform()->SetRotation(Quaternion::identity());
  object->SetActive(true);
  stepSeconds(3.0);
  EXPECT_NEAR(object->transform()->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(wing->transform()->position().y, 0.5f, 0.05f);
  ASSERT_NE(wing->GetComponent<BoxCollider>(), nullptr);
  EXPECT_TRUE(wing->GetComponent<BoxCollider>()->inWorld());
}

// A limb cut off a robot: its colliders move from the robot's kinematic body
// to a new falling one, and fall with it to the ground instead of staying
// pinned where the robot stands (and pushing against the limb's own mesh).
TEST_F(RigidbodyTest, CollidersMovedUnderAnotherBodyJoinIt) {
  MakeBox({0, -0.5f, 0}, {20, 1, 20}, 0, "Ground");
  Rigidbody* robot = MakeBody({0, 3, 0}, {0.5f, 0.5f, 0.5f});
  robot->SetIsKinematic(true);
  BoxCollider* limb = MakeBox({2, 3, 0}, {0.4f, 1, 0.4f}, 0, "Limb");
  limb->transform()->SetParent(robot->transform(), true);
  step(2);
  EXPECT_EQ(limb->attachedRigidbody(), robot);

  GameObject* loose = GameObject::Create("Loose");
  loose->transform()->SetPosition({2, 3, 0});
  auto* falling = loose->AddComponent<Rigidbody>();
  limb->transform()->SetParent(loose->transform(), true);
  EXPECT_EQ(limb->attachedRigidbody(), falling);
  stepSeconds(2.0);
  EXPECT_NEAR(loose->transform()->position().y, 0.5f, 0.1f) << "the limb lies on the ground";
  EXPECT_NEAR(robot->transform()->position().y, 3.0f, 1e-4f);

  // Taken off every body, it is part of the level again.
  limb->transform()->SetParent(nullptr, true);
  EXPECT_EQ(limb->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace engine::testing
