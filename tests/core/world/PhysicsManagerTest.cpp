/*
 * Checks the layer masks, body part raycast, point-in-box test, wall direction and gravity
 * override of PhysicsManager. Fixture tests get a new manager from SetUp and place colliders
 * around it with Box, while the tests that need only static methods run without the fixture.
 * Gravity is global state in Physics, so SetUp and TearDown both set it to the same value and an
 * override in one test cannot reach the next.
 */
#include "core/PhysicsManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::Vector3;

namespace {

class PhysicsManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    Physics::SetGravity({0, -9.81f, 0});
    manager = GameObject::Create("Physics")->AddComponent<PhysicsManager>();
  }
  // Gravity is set last, so whatever the base teardown does to the scene and its manager cannot
  // change the value left behind.
  void TearDown() override {
    EngineFixture::TearDown();
    Physics::SetGravity({0, -9.81f, 0});
  }
  engine::BoxCollider* Box(const Vector3& position, std::string_view layer, bool trigger = false) {
    GameObject* object = GameObject::Create("Box");
    object->SetLayer(LayerMask::NameToLayer(layer));
    object->transform()->SetPosition(position);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(trigger);
    return box;
  }
  PhysicsManager* manager = nullptr;
};

TEST_F(PhysicsManagerTest, MasksCoverTheNamedLayers) {
  const int environment = PhysicsManager::GetEnvironmentLayerMask();
  for (const char* name : {"Environment", "EnvironmentRigidBodies", "UnderArea", "CharacterOnlyCollider"}) {
    const int layer = LayerMask::NameToLayer(name);
    // Stops here on a negative layer, because shifting by it below would be undefined.
    ASSERT_GE(layer, 0) << name;
    EXPECT_TRUE(PhysicsManager::IsEnvironment(layer)) << name;
    EXPECT_NE(environment & (1 << layer), 0) << name;
  }
  EXPECT_FALSE(PhysicsManager::IsEnvironment(LayerMask::NameToLayer("BodyPart")));
  // Neither -1 nor 40 is a bit position in a 32-bit mask, so both must be answered with false and
  // not reach a shift.
  EXPECT_FALSE(PhysicsManager::IsEnvironment(-1));
  EXPECT_FALSE(PhysicsManager::IsEnvironment(40));
  EXPECT_EQ(PhysicsManager::GetBodyPartsLayerMask(), 1 << LayerMask::NameToLayer("BodyPart"));
  EXPECT_EQ(PhysicsManager::GetBodyPartHitBoxMask(), 1 << LayerMask::NameToLayer("BodyPartHitBox"));
  EXPECT_EQ(PhysicsManager::GetBattleCruiserShieldLayer(), LayerMask::NameToLayer("BattlecruiserShield"));
  EXPECT_EQ(PhysicsManager::GetBattlecruiserShieldMask(), 1 << PhysicsManager::GetBattleCruiserShieldLayer());
}

// A query made before the gameplay scene's manager wakes (a test's robot, a
// level built first) must see the environment, not an empty mask.
TEST(PhysicsManagerMaskTest, MasksHoldWithoutAManager) {
  // Guards the premise: a manager left alive by an earlier test would make the checks below prove
  // nothing.
  ASSERT_EQ(PhysicsManager::Instance(), nullptr);
  EXPECT_NE(PhysicsManager::GetEnvironmentLayerMask() & (1 << LayerMask::NameToLayer("Environment")), 0);
  EXPECT_TRUE(PhysicsManager::IsEnvironment(LayerMask::NameToLayer("Environment")));
  EXPECT_EQ(PhysicsManager::GetBodyPartsLayerMask(), 1 << LayerMask::NameToLayer("BodyPart"));
}

TEST_F(PhysicsManagerTest, BodyPartCastHitsOnlyBodyPartsUpToTheEndPointTriggersIncluded) {
  Box({0, 0, 3}, "BodyPart");
  Box({0, 0, 6}, "BodyPart", true);
  Box({0, 0, 8}, "Environment");
  Box({0, 0, 20}, "BodyPart");  // beyond the end point
  // The solid box at z 3 and the trigger at z 6 count; the one at z 8 is on another layer.
  EXPECT_EQ(manager->RaycastAgainstBodyPartsNonAlloc({0, 0, 0}, {0, 0, 10}), 2);
  // Start and end coincide, so there is no direction to cast in and the result is 0.
  EXPECT_EQ(manager->RaycastAgainstBodyPartsNonAlloc({0, 0, 0}, {0, 0, 0}), 0);
}

