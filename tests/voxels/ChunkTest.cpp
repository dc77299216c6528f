/*
 * Follows voxel edits from a frame's grid, through its queue of chunks, to finished meshes and
 * colliders. Writing a voxel queues the chunks it affects; UpdateChunks(true) then builds them in
 * place, while UpdateChunks(false) hands them as jobs to the pool set on Chunk, and the chunk's
 * UpdateMe applies the result. A pool made with 0 workers runs its jobs only in RunPending, which
 * lets tests look at each stage in between. The pool pointer and the job counter are static, so
 * they are shared by all chunks.
 */
#include "voxels/Chunk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "VoxelFixture.h"
#include "engine/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "voxels/MeshGenerator.h"
#include "voxels/MeshJobPool.h"

namespace {

using Cubrix::Chunk;
using Cubrix::ChunkStatus;
using Cubrix::Frame;
using Cubrix::MeshData;
using Cubrix::MeshGenerator;
using Cubrix::MeshJobPool;
using Cubrix::Volume;
using Cubrix::VoxelSource;
using voxeltest::Solid;

class ChunkTest : public voxeltest::VoxelFixture {
 protected:
  void TearDown() override {
    // The pools are locals of the test bodies and are gone by now, so the static pointer must be
    // cleared before anything can reach a dead pool.
    Chunk::SetThreadPool(nullptr);
    VoxelFixture::TearDown();
  }
  static engine::Mesh* MeshOf(const Chunk* chunk) { return chunk->mf ? chunk->mf->sharedMesh() : nullptr; }
  // Each quad has four vertices of its own, so a lone voxel's 24 vertices count as 6. A chunk
  // without a mesh counts as 0.
  static int Quads(const Chunk* chunk) {
    const engine::Mesh* mesh = MeshOf(chunk);
    return mesh ? mesh->vertexCount() / 4 : 0;
  }
  // Runs the queue the way the frame's tick does, as mesh jobs.
  static void QueueAsJobs(Frame& frame) { frame.UpdateChunks(false); }
};

TEST_F(ChunkTest, GridObjectsAreNamedAndPlacedByChunkIndex) {
  // Chunk counts round up: with chunks of 16, sizes 20, 16 and 33 give 2, 1 and 3, six chunks in
  // all.
  Volume* volume = MakeVolume(20, 16, 33, 16);
  Frame& frame = FrameOf(volume);
  ASSERT_TRUE(frame.HasChunkGrid());
  EXPECT_EQ(frame.ChunkCountX(), 2);
  EXPECT_EQ(frame.ChunkCountY(), 1);
  EXPECT_EQ(frame.ChunkCountZ(), 3);
  EXPECT_EQ(frame.ChunksRoot()->childCount(), 6);
  const Chunk* chunk = frame.GetChunk(1, 0, 2);
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->gameObject()->name(), "Chunk (1,0,2)");
  // An index times 16 voxels of 0.1 each: 1 gives 1.6 and 2 gives 3.2.
  EXPECT_EQ(chunk->transform()->localPosition(), engine::Vector3(1.6f, 0.0f, 3.2f));
  EXPECT_EQ(frame.transform()->Find("Chunks/Chunk (0,0,1)")->gameObject()->GetComponent<Chunk>(),
            frame.GetChunk(0, 0, 1));
  // Every chunk is queued for its first mesh.
  EXPECT_EQ(frame.chunksToUpdate.size(), 6u);
}

TEST_F(ChunkTest, TheFrameTickMeshesQueuedChunks) {
  Volume* volume = MakeVolume(32, 16, 16, 16);
  Frame& frame = FrameOf(volume);
  // Empties the queue left by building the grid, so the later results come from the edits alone.
  managedTick();
  EXPECT_TRUE(frame.chunksToUpdate.empty());
  frame.SetVoxelAtArrayPosition(3, 3, 3, Solid());
  managedTick();
  const Chunk* chunk = frame.GetChunk(0, 0, 0);
  EXPECT_EQ(Quads(chunk), 6);
  EXPECT_EQ(chunk->mfr->sharedMaterial(), volume->Material.get());
  // A neighbour across the chunk border hides the faces between them in both chunks.
  frame.SetVoxelAtArrayPosition(15, 3, 3, Solid());
  frame.SetVoxelAtArrayPosition(16, 3, 3, Solid());
  managedTick();
  // The voxel at x = 3 keeps its 6 faces and the one at 15 shows 5, which makes 11. The voxel at
  // 16 is alone in the next chunk and shows its other 5.
  EXPECT_EQ(Quads(frame.GetChunk(0, 0, 0)), 11);
  EXPECT_EQ(Quads(frame.GetChunk(1, 0, 0)), 5);
}

