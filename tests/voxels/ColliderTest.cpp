/*
 * Checks how a volume's collision mode and meshing settings decide the colliders of its chunks. A
 * collider either takes over the render mesh, one chunk tick after the build, or gets a mesh from
 * its own builder during the build itself. The last test covers the single box that spans the
 * whole grid.
 */
#include <gtest/gtest.h>

#include "VoxelFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "voxels/Chunk.h"

namespace {

using Cubrix::Chunk;
using Cubrix::CollisionMode;
using Cubrix::Frame;
using Cubrix::Volume;
using voxeltest::Solid;

class ColliderTest : public voxeltest::VoxelFixture {
 protected:
  Volume* MakeColliding(CollisionMode mode, bool separately) {
    Volume* volume = MakeVolume(8, 8, 8);
    volume->GenerateMeshColliderSeparately = separately;
    volume->MeshColliderMeshingMode = Cubrix::MeshingMode::Culled;
    // The mode is changed last, so the colliders are set up with the other two settings already in
    // place.
    volume->ChangeCollisionMode(mode);
    return volume;
  }
};

TEST_F(ColliderTest, CollidersFollowTheRenderMeshOnTheNextTick) {
  Volume* volume = MakeColliding(CollisionMode::MeshColliderConvex, false);
  Frame& frame = volume->GetCurrentFrame();
  Chunk* chunk = frame.GetChunk(0, 0, 0);
  ASSERT_TRUE(chunk->mc);
  EXPECT_TRUE(chunk->mc->convex());
  frame.SetVoxelAtArrayPosition(1, 1, 1, Solid());
  frame.SetVoxelAtArrayPosition(2, 1, 1, Solid());
  frame.UpdateChunks(true);
  EXPECT_TRUE(chunk->updateColliderNextFrame);
  chunk->UpdateMe();
  EXPECT_FALSE(chunk->updateColliderNextFrame);
  // The two voxels merge into one box of 6 quads, 24 vertices. The Culled setting has no effect
  // here, as the collider is not built separately.
  EXPECT_EQ(chunk->mc->sharedMesh().vertices.size(), 24u);  // the greedy render mesh
  // Meshed to nothing: the collider loses its mesh too.
  frame.SetVoxelStateAtArrayPosition(1, 1, 1, Cubrix::VoxelState::Hidden);
  frame.SetVoxelStateAtArrayPosition(2, 1, 1, Cubrix::VoxelState::Hidden);
  frame.UpdateChunks(true);
  // No UpdateMe runs in between: emptying the collider does not wait for the next tick.
  EXPECT_TRUE(chunk->mc->sharedMesh().vertices.empty());
}

TEST_F(ColliderTest, ASeparateColliderMeshUsesItsOwnBuilder) {
  Volume* volume = MakeColliding(CollisionMode::MeshColliderConcave, true);
  Frame& frame = volume->GetCurrentFrame();
  Chunk* chunk = frame.GetChunk(0, 0, 0);
  EXPECT_FALSE(chunk->mc->convex());
  frame.SetVoxelAtArrayPosition(1, 1, 1, Solid());
  frame.SetVoxelAtArrayPosition(2, 1, 1, Solid());
  frame.UpdateChunks(true);
  EXPECT_EQ(chunk->mf->sharedMesh()->vertexCount(), 24);    // greedy: 6 quads
  // Two cubes have 12 faces, less the 2 that touch, and nothing is merged: 10 quads of 4 vertices.
  EXPECT_EQ(chunk->mc->sharedMesh().vertices.size(), 40u);  // culled: 10 quads
  EXPECT_FALSE(chunk->updateColliderNextFrame);
}

TEST_F(ColliderTest, NoCollisionModeRemovesTheColliders) {
  Volume* volume = MakeColliding(CollisionMode::MeshColliderConvex, false);
  volume->ChangeCollisionMode(CollisionMode::None);
  Frame& frame = volume->GetCurrentFrame();
  EXPECT_EQ(frame.GetChunk(0, 0, 0)->gameObject()->GetComponent<engine::MeshCollider>(), nullptr);
}

TEST_F(ColliderTest, HitboxBoxSpansTheGrid) {
  Volume* volume = MakeVolume(10, 20, 30);
  engine::GameObject::Create("Hitbox", volume->transform())->AddComponent<engine::BoxCollider>();
  volume->Pivot = engine::Vector3(0.5f, 0, 0);
  volume->UpdateBoxCollider();
  ASSERT_TRUE(volume->Hitbox);
  // At 0.1 per voxel, 10 by 20 by 30 becomes 1 by 2 by 3. The centre is half of that, and the
  // pivot moves the object by -0.5, not the centre.
  EXPECT_EQ(volume->Hitbox->size(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(volume->Hitbox->center(), engine::Vector3(0.5f, 1, 1.5f));
  EXPECT_EQ(volume->Hitbox->transform()->localPosition(), engine::Vector3(-0.5f, 0, 0));
}

}  // namespace
