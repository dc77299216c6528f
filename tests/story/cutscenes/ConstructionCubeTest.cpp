// Building a robot voxel by voxel: the constructor empties a body part and
// puts its voxels back from the bottom up, whichever cube brings them; the
// cubes fly straight to their batch, riding along with the part.
#include "story/cutscenes/ConstructionCube.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Material.h"
#include "story/cutscenes/VoxelVolumeConstructor.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"

namespace {

using engine::Vector3;

class ConstructionCubeTest : public engine::testing::EngineFixture {
 protected:
  // A solid x by y by z volume of quarter-unit voxels at the origin, emptied by its constructor.
  VoxelVolumeConstructor* EmptiedPart(int x, int y, int z) {
    engine::GameObject* object = engine::GameObject::Create("Part");
    auto* volume = object->AddComponent<Cubrix::Volume>();
    volume->XSize = x;
    volume->YSize = y;
    volume->ZSize = z;
    volume->VoxelSize = 0.25f;
    volume->Material = std::make_shared<engine::Material>();
    volume->AddFrame(0);
    volume->SetFrame(0);
    volume->CreateChunks();
    for (auto& voxel : volume->GetCurrentFrame().Voxels)
      voxel = Cubrix::Voxel(Cubrix::VoxelState::Active, 0, engine::Color32(200, 200, 200, 255));
    auto* constructor = object->AddComponent<VoxelVolumeConstructor>();
    constructor->HideVolumeAndSetupSpawnData();
    return constructor;
  }
  // The heights (array y) of the part's visible voxels, one count per layer.
  static std::vector<int> VisiblePerLayer(const VoxelVolumeConstructor& constructor) {
    const Cubrix::Frame& frame = constructor.GetComponent<Cubrix::Volume>()->GetCurrentFrame();
    std::vector<int> layers(static_cast<std::size_t>(frame.YSize), 0);
    for (int z = 0; z < frame.ZSize; ++z)
      for (int y = 0; y < frame.YSize; ++y)
        for (int x = 0; x < frame.XSize; ++x)
          if (frame.Voxels[static_cast<std::size_t>(frame.GetArrayIndex(x, y, z))].Active())
            ++layers[static_cast<std::size_t>(y)];
    return layers;
  }
  ConstructionCube* Cube(const Vector3& at) {
    engine::GameObject* object = engine::GameObject::Create("Cube");
    object->transform()->SetPosition(at);
    return object->AddComponent<ConstructionCube>();
  }
  // Sends the cube with the constructor's next batch.
  static void Send(ConstructionCube& cube, VoxelVolumeConstructor& constructor, int batch) {
    const Vector3 target = constructor.GetUnclaimedSpawnTarget(batch);
    constructor.ClaimVoxelsToSpawn(batch);
    cube.FlyToPositionAndSpawnVoxels(nullptr, target, &constructor, batch);
  }
};

TEST_F(ConstructionCubeTest, VoxelsComeBackBottomUpWhicheverCubeArrivesFirst) {
  VoxelVolumeConstructor* part = EmptiedPart(10, 10, 10);
  ASSERT_EQ(part->GetNumVoxelsToSpawn(), 1000);
  EXPECT_EQ(VisiblePerLayer(*part), std::vector<int>(10, 0)) << "the emptied part shows nothing";

  // 30 batches of 10, the later ones sent from nearer, so they land first.
  std::vector<ConstructionCube*> cubes;
  for (int i = 0; i < 30; ++i) {
    ConstructionCube* cube = Cube(Vector3(0.0f, 0.0f, 40.0f - static_cast<float>(i)));
    Send(*cube, *part, 10);
    cubes.push_back(cube);
  }
  EXPECT_TRUE(part->HasUnclaimedVoxels());
  stepSeconds(0.9);
  // The nearest have delivered their batches, the farthest not yet: whatever
  // arrived shows as the lowest voxels.
  const std::vector<int> early = VisiblePerLayer(*part);
  int shown = 0;
  for (int count : early) shown += count;
  ASSERT_GT(shown, 0);
  ASSERT_LT(shown, 300);
  for (std::size_t layer = 0; layer < early.size(); ++layer)
    if (early[layer] > 0) {
      for (std::size_t below = 0; below < layer; ++below) EXPECT_EQ(early[below], 100) << "under layer " << layer;
    }

  stepSeconds(3.0);
  EXPECT_EQ(VisiblePerLayer(*part), (std::vector<int>{100, 100, 100, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(part->HasUnspawnedVoxels());
}

TEST_F(ConstructionCubeTest, PuttingBackPastTheEndPlacesWhatIsLeftAndTheRestPlacesAll) {
  VoxelVolumeConstructor* part = EmptiedPart(2, 2, 2);
  part->SpawnVoxels(6);
  part->SpawnVoxels(6);
  EXPECT_EQ(VisiblePerLayer(*part), (std::vector<int>{4, 4}));
  EXPECT_FALSE(part->HasUnspawnedVoxels());

  VoxelVolumeConstructor* other = EmptiedPart(2, 2, 2);
  other->SpawnVoxels(3);
  other->SpawnAllRemainingVoxels();
  EXPECT_EQ(VisiblePerLayer(*other), (std::vector<int>{4, 4})) << "every voxel, none kept back";
  EXPECT_FALSE(other->HasUnspawnedVoxels());
}

TEST_F(ConstructionCubeTest, ACubeFarFromItsBatchIsThereInOneFrame) {
  VoxelVolumeConstructor* part = EmptiedPart(2, 2, 2);
  ConstructionCube* cube = Cube(Vector3(0.0f, 0.0f, 121.0f));
  const Vector3 target = part->GetUnclaimedSpawnTarget(8);
  Send(*cube, *part, 8);
  step();
  EXPECT_LT((cube->transform()->position() - target).magnitude(), 0.01f);
}

TEST_F(ConstructionCubeTest, ACubeWhosePartIsGonePlacesNothing) {
  VoxelVolumeConstructor* part = EmptiedPart(2, 2, 2);
  ConstructionCube* cube = Cube(Vector3(0.0f, 0.0f, 10.0f));
  Send(*cube, *part, 8);
  engine::Ref<ConstructionCube> alive(cube);
  stepSeconds(0.1);
  engine::Destroy(part->gameObject());
  stepSeconds(2.0);
  EXPECT_EQ(alive.get(), nullptr) << "the cube left once its part was destroyed";
}

TEST_F(ConstructionCubeTest, TheBatchPointRidesAlongWithThePart) {
  VoxelVolumeConstructor* part = EmptiedPart(2, 2, 2);
  ConstructionCube* cube = Cube(Vector3(0.0f, 0.0f, 6.0f));
  Send(*cube, *part, 8);
  // The part walks off sideways while the cube is on its way.
  for (int frame = 0; frame < 5 * 60 && cube->IsFlyingToTarget(); ++frame) {
    part->transform()->SetPosition(part->transform()->position() + Vector3(0.05f, 0.0f, 0.0f));
    step();
  }
  ASSERT_FALSE(cube->IsFlyingToTarget());
  EXPECT_GT(part->transform()->position().x, 1.0f) << "the part had moved on";
  EXPECT_LT((cube->transform()->position() - part->transform()->position()).magnitude(), 1.0f)
      << "the cube arrived where the part is now, not where it was";
  stepSeconds(0.2);
  EXPECT_FALSE(part->HasUnspawnedVoxels());
}

TEST_F(ConstructionCubeTest, ACubeSentOnAgainKeepsItsSpeed) {
  VoxelVolumeConstructor* part = EmptiedPart(2, 2, 2);
  ConstructionCube* cube = Cube(Vector3(0.0f, 0.0f, 30.0f));
  Send(*cube, *part, 4);
  stepSeconds(0.5);
  const float speed = cube->GetSpeed();
  ASSERT_GT(speed, 10.0f);
  // Sent on mid-flight (as a reused cube is): it goes on at the speed it had.
  Send(*cube, *part, 4);
  const Vector3 before = cube->transform()->position();
  step();
  const float moved = (cube->transform()->position() - before).magnitude();
  EXPECT_GT(moved, 0.8f * speed / 60.0f) << "a cube starting from rest moves a small fraction of that";
}

}  // namespace