TEST_F(ChunkTest, AChunkMeshedToNothingLosesItsMesh) {
  Frame& frame = FrameOf(MakeVolume(4, 4, 4));
  frame.SetVoxelAtArrayPosition(1, 1, 1, Solid());
  managedTick();
  const Chunk* chunk = frame.GetChunk(0, 0, 0);
  ASSERT_NE(MeshOf(chunk), nullptr);
  // The voxel is hidden, not removed, and must count as empty for meshing.
  frame.SetVoxelStateAtArrayPosition(1, 1, 1, Cubrix::VoxelState::Hidden);
  managedTick();
  EXPECT_EQ(MeshOf(chunk), nullptr);
  EXPECT_TRUE(chunk->vertArray().empty());
}

TEST_F(ChunkTest, ACopiedChunkMakesItsOwnMeshAtItsFirstCutAndKeepsItsStorageThroughLaterCuts) {
  Volume* original = MakeVolume(16, 16, 16);
  original->GenerateMeshColliderSeparately = true;
  original->ChangeCollisionMode(Cubrix::CollisionMode::MeshColliderConcave);
  Frame& frame = FrameOf(original);
  for (int x = 2; x < 14; ++x)
    for (int y = 2; y < 14; ++y)
      for (int z = 2; z < 14; ++z) frame.SetVoxelAtArrayPosition(x, y, z, Solid());
  frame.UpdateChunks(true);
  const engine::Mesh* shared = MeshOf(frame.GetChunk(0, 0, 0));
  ASSERT_NE(shared, nullptr);
  const int sharedVertices = shared->vertexCount();

  engine::GameObject* copyObject = engine::Instantiate(*original->gameObject());
  Frame& copied = FrameOf(copyObject->GetComponent<Volume>());
  copied.GetChunkReferences();
  Chunk* chunk = copied.GetChunk(0, 0, 0);
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->GetComponent<engine::MeshFilter>()->sharedMesh(), shared) << "a copy draws its template's mesh";

  // Each cut bores another shaft through the block: more faces every time.
  const engine::Mesh* own = nullptr;
  const engine::Vector3* vertices = nullptr;
  const int* indices = nullptr;
  const engine::Vector3* colliderVertices = nullptr;
  int lastVertices = sharedVertices;
  for (int shaft = 0; shaft < 4; ++shaft) {
    // The shafts stand at x = 4, 6, 8 and 10 and run the full height of the block. A column of
    // voxels stays between neighbours, so each cut adds new walls and the vertex count has to
    // grow.
    for (int y = 2; y < 14; ++y) copied.SetVoxelStateAtArrayPosition(4 + 2 * shaft, y, 6, Cubrix::VoxelState::Hidden);
    copied.UpdateChunks(true);
    const engine::Mesh* mesh = MeshOf(chunk);
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh, shared) << "the cut chunk has a mesh of its own";
    EXPECT_GT(mesh->vertexCount(), lastVertices) << "shaft " << shaft;
    lastVertices = mesh->vertexCount();
    ASSERT_EQ(chunk->mc->sharedMesh().vertices.size(), chunk->vertArray().size());
    if (shaft == 0) {
      // The addresses are taken after the first cut, when the copy has just got its own mesh. If
      // they still match after later cuts, the buffers were refilled in place although the mesh
      // grew.
      own = mesh;
      vertices = mesh->vertices().data();
      indices = mesh->GetTriangles(0).data();
      colliderVertices = chunk->mc->sharedMesh().vertices.data();
      continue;
    }
    // Later cuts re-mesh into the same storage: nothing is made again.
    EXPECT_EQ(mesh, own) << "shaft " << shaft;
    EXPECT_EQ(mesh->vertices().data(), vertices) << "shaft " << shaft;
    EXPECT_EQ(mesh->GetTriangles(0).data(), indices) << "shaft " << shaft;
    EXPECT_EQ(chunk->mc->sharedMesh().vertices.data(), colliderVertices) << "shaft " << shaft;
  }
  EXPECT_EQ(shared->vertexCount(), sharedVertices) << "the template's mesh is never changed";
}

