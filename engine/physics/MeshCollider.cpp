#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "engine/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/TriangleGridShape.h"

namespace engine {

bool MeshCollider::SetMesh(std::span<const Vector3> vertices, std::span<const int> indices) {
  if (indices.size() % 3 != 0) {
    Debug::LogError(
        Format("MeshCollider on '{}': {} indices do not make whole triangles", gameObject()->name(), indices.size()));
    return false;
  }
  for (int index : indices) {
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
      Debug::LogError(Format("MeshCollider on '{}': index {} is outside the {} vertices", gameObject()->name(), index,
                             vertices.size()));
      return false;
    }
  }
  _mesh.vertices.assign(vertices.begin(), vertices.end());
  _mesh.indices.assign(indices.begin(), indices.end());
  ShapeChanged();
  return true;
}

void MeshCollider::ClearMesh() {
  _mesh.vertices.clear();
  _mesh.indices.clear();
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (_convex == convex) return;
  _convex = convex;
  ShapeChanged();
}

void MeshCollider::BuildShape(detail::ShapeData& out, const Vector3& scale) const {
  out.offset = btVector3(0, 0, 0);
  if (_mesh.vertices.empty() || (!_convex && _mesh.indices.empty())) return;  // no shape: not in the world
  out.vertices.resize(_mesh.vertices.size() * 3);
  for (std::size_t i = 0; i < _mesh.vertices.size(); ++i) {
    const Vector3 v = Vector3::Scale(_mesh.vertices[i], scale);
    out.vertices[i * 3] = v.x;
    out.vertices[i * 3 + 1] = v.y;
    out.vertices[i * 3 + 2] = v.z;
  }
  if (_convex) {
    auto hull = std::make_unique<btConvexHullShape>(out.vertices.data(), static_cast<int>(_mesh.vertices.size()),
                                                    static_cast<int>(3 * sizeof(btScalar)));
    hull->setMargin(0.0f);
    hull->recalcLocalAabb();
    out.shape = std::move(hull);
    return;
  }
  out.indices = _mesh.indices;
  out.shape = std::make_unique<detail::TriangleGridShape>(out.vertices.data(), static_cast<int>(_mesh.vertices.size()),
                                                          out.indices.data(), static_cast<int>(out.indices.size() / 3));
  out.concave = true;
}

}  // namespace engine
