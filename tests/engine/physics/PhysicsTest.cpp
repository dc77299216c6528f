/*
 * Runs the static Physics queries and the collider helpers against a fixed row of three boxes
 * whose distances can be worked out by hand. Layer mask, trigger rule and distance each decide
 * what a query may find, and the tests vary them one by one and together. Nothing here steps the
 * simulation: transforms, enabled flags and meshes are changed and queried at once, so the queries
 * have to pick up the changes themselves. The mesh tests add shapes below the row and hit them
 * with vertical rays.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "PhysicsScene.h"

namespace engine::testing {
namespace {

class PhysicsTest : public EngineFixture {
 protected:
  // Three boxes along +Z at z = 5, 10 and 15; the middle one is a trigger on
  // layer 8, the last one on "Ignore Raycast".
  void SetUp() override {
    // Each box is 1 deep, so the faces towards the origin are at z = 4.5, 9.5 and 14.5. In x and y
    // the boxes reach from -1 to 1.
    near = MakeBox({0, 0, 5}, {2, 2, 1}, 0, "Near");
    trigger = MakeBox({0, 0, 10}, {2, 2, 1}, 8, "Trigger");
    trigger->SetIsTrigger(true);
    far = MakeBox({0, 0, 15}, {2, 2, 1}, Layers::IgnoreRaycast, "Far");
  }
  BoxCollider* near = nullptr;
  BoxCollider* trigger = nullptr;
  BoxCollider* far = nullptr;
};

TEST_F(PhysicsTest, RaycastReportsTheNearestSurface) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.collider(), near);
  EXPECT_NEAR(hit.distance(), 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point().z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal().z, -1.0f, 1e-3f);
  // The box has a collider but no Rigidbody.
  EXPECT_EQ(hit.rigidbody(), nullptr);
  EXPECT_EQ(hit.transform(), near->transform());
}

TEST_F(PhysicsTest, RaycastFormsFollowMaskDistanceAndTriggerRule) {
  const Vector3 o = Vector3::zero();
  const Vector3 d = Vector3::forward();
  const int all = Physics::kAllLayers;
  struct Case {
    const char* name;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    int expectedAll;
  };
  // The counts follow from the faces: 4.0 ends before the first at 4.5, and 9.6 just passes the
  // trigger's at 9.5. The UseGlobal rows count the trigger, so they need the global setting to be
  // on when the test starts.
  const Case cases[] = {
      {"default mask skips Ignore Raycast", Physics::kInfinity, Physics::kDefaultRaycastLayers,
       QueryTriggerInteraction::UseGlobal, 2},
      {"all layers", Physics::kInfinity, all, QueryTriggerInteraction::UseGlobal, 3},
      {"ignore triggers", Physics::kInfinity, all, QueryTriggerInteraction::Ignore, 2},
      {"short ray", 4.0f, all, QueryTriggerInteraction::Collide, 0},
      {"up to the trigger", 9.6f, all, QueryTriggerInteraction::Collide, 2},
      {"only layer 8", Physics::kInfinity, 1 << 8, QueryTriggerInteraction::Collide, 1},
      {"empty mask", Physics::kInfinity, 0, QueryTriggerInteraction::Collide, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hits = Physics::RaycastAll(o, d, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(static_cast<int>(hits.size()), c.expectedAll);
    // The yes-or-no form and the buffer form have to agree with the list for the same filters.
    EXPECT_EQ(Physics::Raycast(o, d, c.maxDistance, c.mask, c.triggers), c.expectedAll > 0);
    // Eight places are more than the three boxes can fill, so the buffer never cuts the count
    // short.
    std::array<RaycastHit, 8> buffer;
    EXPECT_EQ(Physics::RaycastNonAlloc(o, d, buffer, c.maxDistance, c.mask, c.triggers), c.expectedAll);
  }
}

TEST_F(PhysicsTest, GlobalTriggerSettingDecidesUseGlobal) {
  // The mask 1 << 8 leaves only the trigger box, so the count shows the effect of the setting
  // alone. An explicit Collide overrides it.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics::RaycastAll(Vector3::zero(), Vector3::forward(), 100, 1 << 8).size(), 0u);
  EXPECT_EQ(
      Physics::RaycastAll(Vector3::zero(), Vector3::forward(), 100, 1 << 8, QueryTriggerInteraction::Collide).size(),
      1u);
  // The setting is static and outlives the test body, so it is also turned on again for whatever
  // runs next.
  Physics::SetQueriesHitTriggers(true);
  EXPECT_EQ(Physics::RaycastAll(Vector3::zero(), Vector3::forward(), 100, 1 << 8).size(), 1u);
}

TEST_F(PhysicsTest, NonAllocFillsAtMostTheBuffer) {
  std::array<RaycastHit, 2> two;
  // Three boxes lie on the ray, but the result is the number stored, not the number found. Callers
  // can therefore loop up to it without checking the buffer's size.
  EXPECT_EQ(Physics::RaycastNonAlloc(Vector3::zero(), Vector3::forward(), two, 100, Physics::kAllLayers), 2);
  std::array<RaycastHit, 1> one;
  EXPECT_EQ(Physics::SphereCastNonAlloc(Vector3::zero(), 0.2f, Vector3::forward(), one, 100, Physics::kAllLayers), 1);
  // An empty span has room for nothing, so the answer is 0 although the ray meets a box.
  EXPECT_EQ(Physics::RaycastNonAlloc(Vector3::zero(), Vector3::forward(), std::span<RaycastHit>(), 100), 0);
  std::array<Collider*, 1> found{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 10}, 20.0f, found), 1);
  EXPECT_NE(found[0], nullptr);
}

TEST_F(PhysicsTest, ShapeCastsStopAtTheirRadius) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(Vector3::zero(), 0.5f, Vector3::forward(), hit));
  EXPECT_EQ(hit.collider(), near);
  // The distance is how far the sphere's centre travels, 4.5 - 0.5, while the point lies on the
  // box's surface at 4.5.
  EXPECT_NEAR(hit.distance(), 4.0f, 1e-2f);
  EXPECT_NEAR(hit.point().z, 4.5f, 1e-2f);

  // The second argument holds half sizes, so the front of the cast box is 0.25 ahead of its centre
  // and 4.25 remain.
  ASSERT_TRUE(Physics::BoxCast(Vector3::zero(), {0.5f, 0.5f, 0.25f}, Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance(), 4.25f, 1e-2f);

  // The two points are the centres of the end spheres; along Z only the radius counts, 4.5 - 0.3.
  ASSERT_TRUE(Physics::CapsuleCast({0, -0.5f, 0}, {0, 0.5f, 0}, 0.3f, Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance(), 4.2f, 1e-2f);

  // A sphere passing beside the box misses it.
  EXPECT_FALSE(Physics::SphereCast(Ray({1.6f, 0, 0}, Vector3::forward()), 0.5f, 6.0f));
  // Linecast ends at its end point.
  EXPECT_FALSE(Physics::Linecast(Vector3::zero(), {0, 0, 4.4f}));
  // The face at 4.5 lies between the two end points tried, 4.4 and 4.6.
  EXPECT_TRUE(Physics::Linecast(Vector3::zero(), {0, 0, 4.6f}));
}

TEST_F(PhysicsTest, NonFiniteQueriesFindNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, Vector3::forward()));
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), {0, 0, nan}));
  // A zero vector is finite but has no direction, so it is turned down as well.
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero()));
  EXPECT_FALSE(Physics::SphereCast(Ray(Vector3::zero(), Vector3::forward()), nan));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, inf}, 1.0f).empty());
  EXPECT_FALSE(Physics::CheckBox({0, 0, 5}, {nan, 1, 1}));
  // An unbounded distance is fine.
  EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), inf));
}

TEST_F(PhysicsTest, SphereCastIgnoresWhatItStartsInside) {
  RaycastHit hit;
  // Starting inside the near box: the next hit is the far side of the world.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 5}, 0.2f, Vector3::forward(), hit, 100, Physics::kAllLayers));
  // All layers are asked for, so there are boxes behind the near one for the cast to find.
  EXPECT_NE(hit.collider(), near);
}

TEST_F(PhysicsTest, OverlapsAndChecks) {
  // The sphere reaches from z = 4.5 to 10.5, which takes in the near box and the front of the
  // trigger.
  auto found = Physics::OverlapSphere({0, 0, 7.5f}, 3.0f);
  EXPECT_EQ(found.size(), 2u);  // near and the trigger
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 7.5f}, 3.0f, Physics::kAllLayers, QueryTriggerInteraction::Ignore).size(),
            1u);
  EXPECT_EQ(Physics::OverlapBox({0, 0, 5}, {0.1f, 0.1f, 0.1f}).size(), 1u);
  EXPECT_EQ(Physics::OverlapBox({0, 3, 5}, {0.1f, 0.1f, 0.1f}).size(), 0u);
  // This finds the far box without naming a mask, although it is on Ignore Raycast. The default
  // mask of CheckSphere below leaves that layer out, so the defaults are not the same for all
  // queries.
  EXPECT_EQ(Physics::OverlapCapsule({0, -5, 15}, {0, 5, 15}, 0.2f).size(), 1u);
  // The face is 0.5 away from the centre, so a radius of 0.6 touches it and 0.4 does not.
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 4.0f}, 0.6f));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 4.0f}, 0.4f));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 15}, 0.4f));  // default mask skips Ignore Raycast
  EXPECT_TRUE(Physics::CheckBox({0, 0, 15}, {0.1f, 0.1f, 0.1f}, Quaternion::identity(), Physics::kAllLayers));
  // Both ends lie outside the box at x = -3 and 3; only the middle of the capsule passes through
  // it.
  EXPECT_TRUE(Physics::CheckCapsule({-3, 0, 5}, {3, 0, 5}, 0.1f));
}

TEST_F(PhysicsTest, QueriesSeeATransformMovedThisFrame) {
  near->transform()->SetPosition({0, 0, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance(), 2.5f, 1e-3f);
  // The scale makes the box 3 deep around z = 3, which brings its face to 1.5.
  near->transform()->SetLocalScale({1, 1, 3});
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance(), 1.5f, 1e-3f);
  // A disabled collider drops out of the queries, so the ray goes on to the trigger behind it.
  near->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, Physics::kAllLayers));
  EXPECT_EQ(hit.collider(), trigger);
}

TEST_F(PhysicsTest, ColliderHelpers) {
  const Bounds b = near->bounds();
  EXPECT_NEAR(b.min().z, 4.5f, 1e-3f);
  EXPECT_NEAR(b.max().x, 1.0f, 1e-3f);
  const Vector3 closest = near->ClosestPoint({0, 0, 0});
  EXPECT_NEAR(closest.z, 4.5f, 1e-2f);
  EXPECT_NEAR(closest.x, 0.0f, 1e-2f);
  const Vector3 inside{0.2f, 0.1f, 5.0f};
  // A point inside the collider comes back unchanged instead of being moved to the surface.
  EXPECT_EQ(near->ClosestPoint(inside), inside);
  RaycastHit hit;
  // Against the far box only, whatever its layer.
  ASSERT_TRUE(far->Raycast(Ray(Vector3::zero(), Vector3::forward()), hit, 100));
  EXPECT_EQ(hit.collider(), far);
  EXPECT_NEAR(hit.distance(), 14.5f, 1e-3f);
  // The face at 14.5 is beyond the limit of 10.
  EXPECT_FALSE(far->Raycast(Ray(Vector3::zero(), Vector3::forward()), hit, 10));
}

TEST_F(PhysicsTest, AConvexMeshRepeatingItsCornersOnEveryFaceIsItsWholeBox) {
  // A voxel block as a mesher writes it: four corners per face, each corner
  // repeated by the three faces that meet there, faces in no sorted order.
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  // Appends four fresh vertices and two triangles that split the quad along a to c. Corners are
  // not shared between calls, so six faces give 24 vertices for 8 different corners, and 36
  // indices.
  const auto face = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  };
  face({-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1});
  face({1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1});
  face({1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1});
  face({-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1});
  face({-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1});
  face({1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1});
  GameObject* object = GameObject::Create("Block");
  object->transform()->SetPosition({0, -3, 0});
  // The scale widens the block to x = -2 to 2. With its centre at y = -3 it spans y = -4 to -2 and
  // z = -1 to 1.
  object->transform()->SetLocalScale({2, 1, 1});
  auto* mesh = object->AddComponent<MeshCollider>();
  mesh->SetConvex(true);
  ASSERT_TRUE(mesh->SetMesh(vertices, indices));
  // Rays down just inside each top corner and each side's middle meet the top;
  // rays just outside miss.
  for (const Vector3 at : {Vector3(1.95f, 0, 0.95f), Vector3(-1.95f, 0, 0.95f), Vector3(1.95f, 0, -0.95f),
                           Vector3(-1.95f, 0, -0.95f), Vector3(0, 0, 0.95f), Vector3(1.95f, 0, 0)}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(at, Vector3::down(), hit)) << at.ToString();
    // The rays start at y = 0 and the top is at -2.
    EXPECT_NEAR(hit.distance(), 2.0f, 5e-3f) << at.ToString();  // a hull's cast is exact to a few millimetres
  }
  // Just past the sides at x = 2 and z = 1, so a hull that had grown too large would be hit here.
  EXPECT_FALSE(Physics::Raycast({2.05f, 0, 0}, Vector3::down()));
  EXPECT_FALSE(Physics::Raycast({0, 0, 1.05f}, Vector3::down()));
  // From below, the bottom face is there at every corner too.
  for (const Vector3 at : {Vector3(1.95f, -6, 0.95f), Vector3(-1.95f, -6, -0.95f)}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(at, Vector3::up(), hit)) << at.ToString();
    // From y = -6 up to the bottom at -4.
    EXPECT_NEAR(hit.distance(), 2.0f, 5e-3f) << at.ToString();
  }
}

TEST_F(PhysicsTest, MeshColliderReportsTheTriangleHit) {
  GameObject* object = GameObject::Create("Floor");
  object->transform()->SetPosition({0, -2, 0});
  auto* mesh = object->AddComponent<MeshCollider>();
  const std::vector<Vector3> vertices{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  // The quad is split along the diagonal x = z. Triangle 0 covers the side where x is greater, hit
  // at (3, -1), and triangle 1 the other, hit at (-3, 1). The winding makes both normals point up.
  const std::vector<int> indices{0, 2, 1, 0, 3, 2};
  ASSERT_TRUE(mesh->SetMesh(vertices, indices));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 0, -1}, Vector3::down(), hit));
  EXPECT_EQ(hit.collider(), mesh);
  EXPECT_NEAR(hit.distance(), 2.0f, 1e-3f);
  EXPECT_NEAR(hit.normal().y, 1.0f, 1e-3f);
  EXPECT_EQ(hit.triangleIndex(), 0);
  ASSERT_TRUE(Physics::Raycast({-3, 0, 1}, Vector3::down(), hit));
  EXPECT_EQ(hit.triangleIndex(), 1);

  // A bad mesh is refused and the old one stays.
  const std::vector<int> bad{0, 1, 9};
  // Index 9 is beyond the four vertices, so the call fails as a whole, and the ray after it still
  // meets the earlier floor.
  EXPECT_FALSE(mesh->SetMesh(vertices, bad));
  EXPECT_TRUE(Physics::Raycast({3, 0, -1}, Vector3::down()));
  // A new mesh replaces the shape.
  const std::vector<Vector3> raised{{-5, 1, -5}, {5, 1, -5}, {5, 1, 5}, {-5, 1, 5}};
  ASSERT_TRUE(mesh->SetMesh(raised, indices));
  ASSERT_TRUE(Physics::Raycast({3, 0, -1}, Vector3::down(), hit));
  // The vertices are 1 higher and the object is at -2, so the surface is at -1.
  EXPECT_NEAR(hit.distance(), 1.0f, 1e-3f);
  // A render-style mesh (vertices() and triangles()) works the same.
  struct RenderMesh {
    std::vector<Vector3> v;
    std::vector<int> t;
    const std::vector<Vector3>& vertices() const { return v; }
    std::vector<int> triangles() const { return t; }
  };
  ASSERT_TRUE(mesh->SetSharedMesh(RenderMesh{vertices, indices}));
  ASSERT_TRUE(Physics::Raycast({3, 0, -1}, Vector3::down(), hit));
  EXPECT_NEAR(hit.distance(), 2.0f, 1e-3f);
  // Goes back to the raised points, so the hull below is built from them.
  ASSERT_TRUE(mesh->SetMesh(raised, indices));
  // The convex hull of the same points is hit with no triangle index.
  mesh->SetConvex(true);
  ASSERT_TRUE(Physics::Raycast({3, 0, -1}, Vector3::down(), hit));
  // The hull is one shape made from the points, with no triangle of the source to name.
  EXPECT_EQ(hit.triangleIndex(), -1);
}

}  // namespace
}  // namespace engine::testing