TEST_F(ChunkTest, JobsRunOnThePoolAndTheirResultIsAppliedByTheChunkTick) {
  MeshJobPool pool(0);
  Chunk::SetThreadPool(&pool);
  Frame& frame = FrameOf(MakeVolume(16, 16, 16));
  // Drops the chunk queued for its first mesh, so the only job comes from the edit below.
  frame.chunksToUpdate.clear();
  Chunk* chunk = frame.GetChunk(0, 0, 0);
  frame.SetVoxelAtArrayPosition(2, 2, 2, Solid());
  QueueAsJobs(frame);
  EXPECT_TRUE(frame.chunksToUpdate.empty());
  EXPECT_TRUE(chunk->InWork());
  EXPECT_EQ(Chunk::number.load(), 1);
  // The status stays at NoChange until the job has run; InWork and the counter are what tell that
  // one is waiting.
  EXPECT_EQ(chunk->status(), ChunkStatus::NoChange);

  // A change while the job waits is absorbed by it: no second job.
  frame.SetVoxelAtArrayPosition(3, 2, 2, Solid());
  QueueAsJobs(frame);
  EXPECT_TRUE(frame.chunksToUpdate.empty());
  EXPECT_EQ(pool.pending(), 1u);

  EXPECT_EQ(pool.RunPending(), 1);
  EXPECT_EQ(chunk->status(), ChunkStatus::Ready);
  EXPECT_FALSE(chunk->InWork());
  EXPECT_EQ(Chunk::number.load(), 0);
  EXPECT_EQ(MeshOf(chunk), nullptr);  // not applied before the tick

  // While the result waits, the chunk refuses a new job and the queue stops there.
  frame.SetVoxelAtArrayPosition(9, 9, 9, Solid());
  QueueAsJobs(frame);
  // The edit is not lost: its entry stays queued and is taken once UpdateMe has applied the
  // waiting result.
  EXPECT_EQ(frame.chunksToUpdate.size(), 1u);

  chunk->UpdateMe();
  EXPECT_EQ(chunk->status(), ChunkStatus::NoChange);
  EXPECT_EQ(Quads(chunk), 6);  // both absorbed voxels, greedy-merged
  QueueAsJobs(frame);
  EXPECT_TRUE(frame.chunksToUpdate.empty());
  pool.RunPending();
  chunk->UpdateMe();
  // The merged pair keeps its 6 quads and the separate voxel at (9, 9, 9) adds 6 more.
  EXPECT_EQ(Quads(chunk), 12);
}

TEST_F(ChunkTest, ARefusedJobIsBuiltAtOnceAndReleasesTheChunk) {
  // The second 0 leaves no room for waiting jobs, so the pool turns down each one it is offered.
  MeshJobPool refusing(0, 0);
  Chunk::SetThreadPool(&refusing);
  Frame& frame = FrameOf(MakeVolume(8, 8, 8));
  frame.chunksToUpdate.clear();
  frame.SetVoxelAtArrayPosition(1, 1, 1, Solid());
  engine::LogCapture capture(true);
  QueueAsJobs(frame);
  const Chunk* chunk = frame.GetChunk(0, 0, 0);
  EXPECT_TRUE(capture.Contains(">>== Failed to Create thread 1"));
  // The mesh is already in place without RunPending or UpdateMe, because the refused job was built
  // within the queue call.
  EXPECT_EQ(Quads(chunk), 6);
  EXPECT_FALSE(chunk->InWork());
  EXPECT_EQ(Chunk::number.load(), 0);
  EXPECT_EQ(chunk->status(), ChunkStatus::NoChange);
  // Later requests are taken as new ones, not absorbed by a job that never was.
  frame.SetVoxelAtArrayPosition(5, 5, 5, Solid());
  QueueAsJobs(frame);
  EXPECT_EQ(Quads(chunk), 12);
}

