/*
 * Turns lists of boxes into meshes and puts them on objects as gizmo parts. Ring only computes
 * where its boxes go and leaves the mesh to Boxes, which merges a list into one mesh. Show joins
 * such a mesh with a material from Look and finishes by moving the object to the gizmo layer.
 */
#include "editor/tools/GizmoMeshes.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/BoxGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace GizmoMeshes {

std::shared_ptr<engine::Mesh> Boxes(const std::string& name, std::span<const GizmoBox> boxes) {
  std::vector<engine::Vector3> vertices, normals;
  std::vector<int> triangles;
  // A box takes 6 faces x 4 corners = 24 vertices, since corners are not shared between faces with
  // different normals, and 6 x 2 triangles x 3 = 36 indices.
  vertices.reserve(boxes.size() * 24);
  normals.reserve(boxes.size() * 24);
  triangles.reserve(boxes.size() * 36);
  for (const GizmoBox& box : boxes) engine::AppendBox(vertices, normals, triangles, box.Center, box.Size, box.Rotation);
  auto mesh = std::make_shared<engine::Mesh>(name);
  mesh->SetVertices(vertices);
  mesh->SetNormals(normals);
  mesh->SetTriangles(triangles);
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<engine::Mesh> Ring(const std::string& name, float radius, float thickness, int segments) {
  std::vector<GizmoBox> boxes;
  const float arc = 2.0f * engine::Mathf::PI * radius / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(segments);
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(degrees, engine::Vector3::up());
    // The same turn moves the box round the circle and aims its long Z side along the tangent. The
    // extra 5 percent makes neighbours overlap, so the joints show no gaps.
    boxes.push_back({turn * engine::Vector3(radius, 0.0f, 0.0f), {thickness, thickness, arc * 1.05f}, turn});
  }
  return Boxes(name, boxes);
}

std::shared_ptr<engine::Material> Look(const std::string& name, const engine::Color& color) {
  auto look = std::make_shared<engine::Material>("Unlit");
  look->SetName(name);
  look->SetColor(color);
  return look;
}

void PutOnGizmoLayer(engine::GameObject& object) {
  // Looked up on the first call and kept for all later ones. Children attached afterwards are not
  // reached.
  static const int layer = engine::LayerMask::NameToLayer("LevelEditorTools");
  object.SetLayer(layer);
  engine::Transform* transform = object.transform();
  for (int i = 0; i < transform->childCount(); ++i) PutOnGizmoLayer(*transform->GetChild(i)->gameObject());
}

engine::MeshRenderer* Show(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> look) {
  object.AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  auto* renderer = object.AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(std::move(look));
  PutOnGizmoLayer(object);
  return renderer;
}

}  // namespace GizmoMeshes
