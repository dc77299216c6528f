/*
 * Merges the geometry of many renderers into one mesh per material and group. Combine first walks
 * the objects with collect, which appends vertices in the root's space to Pending batches, then
 * switches the source renderers off, and last creates one child object per batch.
 */
#include "engine/render/StaticBatchingUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// A combined mesh in the making. The four vertex lists run in parallel and must keep equal
// lengths; triangles index into them.
struct Pending {
  std::shared_ptr<Material> material;
  std::string group;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Color32> colors;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
  int sources = 0;
};

// Materials are matched by pointer, so two alike but separate ones stay apart. The returned
// reference holds only until the next call, which may grow the vector.
Pending& batchFor(std::vector<Pending>& batches, const std::shared_ptr<Material>& material, const std::string& group) {
  for (Pending& b : batches)
    if (b.material == material && b.group == group) return b;
  batches.push_back(Pending{material, group, {}, {}, {}, {}, {}, 0});
  return batches.back();
}

void collect(GameObject& object, const Matrix4x4& rootFromWorld, const std::string& group,
             std::vector<Pending>& batches, std::vector<MeshRenderer*>& used) {
  // An inactive object ends the walk for everything beneath it, whereas a disabled renderer below
  // only leaves out its own geometry.
  if (!object.activeInHierarchy()) return;
  MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
  const MeshFilter* filter = object.GetComponent<MeshFilter>();
  if (renderer != nullptr && renderer->enabled() && filter != nullptr && filter->sharedMesh() != nullptr &&
      !renderer->sharedMaterials().empty()) {
    const Mesh& mesh = *filter->sharedMesh();
    // Goes from object to world to root space, so the result follows the root when it moves.
    const Matrix4x4 toRoot = rootFromWorld * object.transform()->localToWorldMatrix();
    // Normals need the inverse transpose to stay perpendicular under uneven scale: with scale (2,
    // 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalized.
    const Matrix4x4 normalsToRoot = toRoot.inverse().transpose();
    const auto& materials = renderer->sharedMaterials();
    for (int sub = 0; sub < std::max(1, mesh.subMeshCount()); ++sub) {
      // Submeshes beyond the material list use its last entry: three submeshes with two materials
      // take materials 0, 1 and 1.
      const auto& material = materials[std::min<std::size_t>(static_cast<std::size_t>(sub), materials.size() - 1)];
      Pending& batch = batchFor(batches, material, group);
      // Shifts this mesh's indices past what the batch already holds: with 24 vertices there,
      // index 5 becomes 29.
      const int base = static_cast<int>(batch.vertices.size());
      for (int i = 0; i < mesh.vertexCount(); ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        batch.vertices.push_back(toRoot.MultiplyPoint3x4(mesh.vertices()[k]));
        batch.normals.push_back(k < mesh.normals().size() ? normalsToRoot.MultiplyVector(mesh.normals()[k]).normalized()
                                                          : Vector3::up());
        batch.colors.push_back(k < mesh.colors32().size() ? mesh.colors32()[k] : Color32(255, 255, 255, 255));
        batch.uv.push_back(k < mesh.uv().size() ? mesh.uv()[k] : Vector2(0, 0));
      }
      for (int index : mesh.GetTriangles(sub)) batch.triangles.push_back(base + index);
      ++batch.sources;
    }
    used.push_back(renderer);
  }
  // Children keep the group of the object handed to Combine.
  for (Transform* child : object.transform()->children())
    collect(*child->gameObject(), rootFromWorld, group, batches, used);
}

}  // namespace

std::vector<StaticBatch> StaticBatchingUtility::Combine(const std::vector<GameObject*>& objects,
                                                        GameObject& staticBatchRoot,
                                                        const std::function<std::string(const GameObject&)>& groupOf) {
  std::vector<Pending> pending;
  std::vector<MeshRenderer*> used;
  const Matrix4x4 rootFromWorld = staticBatchRoot.transform()->worldToLocalMatrix();
  for (GameObject* object : objects) {
    if (object == nullptr) continue;
    collect(*object, rootFromWorld, groupOf ? groupOf(*object) : std::string(), pending, used);
  }
  // Runs after the whole walk, because collect reads enabled() to choose its sources.
  for (MeshRenderer* renderer : used) renderer->SetEnabled(false);

  std::vector<StaticBatch> batches;
  for (Pending& p : pending) {
    auto mesh = std::make_shared<Mesh>("Combined Mesh (root: " + staticBatchRoot.name() + ")");
    mesh->SetVertices(p.vertices);
    mesh->SetNormals(p.normals);
    mesh->SetColors32(p.colors);
    mesh->SetUVs(p.uv);
    mesh->SetTriangles(p.triangles);
    // Created only now, so the new objects are not walked as sources even when the root is itself
    // in `objects`.
    GameObject* object = GameObject::Create(mesh->name(), staticBatchRoot.transform());
    // The vertices are already in root space; any other local pose would transform them a second
    // time.
    object->transform()->SetLocalPosition(Vector3::zero());
    object->transform()->SetLocalRotation(Quaternion::identity());
    object->transform()->SetLocalScale(Vector3::one());
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(p.material);
    batches.push_back(StaticBatch{object, p.material, p.group, p.sources});
  }
  return batches;
}

}  // namespace engine