TEST_F(PhysicsManagerTest, MoreThanTenBodyPartHitsAreCutToTen) {
  // Centres run from z 2 to z 28, so all 14 boxes lie within the 100 unit cast and only the buffer
  // size limits the count.
  for (int i = 0; i < 14; ++i) Box({0, 0, 2.0f + 2.0f * static_cast<float>(i)}, "BodyPart");
  const int hits = manager->RaycastAgainstBodyPartsNonAlloc({0, 0, 0}, {0, 0, 100});
  EXPECT_EQ(hits, PhysicsManager::kBodyPartRayCastHitCount);
  for (int i = 0; i < hits; ++i)
    EXPECT_NE(manager->GetBodyPartRayCastHits()[static_cast<std::size_t>(i)].collider(), nullptr);
}

TEST_F(PhysicsManagerTest, PointInsideBoxIsStrictOnEveryAxis) {
  engine::BoxCollider* box = Box({10, 0, 0}, "Default");
  box->SetSize({2, 4, 6});
  box->SetCenter({0, 1, 0});
  // The quarter turn swaps the box's x and z extents. With the offset centre it spans x 7 to 13, y
  // -1 to 3 and z -1 to 1 in world space, and points on those faces count as outside.
  box->transform()->SetEulerAngles({0, 90, 0});
  struct Case {
    Vector3 point;
    bool inside;
  } const cases[] = {
      {{10, 1, 0}, true},      // centre
      {{10, 2.9f, 0}, true},   // inside on y
      {{10, 3, 0}, false},     // on the top face
      {{12.9f, 1, 0}, true},   // local z reaches 3 after the turn
      {{13, 1, 0}, false},     // on the turned face
      {{10, 1, 1.1f}, false},  // local x is only 1 wide
  };
  for (const Case& c : cases)
    EXPECT_EQ(manager->IsPointInsideBoxcollider(*box, c.point), c.inside)
        << c.point.x << "," << c.point.y << "," << c.point.z;
}

TEST(PhysicsManagerWallTest, VectorAlongVerticalWall) {
  struct Case {
    Vector3 normal;
    bool up;
    Vector3 expected;
  } const cases[] = {
      {{1, 0, 0}, true, {0, 1, 0}},
      {{1, 0, 0}, false, {0, -1, 0}},
      {{0, 0, -1}, true, {0, 1, 0}},
      // A slope tilted 45 degrees towards +x: up along it leans back over the normal.
      {{0.70710678f, 0.70710678f, 0}, true, {-0.70710678f, 0.70710678f, 0}},
      {{0.70710678f, 0.70710678f, 0}, false, {0.70710678f, -0.70710678f, 0}},
      // A floor has no horizontal direction: straight up gives (0, 0, 0)'s cos part.
      {{0, 1, 0}, true, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The result is perpendicular to the normal, and clearing the flag negates it. For the 45
    // degree slope the dot product is -0.5 + 0.5 = 0.
    const Vector3 v = PhysicsManager::GetVectorAlongVerticalWall(c.normal, c.up);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-5f);
  }
}

TEST_F(PhysicsManagerTest, GravityOverrideIsRestoredByHandAndWhenTheSceneGoes) {
  // SetUp sets gravity before it adds the manager, so this is the value the manager finds.
  EXPECT_EQ(manager->GetDefaultGravity(), Vector3(0, -9.81f, 0));
  manager->OverrideRigidbodyGravity({0, -2, 0});
  EXPECT_TRUE(manager->HasGravityOverride());
  EXPECT_EQ(Physics::gravity(), Vector3(0, -2, 0));
  manager->RestoreRigidBodyGravity();
  EXPECT_FALSE(manager->HasGravityOverride());
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));

  // Destroyed with the override still active, the manager must put gravity back itself. The
  // pointer is dead after DestroyImmediate, so only Physics is read.
  manager->OverrideRigidbodyGravity({0, 3, 0});
  engine::DestroyImmediate(manager->gameObject());
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
}

}  // namespace
