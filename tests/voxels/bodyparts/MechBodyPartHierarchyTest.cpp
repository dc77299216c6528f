/*
 * Checks how a body part relates to the objects around it: chunk colliders that lead back to their
 * part, the rigidbody on its holder, parts found below that holder, and the joints between parts.
 * Parts are built with their own holder object, so moving or destroying the holder moves or
 * destroys the part. Joints are shared between parent and child, and the last test follows what
 * each side still sees once the other is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "tests/voxels/bodyparts/JoinParts.h"
#include "voxels/Chunk.h"
#include "voxels/Frame.h"

using bodypartstest::BodyPartFixture;

namespace {

class MechBodyPartHierarchyTest : public BodyPartFixture {};

TEST_F(MechBodyPartHierarchyTest, ColliderSettersTurnOnConvexChunkCollidersAndFindThePartBack) {
  MechBodyPart* part = MakePart(2, 2, 2);
  Cubrix::Volume* volume = part->GetMyVolume();
  // Set beforehand to show that the first setter switches the collision mode but leaves the
  // trigger flag alone; only the second setter clears it.
  volume->CollisionTrigger = true;
  part->SetMeshColliderEnabled();
  EXPECT_EQ(volume->CollisionMode, Cubrix::CollisionMode::MeshColliderConvex);
  EXPECT_TRUE(volume->CollisionTrigger);
  part->SetMeshColliderEnabledAndNotTrigger();
  EXPECT_FALSE(volume->CollisionTrigger);

  // The mesh collider sits on the chunk's object, not on the part's, so the lookup has to go from
  // collider to chunk to part.
  Cubrix::Chunk* chunk = part->currentFrame()->GetChunk(0, 0, 0);
  ASSERT_NE(chunk, nullptr);
  auto* collider = chunk->gameObject()->GetComponent<engine::MeshCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(MechBodyPart::TryGetFromCollider(collider), part);
  EXPECT_EQ(MechBodyPart::TryGetFromCollider(nullptr), nullptr);

  // A collider on an object without a chunk belongs to no part.
  engine::GameObject* loose = engine::GameObject::Create("Loose", part->transform());
  // The loose object is a child of the part, so a lookup that merely climbed the parents would
  // wrongly return the part.
  auto* plain = loose->AddComponent<engine::MeshCollider>();
  EXPECT_EQ(MechBodyPart::TryGetFromCollider(plain), nullptr);
}

// The first answer is kept even when it is null, so a rigidbody has to be on the holder before the
// first call.
TEST_F(MechBodyPartHierarchyTest, RigidbodyOfTheParentObjectIsLookedUpOnce) {
  MechBodyPart* part = MakePart(1, 1, 1);
  EXPECT_EQ(part->GetRigidbodyInParent(), nullptr);
  // Cached: a body added later is not seen.
  part->transform()->parent()->gameObject()->AddComponent<engine::Rigidbody>();
  EXPECT_EQ(part->GetRigidbodyInParent(), nullptr);

  MechBodyPart* other = MakePart(1, 1, 1);
  auto* body = other->transform()->parent()->gameObject()->AddComponent<engine::Rigidbody>();
  EXPECT_EQ(other->GetRigidbodyInParent(), body);
}

// The search starts at the part's holder and must not count the part itself, nor an empty sibling
// object. It turns true once another part's holder is moved below that sibling.
TEST_F(MechBodyPartHierarchyTest, BodyPartsAreFoundOnSiblingsAndBelow) {
  MechBodyPart* part = MakePart(1, 1, 1);
  EXPECT_FALSE(part->HasBodyPartsInChildren());
  MechBodyPart* other = MakePart(1, 1, 1);
  engine::GameObject* holder = engine::GameObject::Create("Holder", part->transform()->parent());
  EXPECT_FALSE(part->HasBodyPartsInChildren());
  other->transform()->parent()->SetParent(holder->transform());
  EXPECT_TRUE(part->HasBodyPartsInChildren());

  engine::Transform* root = part->transform()->parent();
  // A part counts if it is in either list and lies below the given transform. The third call fails
  // because the part is not under Holder, the fourth because both lists are empty.
  EXPECT_TRUE(MechBodyPart::childrenContainBodyPart(root, {}, {other}));
  EXPECT_TRUE(MechBodyPart::childrenContainBodyPart(root, {part}, {}));
  EXPECT_FALSE(MechBodyPart::childrenContainBodyPart(holder->transform(), {part}, {}));
  EXPECT_FALSE(MechBodyPart::childrenContainBodyPart(root, {}, {}));
}

// A severed child that later goes away leaves its joint in the parent's list;
// the joint must stop naming it, so that a part rebuilt in its place can join.
TEST_F(MechBodyPartHierarchyTest, DestroyedChildIsForgottenByItsParentsJoint) {
  MechBodyPart* torso = MakePart(2, 2, 2, "Torso", MechBodyPartType::Torso);
  MechBodyPart* arm = MakePart(2, 2, 2, "Arm", MechBodyPartType::LeftArm);
  bodypartstest::JoinParts(torso, arm, 0);
  // Holding the shared pointer keeps the joint inspectable after the arm is destroyed.
  const std::shared_ptr<BodyPartConnection> joint = torso->GetChildrenBodyPartConnections().at(0);
  joint->MarkSevered();

  // The child sees its joint as severed even once its old parent is gone.
  MechBodyPart* hand = MakePart(1, 1, 1, "Hand", MechBodyPartType::Weapon);
  bodypartstest::JoinParts(arm, hand, 0);
  hand->ParentConnection->MarkSevered();
  // The hand has its own holder and is only joined to the arm, so it survives and must answer
  // without its old parent.
  engine::DestroyImmediate(arm->transform()->parent()->gameObject());
  EXPECT_EQ(joint->ChildBodyPart, nullptr);
  EXPECT_TRUE(hand->HasParentConnectionBeenSevered());
  EXPECT_TRUE(hand->HasLostAllConnectionPointsToParent());

  MechBodyPart* rebuilt = MakePart(2, 2, 2, "Arm", MechBodyPartType::LeftArm);
  bodypartstest::JoinParts(torso, rebuilt, 0);
  // The severed joint stays at index 0 with no child, and the rebuilt arm's joint is added behind
  // it.
  ASSERT_EQ(torso->GetChildrenBodyPartConnections().size(), 2u);
  EXPECT_EQ(torso->GetChildrenBodyPartConnections()[1]->ChildBodyPart, rebuilt);

  // A destroyed parent is forgotten by its children's joints the same way.
  engine::DestroyImmediate(torso->transform()->parent()->gameObject());
  // The parent pointer is cleared when the torso goes, so the arm reports itself as unconnected
  // instead of following a dangling pointer.
  EXPECT_EQ(rebuilt->ParentConnection->ParentBodyPart, nullptr);
  EXPECT_FALSE(rebuilt->IsConnectedToParent());
}

}  // namespace
