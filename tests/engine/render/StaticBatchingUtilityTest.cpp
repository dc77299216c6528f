/*
 * Checks that static batching merges meshes by material and by group. Each test builds
 * one-triangle pieces under a root, calls Combine with the source objects and that root, and
 * inspects the returned batches: their mesh, material, group and parent. The source objects are
 * looked at again afterwards, because combining switches off the renderers it has merged.
 */
#include "engine/render/StaticBatchingUtility.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

class StaticBatchingTest : public engine::testing::EngineFixture {
 protected:
  // A one-triangle mesh object under `parent` at `position`.
  GameObject* Piece(Transform* parent, const Vector3& position, const std::shared_ptr<Material>& material) {
    GameObject* object = GameObject::Create("Piece", parent);
    // The position is in world space although the object already has a parent: a piece at x 12
    // under a root at x 10 sits 2 units from the root.
    object->transform()->SetPosition(position);
    auto mesh = std::make_shared<Mesh>("Triangle");
    const std::vector<Vector3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->SetVertices(vertices);
    const std::vector<int> triangles{0, 1, 2};
    mesh->SetTriangles(triangles);
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return object;
  }
};

TEST_F(StaticBatchingTest, OneCombinedMeshPerMaterialInTheRootsSpaceWithTheSourcesSwitchedOff) {
  GameObject* root = GameObject::Create("LevelRoot");
  root->transform()->SetPosition(Vector3{10, 0, 0});
  auto stone = std::make_shared<Material>("Lit");
  // Both materials use the same shader, yet they end in separate batches: the material object
  // decides, not its shader.
  auto metal = std::make_shared<Material>("Lit");
  GameObject* a = Piece(root->transform(), Vector3{10, 0, 0}, stone);
  GameObject* b = Piece(root->transform(), Vector3{12, 0, 0}, stone);
  Piece(b->transform(), Vector3{12, 5, 0}, metal);  // a child of a source is combined too
  GameObject* inactive = Piece(root->transform(), Vector3{0, 0, 0}, stone);
  inactive->SetActive(false);

  // The metal piece is not in this list; it is found as a child of b. The inactive piece is listed
  // but skipped, which leaves two stone sources.
  const std::vector<StaticBatch> batches = StaticBatchingUtility::Combine({a, b, inactive}, *root);
  ASSERT_EQ(batches.size(), 2u);
  const MeshFilter* combinedFilter = batches[0].Object->GetComponent<MeshFilter>();
  ASSERT_NE(combinedFilter, nullptr);
  ASSERT_NE(combinedFilter->sharedMesh(), nullptr);
  const Mesh& combined = *combinedFilter->sharedMesh();
  EXPECT_EQ(batches[0].Material, stone);
  EXPECT_EQ(batches[0].SourceRenderers, 2);
  EXPECT_EQ(combined.vertexCount(), 6);
  // The second triangle's indices are shifted by the three vertices before it, so its 0, 1, 2
  // become 3, 4, 5.
  EXPECT_EQ(combined.GetTriangles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // Vertex 3 is the first one of b: world x 12 minus the root's 10 gives 2.
  EXPECT_EQ(combined.vertices()[3], (Vector3{2, 0, 0})) << "vertices are in the root's space";
  EXPECT_EQ(batches[0].Object->transform()->parent(), root->transform());
  const MeshRenderer* aRenderer = a->GetComponent<MeshRenderer>();
  const MeshRenderer* inactiveRenderer = inactive->GetComponent<MeshRenderer>();
  ASSERT_NE(aRenderer, nullptr);
  ASSERT_NE(inactiveRenderer, nullptr);
  EXPECT_FALSE(aRenderer->enabled());
  EXPECT_TRUE(inactiveRenderer->enabled()) << "an inactive object is left alone";
  const MeshFilter* metalFilter = batches[1].Object->GetComponent<MeshFilter>();
  ASSERT_NE(metalFilter, nullptr);
  ASSERT_NE(metalFilter->sharedMesh(), nullptr);
  // The triangle's third vertex (0, 1, 0) lies at (12, 6, 0) in the world, which is (2, 6, 0) from
  // the root.
  EXPECT_EQ(metalFilter->sharedMesh()->vertices()[2], (Vector3{2, 6, 0}));
}

TEST_F(StaticBatchingTest, SourcesOfDifferentGroupsAreNeverJoined) {
  GameObject* root = GameObject::Create("LevelRoot");
  auto stone = std::make_shared<Material>("Lit");
  GameObject* a = Piece(root->transform(), Vector3{0, 0, 0}, stone);
  GameObject* b = Piece(root->transform(), Vector3{1, 0, 0}, stone);
  // Both pieces share one material and would otherwise form a single batch; the different group
  // names returned here keep them apart.
  const auto batches =
      StaticBatchingUtility::Combine({a, b}, *root, [a](const GameObject& o) { return &o == a ? "A" : "B"; });
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].Group, "A");
  EXPECT_EQ(batches[1].Group, "B");
}

}  // namespace
