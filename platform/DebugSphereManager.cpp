/*
 * Creates red marker balls from a template and a mesh generated in code. MakeTemplate yields a
 * manager already holding the marker template, and SpawnDebugSphere copies that template for each
 * position.
 */
#include "platform/DebugSphereManager.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

// A ball of `rings` bands from pole to pole and `segments` slices around.
std::shared_ptr<engine::Mesh> sphereMesh(float radius, int rings, int segments) {
  std::vector<engine::Vector3> vertices, normals;
  std::vector<int> triangles;
  // Both loops include their end value. With 8 rings and 12 segments that makes 9 rows of 13
  // vertices, 117 in all; the last vertex of a row repeats the first one's position to close the
  // ball.
  for (int r = 0; r <= rings; ++r) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float around = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
      const engine::Vector3 normal(std::sin(polar) * std::cos(around), std::cos(polar),
                                   std::sin(polar) * std::sin(around));
      // The direction has length 1, so it serves as the normal and, scaled, as the position.
      normals.push_back(normal);
      vertices.push_back(normal * radius);
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // Vertex s of row r has index r * row + s. For r = 1, s = 2 and 13 per row, a is 15 and b is
      // 28, giving triangles 15, 16, 28 and 16, 29, 28. At the poles a whole row shares one point,
      // so one triangle of each pair has no area.
      const int a = r * row + s, b = a + row;
      for (const int i : {a, a + 1, b, a + 1, b + 1, b}) triangles.push_back(i);
    }
  }
  auto mesh = std::make_shared<engine::Mesh>("DebugSphere");
  mesh->SetVertices(vertices);
  mesh->SetNormals(normals);
  mesh->SetTriangles(triangles);
  return mesh;
}

}  // namespace

engine::GameObject* DebugSphereManager::SpawnDebugSphere(const engine::Vector3& worldPosition) {
  if (!DebugSphereTemplate.valid()) return nullptr;
  engine::GameObject* sphere = engine::Instantiate(DebugSphereTemplate);
  sphere->transform()->SetParent(transform(), true);
  // Set after parenting, so the marker ends at the world position wherever the manager stands.
  sphere->transform()->SetPosition(worldPosition);
  return sphere;
}

engine::Template DebugSphereManager::MakeSphereTemplate() {
  return engine::Template("DebugSphere", [](engine::GameObject& root, const engine::TemplateValues& v) {
    root.AddComponent<engine::MeshFilter>()->SetSharedMesh(sphereMesh(v.GetFloat("Radius", 0.25f), 8, 12));
    auto look = std::make_shared<engine::Material>("Unlit");
    look->SetName("DebugSphere");
    look->SetColor(engine::Color(1.0f, 0.15f, 0.1f, 1.0f));
    root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(look));
  });
}

engine::Template DebugSphereManager::MakeTemplate() {
  return engine::Template("DebugSphereManager", [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<DebugSphereManager>()->DebugSphereTemplate = MakeSphereTemplate();
  });
}
