/*
 * Checks the pose arithmetic and the hierarchy rules of Transform: composition through parents,
 * change of parent, sibling order, lookup by name, rotation in own or world space, and matrices.
 * Expected vectors are worked out by hand and mostly compared through ExpectNear, since rotations
 * leave small rounding errors. Some tests move a parent after reading its child, which catches a
 * cached child pose that was not refreshed.
 */
#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"

namespace engine::testing {
namespace {

class TransformTest : public EngineFixture {};

// The tolerance is absolute and applies to each component by itself, not to the distance between
// the points.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
  Transform* parent = GameObject::Create("parent")->transform();
  parent->SetLocalPosition({1, 2, 3});
  parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  Transform* child = GameObject::Create("child", parent)->transform();
  // The parent scales, then rotates, then moves: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), and
  // adding (1, 2, 3) gives the (3, 2, 3) expected below.
  child->SetLocalPosition({0, 0, 1});
  // Yaw 90 turns local +Z into world +X (left-handed, Y up).
  ExpectNear(child->position(), {3, 2, 3});
  ExpectNear(child->forward(), {1, 0, 0});
  ExpectNear(child->right(), {0, 0, -1});
  ExpectNear(child->lossyScale(), {2, 2, 2});
  ExpectNear(parent->TransformPoint({0, 0, 1}), {3, 2, 3});
  ExpectNear(parent->InverseTransformPoint({3, 2, 3}), {0, 0, 1});
  // The three conversions differ in what they apply: a point takes scale, rotation and position, a
  // vector scale and rotation, a direction rotation alone. So the same input gives length 1 here
  // and length 2 for the vector.
  ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(parent->InverseTransformVector({2, 0, 0}), {0, 0, 1});
  ExpectNear(parent->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
  // Moving the parent moves the cached child pose.
  parent->SetPosition({0, 0, 0});
  ExpectNear(child->position(), {2, 0, 0});
  child->SetPosition({0, 5, 0});
  // Yaw leaves Y alone, so only the parent's scale counts: world 5 divided by 2 is 2.5.
  ExpectNear(child->localPosition(), {0, 2.5f, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
  Transform* parent = GameObject::Create("parent")->transform();
  parent->SetPosition({10, 0, 0});
  // Yaw 180 reverses X and Z, so the world offset of +1 from the parent to a becomes a local x of
  // -1.
  parent->SetRotation(Quaternion::Euler(0, 180, 0));
  Transform* a = GameObject::Create("a")->transform();
  a->SetPosition({11, 0, 0});
  a->SetParent(parent, true);
  ExpectNear(a->position(), {11, 0, 0});
  ExpectNear(a->localPosition(), {-1, 0, 0});
  Transform* b = GameObject::Create("b")->transform();
  b->SetPosition({1, 0, 0});
  // With false the local pose is kept and the world pose may jump: local x = 1 under the turned
  // parent is 10 - 1 = 9.
  b->SetParent(parent, false);
  ExpectNear(b->localPosition(), {1, 0, 0});
  ExpectNear(b->position(), {9, 0, 0});
  b->SetParent(nullptr, true);
  ExpectNear(b->position(), {9, 0, 0});
}

TEST_F(TransformTest, ChildrenKeepOrderAndSiblingIndex) {
  Transform* root = GameObject::Create("root")->transform();
  Transform* a = GameObject::Create("a", root)->transform();
  Transform* b = GameObject::Create("b", root)->transform();
  Transform* c = GameObject::Create("c", root)->transform();
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  // The order goes from a, b, c to b, c, a, and moving c to index 0 makes it c, b, a.
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(root->GetChild(2), a);
  c->SetSiblingIndex(0);
  EXPECT_EQ(root->GetChild(0), c);
  EXPECT_EQ(root->GetChild(1), b);
  // An index past the end gives null, so there is no need to check childCount first.
  EXPECT_EQ(root->GetChild(3), nullptr);
  // Refused: a cycle.
  LogCapture capture(true);
  // Here a is a child of root. The call logs an error and leaves the parent of root unchanged.
  root->SetParent(a);
  EXPECT_TRUE(capture.Contains(LogType::Error, "descendant"));
  EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(TransformTest, FindByNameAndPath) {
  Transform* root = GameObject::Create("Level")->transform();
  Transform* chunks = GameObject::Create("Chunks", root)->transform();
  Transform* chunk = GameObject::Create("Chunk (0,0,0)", chunks)->transform();
  EXPECT_EQ(root->Find("Chunks"), chunks);
  EXPECT_EQ(root->Find("Chunks/Chunk (0,0,0)"), chunk);
  EXPECT_EQ(root->Find("Chunk (0,0,0)"), nullptr);  // only direct children by name
  EXPECT_EQ(root->Find("Chunks/Missing"), nullptr);
  EXPECT_EQ(GameObject::Find("Level/Chunks/Chunk (0,0,0)"), chunk->gameObject());
  // Unlike Transform::Find, GameObject::Find matches a bare name at any depth, here two levels
  // below the root.
  EXPECT_EQ(GameObject::Find("Chunk (0,0,0)"), chunk->gameObject());
  // Deactivates the parent, not the chunk itself. The search leaves out objects that are inactive
  // through an ancestor too.
  chunks->gameObject()->SetActive(false);
  EXPECT_EQ(GameObject::Find("Chunk (0,0,0)"), nullptr);
}

TEST_F(TransformTest, LookAtAndRotate) {
  Transform* t = GameObject::Create("eye")->transform();
  t->SetPosition({0, 0, 0});
  t->LookAt(Vector3{5, 0, 0});
  ExpectNear(t->forward(), {1, 0, 0});
  t->SetRotation(Quaternion::identity());
  t->Rotate(0, 90, 0);
  ExpectNear(t->forward(), {1, 0, 0});
  // Pitch about the own right axis versus the world X axis differ after a yaw.
  t->Rotate(Vector3{90, 0, 0}, Space::Self);
  ExpectNear(t->forward(), {0, -1, 0});
  Transform* w = GameObject::Create("w")->transform();
  w->Rotate(0, 90, 0);
  // The same idea with Z: turning about the world axis lifts forward from +X to +Y, while turning
  // about the own Z axis, which is forward itself, would not move it.
  w->Rotate(Vector3{0, 0, 90}, Space::World);
  ExpectNear(w->forward(), {0, 1, 0});
  // At a pitch of 90, yaw and roll turn about the same line, so many angle triples mean one
  // rotation. The expected value goes through the same conversion to get the same triple, and the
  // tolerance is wider.
  ExpectNear(t->eulerAngles(), Quaternion::Euler(90, 90, 0).eulerAngles(), 1e-2f);
}

TEST_F(TransformTest, MatricesAreInverseAndTrackChanges) {
  Transform* parent = GameObject::Create("p")->transform();
  Transform* child = GameObject::Create("c", parent)->transform();
  parent->SetLocalScale({1, 2, 3});
  child->SetLocalPosition({1, 1, 1});
  const Vector3 p{0.5f, -2, 4};
  // A point taken to world space and back must return to itself, also under a parent with a
  // different scale on each axis.
  ExpectNear(child->worldToLocalMatrix().MultiplyPoint3x4(child->localToWorldMatrix().MultiplyPoint3x4(p)), p);
  parent->SetLocalPosition({0, 10, 0});
  // The local (1, 1, 1) is scaled to (1, 2, 3) and moved up by 10. The matrix was already read
  // once above, so a stale one would still give y = 2.
  ExpectNear(child->localToWorldMatrix().GetPosition(), {1, 12, 3});
  ExpectNear(child->position(), {1, 12, 3});
}

}  // namespace
}  // namespace engine::testing
