/*
 * Checks mesh geometry, its validation and its upload to a device. Most tests start from the
 * two-triangle Quad, change vertices, triangles or sub-meshes, and then look at the mesh itself or
 * at the GpuMesh returned by Upload. The upload tests use a null device, whose counters show
 * whether buffers were allocated or written. Order matters in them: a change to the mesh takes
 * effect on the GPU side at the next Upload, and an unchanged mesh sends nothing.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/render/RenderDevice.h"

using namespace engine;

namespace {

// A unit quad in the XY plane, clockwise seen from -Z.
std::shared_ptr<Mesh> Quad() {
  // The tests below count on these sizes: four vertices, and six indices in sub-mesh 0.
  auto mesh = std::make_shared<Mesh>("quad");
  const std::vector<Vector3> v = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  mesh->SetVertices(v);
  const std::vector<int> t = {0, 1, 2, 0, 2, 3};
  mesh->SetTriangles(t);
  return mesh;
}

// Gives n distinct points along the x axis; the upload tests use it where only the vertex count
// matters.
std::vector<Vector3> Grid(int n) {
  std::vector<Vector3> v;
  for (int i = 0; i < n; ++i) v.push_back(Vector3(static_cast<float>(i), 0, 0));
  return v;
}

}  // namespace

TEST(MeshTest, NormalsFaceTheSideTheTrianglesAreClockwiseFrom) {
  auto mesh = Quad();
  mesh->RecalculateNormals();
  // For triangle 0-1-2 the edges from vertex 0 are (0, 1, 0) and (1, 1, 0); their cross product is
  // (0, 0, -1), towards the viewer who sees it clockwise.
  for (const Vector3& n : mesh->normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
}

TEST(MeshTest, SharedVerticesAverageTheirFaces) {
  // Two equal triangles of a roof meeting at the ridge (vertices 1 and 2).
  Mesh mesh;
  const std::vector<Vector3> v = {{0, 0, 0}, {0, 1, 1}, {1, 1, 1}, {0, 0, 2}};
  mesh.SetVertices(v);
  // The faces have cross products (0, 1, -1) and (0, 1, 1). Their sum (0, 2, 0) normalizes to
  // straight up at the shared vertices 1 and 2, while vertices 0 and 3 belong to one face each and
  // keep its normal.
  const std::vector<int> t = {0, 1, 2, 1, 3, 2};
  mesh.SetTriangles(t);
  mesh.RecalculateNormals();
  EXPECT_EQ(mesh.normals()[1], Vector3(0, 1, 0));
  EXPECT_EQ(mesh.normals()[2], Vector3(0, 1, 0));
  EXPECT_EQ(mesh.normals()[0], Vector3(0, 1, -1).normalized());
  EXPECT_EQ(mesh.normals()[3], Vector3(0, 1, 1).normalized());
}

TEST(MeshTest, BoundsCoverEveryVertex) {
  Mesh mesh;
  const std::vector<Vector3> v = {{-1, 2, 3}, {4, -5, 6}, {0, 0, -7}};
  mesh.SetVertices(v);
  mesh.RecalculateBounds();
  EXPECT_EQ(mesh.bounds().min(), Vector3(-1, -5, -7));
  EXPECT_EQ(mesh.bounds().max(), Vector3(4, 2, 6));
  // Clearing also resets the bounds, so the box does not keep the extent of vertices that are
  // gone.
  mesh.Clear();
  EXPECT_EQ(mesh.bounds().size(), Vector3::zero());
}

TEST(MeshTest, BadTrianglesAreRejectedAndLeaveTheMeshAsItWas) {
  struct Case {
    const char* name;
    std::vector<int> indices;
    int subMesh;
    bool outOfRange;  // else invalid_argument
  };
  // The quad has vertices 0 to 3 and one sub-mesh, so index 4 is the first one past the end. The
  // last case has good indices, leaving the sub-mesh number as the only reason to throw.
  const std::vector<Case> cases = {
      {"index past the vertices", {0, 1, 4}, 0, true},
      {"negative index", {0, -1, 2}, 0, true},
      {"not whole triangles", {0, 1}, 0, false},
      {"missing sub-mesh", {0, 1, 2}, 3, true},
  };
  for (const Case& c : cases) {
    auto mesh = Quad();
    // An unchanged version shows that a rejected call does not count as an edit, in addition to
    // the old six indices still being there.
    const std::uint64_t before = mesh->version();
    if (c.outOfRange)
      EXPECT_THROW(mesh->SetTriangles(c.indices, c.subMesh), std::out_of_range) << c.name;
    else
      EXPECT_THROW(mesh->SetTriangles(c.indices, c.subMesh), std::invalid_argument) << c.name;
    EXPECT_EQ(mesh->GetTriangles(0).size(), 6u) << c.name;
    EXPECT_EQ(mesh->version(), before) << c.name;
  }
  auto mesh = Quad();
  // Three normals for four vertices: the counts must match.
  const std::vector<Vector3> wrong(3);
  EXPECT_THROW(mesh->SetNormals(wrong), std::invalid_argument);
}

TEST(MeshTest, SubMeshesUploadAsConsecutiveRanges) {
  auto mesh = Quad();
  // The count has to be raised first, because setting triangles on a sub-mesh that does not exist
  // throws.
  mesh->SetSubMeshCount(2);
  const std::vector<int> second = {0, 2, 3};
  const std::vector<int> first = {0, 1, 2};
  mesh->SetTriangles(first, 0);
  mesh->SetTriangles(second, 1);
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
  auto device = CreateNullRenderDevice();
  const GpuMesh& gpu = mesh->Upload(*device);
  EXPECT_EQ(gpu.indexCount, 6u);
  std::uint32_t start = 0, count = 0;
  // Ranges follow sub-mesh order in one index list: sub-mesh 0 fills indices 0 to 2, so sub-mesh 1
  // starts at 3.
  mesh->SubMeshRange(1, start, count);
  EXPECT_EQ(start, 3u);
  EXPECT_EQ(count, 3u);
  mesh->SubMeshRange(0, start, count);
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(count, 3u);
  // Back to one sub-mesh: the first range is the whole list, there is no second.
  mesh->SetSubMeshCount(1);
  mesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3}, 0);
  mesh->Upload(*device);
  mesh->SubMeshRange(0, start, count);
  EXPECT_EQ(count, 6u);
  // Asking for the range of a sub-mesh that no longer exists gives a count of zero instead of
  // throwing.
  mesh->SubMeshRange(1, start, count);
  EXPECT_EQ(count, 0u);
}

TEST(MeshTest, ShrunkVerticesDropTheTrianglesThatNameThem) {
  auto mesh = Quad();
  const std::vector<Vector3> three = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  mesh->SetVertices(three);  // triangle 0-2-3 now names a missing vertex
  auto device = CreateNullRenderDevice();
  // SetVertices accepts the shorter list; the upload leaves out the triangle naming vertex 3, and
  // only the three indices of 0-1-2 remain.
  EXPECT_EQ(mesh->Upload(*device).indexCount, 3u);
}

TEST(MeshTest, MeshesUploadedInTurnEachSendTheirOwnListsOnly) {
  // The packed lists of an upload are shared by every mesh: a small mesh
  // after a large one sends its own vertices and triangles, not the rest.
  auto device = CreateNullRenderDevice();
  auto large = Quad();
  large->SetVertices(Grid(300));
  auto small = Quad();
  EXPECT_EQ(large->Upload(*device).vertexCount, 300u);
  const GpuMesh& gpu = small->Upload(*device);
  EXPECT_EQ(gpu.vertexCount, 4u);
  EXPECT_EQ(gpu.indexCount, 6u);
  EXPECT_EQ(large->Upload(*device).vertexCount, 300u) << "unchanged: not sent again";
}

TEST(MeshTest, DynamicUpdatesReuseTheBuffersWhileTheyFit) {
  auto device = CreateNullRenderDevice();
  Mesh mesh("chunk");
  mesh.MarkDynamic();
  mesh.SetVertices(Grid(300));
  // This is a copy, not a reference, so later uploads cannot change the buffer that the checks
  // compare against.
  const GpuMesh first = mesh.Upload(*device);
  const std::uint64_t allocations = device->stats().bufferAllocations;

  // Re-meshing to the same or a smaller size writes into the same buffers.
  for (const int n : {300, 120, 299}) {
    mesh.SetVertices(Grid(n));
    const GpuMesh& gpu = mesh.Upload(*device);
    EXPECT_EQ(gpu.vertexBuffer, first.vertexBuffer);
    EXPECT_EQ(gpu.vertexCount, static_cast<std::uint32_t>(n));
  }
  EXPECT_EQ(device->stats().bufferAllocations, allocations);

  // An unchanged mesh uploads nothing; a larger one grows its storage.
  const std::uint64_t updates = device->stats().bufferUpdates;
  mesh.Upload(*device);
  EXPECT_EQ(device->stats().bufferUpdates, updates);
  // One vertex more than the 300 the storage was first filled with is enough to force an
  // allocation.
  mesh.SetVertices(Grid(301));
  mesh.Upload(*device);
  const std::uint64_t grown = device->stats().bufferAllocations;
  EXPECT_GT(grown, allocations);
  // Growing leaves room: a few more vertices still fit.
  mesh.SetVertices(Grid(420));
  // The buffer handle stays the same across the growth; only the allocation count tells that its
  // storage was replaced.
  EXPECT_EQ(mesh.Upload(*device).vertexBuffer, first.vertexBuffer);
  EXPECT_EQ(device->stats().bufferAllocations, grown);
}

TEST(MeshTest, CloneIsAPrivateCopy) {
  auto mesh = Quad();
  auto copy = mesh->Clone();
  const std::vector<Vector3> moved = {{5, 5, 5}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  // The clone gets new vertices but no new triangles, so its six indices must have come from the
  // source.
  copy->SetVertices(moved);
  EXPECT_EQ(mesh->vertices()[0], Vector3(0, 0, 0));
  EXPECT_EQ(copy->GetTriangles(0).size(), 6u);
}