TEST_F(ChunkTest, ThreadedJobsGiveTheSameMeshesAsImmediateBuilds) {
  MeshJobPool pool(4);
  Chunk::SetThreadPool(&pool);
  Volume* volume = MakeVolume(48, 32, 32, 8);
  Frame& frame = FrameOf(volume);
  // The fixed seed gives the same voxels on each run. Red is either 0 or 100, so the greedy
  // builder also meets neighbours it cannot merge by colour.
  std::mt19937 rng(5);
  for (int i = 0; i < 6000; ++i) {
    frame.SetVoxelAtArrayPosition(static_cast<int>(rng() % 48), static_cast<int>(rng() % 32),
                                  static_cast<int>(rng() % 32),
                                  Solid(engine::Color32(uint8_t(rng() % 2 * 100), 50, 50, 255)));
  }
  QueueAsJobs(frame);
  // Gives the workers about two seconds at least; the ASSERT after it turns a stuck job into a
  // failure where an open-ended wait would hang.
  for (int spin = 0; spin < 2000 && Chunk::number.load() > 0; ++spin) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(Chunk::number.load(), 0);
  for (int cz = 0; cz < 4; ++cz)
    for (int cy = 0; cy < 4; ++cy)
      for (int cx = 0; cx < 6; ++cx) {
        Chunk* chunk = frame.GetChunk(cx, cy, cz);
        chunk->UpdateMe();
        MeshData lists, expected;
        // Builds the expected mesh straight from the voxel array. The source takes the highest
        // indexes, 47, 31 and 31, not the sizes, and each chunk starts at its index times 8.
        MeshGenerator::GenerateGreedy(lists, expected, volume->VoxelSize, 0, volume->SelfShadingIntensity,
                                      VoxelSource::Frame(frame.Voxels.data(), 47, 31, 31), cx * 8, cy * 8, cz * 8, 8, 8,
                                      8);
        ASSERT_EQ(chunk->indexArray(), expected.indexes) << cx << "," << cy << "," << cz;
        ASSERT_EQ(Quads(chunk) * 4, static_cast<int>(expected.vertices.size()));
      }
}

TEST_F(ChunkTest, AJobOutlivesItsDestroyedChunk) {
  MeshJobPool pool(0);
  Chunk::SetThreadPool(&pool);
  Volume* volume = MakeVolume(8, 8, 8);
  Frame& frame = FrameOf(volume);
  frame.chunksToUpdate.clear();
  frame.SetVoxelAtArrayPosition(1, 1, 1, Solid());
  QueueAsJobs(frame);
  // The job is still waiting when its chunk goes away, so it must run without touching the chunk
  // and still bring the counter and the list of chunks in work back to zero.
  engine::DestroyImmediate(volume->gameObject());
  EXPECT_EQ(pool.RunPending(), 1);
  EXPECT_EQ(Chunk::number.load(), 0);
  EXPECT_EQ(Chunk::ListOfChunksInWork.Count(), 0u);
}

}  // namespace

// Hiding many voxels in one call gives the same voxels and the same queue of
// chunks, in the same order, as hiding them one by one — across chunk borders
// and with chunks already queued.
TEST_F(ChunkTest, BatchStateWritesMatchOneByOneWrites) {
  // Covers both sides of the chunk border at 15 and 16, the same point twice, and two points
  // outside the grid, at x = 40 and x = -1.
  const std::vector<Cubrix::CubrixPoint> points{{15, 0, 0},   {16, 0, 0}, {3, 15, 3},  {3, 16, 3},
                                                {31, 31, 31}, {0, 0, 16}, {5, 5, 5},   {5, 5, 5},
                                                {40, 0, 0},   {-1, 2, 2}, {16, 16, 16}};
  Frame& single = FrameOf(MakeVolume(32, 32, 32, 16));
  Frame& batch = FrameOf(MakeVolume(32, 32, 32, 16));
  for (Frame* f : {&single, &batch}) {
    for (int x = 0; x < 32; ++x)
      for (int y = 0; y < 32; ++y)
        for (int z = 0; z < 32; ++z) f->SetVoxelAtArrayPosition(x, y, z, Solid());
    f->chunksToUpdate.clear();
    // Points (31, 31, 31) and (16, 16, 16) fall in this chunk, which must keep its place at the
    // front and not be queued twice.
    f->chunksToUpdate.Add(Cubrix::CubrixPoint(1, 1, 1));  // already queued
  }
  for (const auto& p : points) {
    // Only X is checked because Y and Z are in range for all the points. The batch call gets the
    // list unfiltered and has to skip the outside points itself.
    if (p.X >= 0 && p.X < 32) single.SetVoxelStateAtArrayPosition(p.X, p.Y, p.Z, Cubrix::VoxelState::Hidden);
  }
  batch.SetVoxelStatesAtArrayPositions(points, Cubrix::VoxelState::Hidden);
  ASSERT_EQ(single.Voxels.size(), batch.Voxels.size());
  for (std::size_t i = 0; i < single.Voxels.size(); ++i) {
    ASSERT_EQ(single.Voxels[i].State, batch.Voxels[i].State) << i;
  }
  EXPECT_EQ(single.chunksToUpdate, batch.chunksToUpdate);
}
