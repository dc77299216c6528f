#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cstdint>

#include "engine/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/TriangleGridShape.h"

namespace engine {

namespace {

// Moves the distinct points of a packed x, y, z list to its front, each
// where it first appears, and returns how many there are.
int KeepDistinctPoints(std::vector<btScalar>& packed) {
  const std::size_t count = packed.size() / 3;
  static thread_local std::vector<std::uint32_t> order;
  static thread_local std::vector<std::uint8_t> repeated;
  order.resize(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint32_t>(i);
  const btScalar* p = packed.data();
  const auto less = [p](std::uint32_t a, std::uint32_t b) {
    const btScalar* x = p + static_cast<std::size_t>(a) * 3;
    const btScalar* y = p + static_cast<std::size_t>(b) * 3;
    if (x[0] != y[0]) return x[0] < y[0];
    if (x[1] != y[1]) return x[1] < y[1];
    if (x[2] != y[2]) return x[2] < y[2];
    return a < b;
  };
  std::sort(order.begin(), order.end(), less);
  repeated.assign(count, 0);
  for (std::size_t i = 1; i < count; ++i) {
    const btScalar* x = p + static_cast<std::size_t>(order[i - 1]) * 3;
    const btScalar* y = p + static_cast<std::size_t>(order[i]) * 3;
    if (x[0] == y[0] && x[1] == y[1] && x[2] == y[2]) repeated[order[i]] = 1;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (repeated[i]) continue;
    if (kept != i)
      std::copy_n(packed.begin() + static_cast<std::ptrdiff_t>(i * 3), 3,
                  packed.begin() + static_cast<std::ptrdiff_t>(kept * 3));
    ++kept;
  }
  return static_cast<int>(kept);
}

}  // namespace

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

void MeshCollider::Reserve(std::size_t vertices, std::size_t indices) {
  _mesh.vertices.reserve(vertices);
  _mesh.indices.reserve(indices);
}

void MeshCollider::SetConvex(bool convex) {
  if (_convex == convex) return;
  _convex = convex;
  ShapeChanged();
}

void MeshCollider::BuildShape(detail::ShapeData& out, const Vector3& scale) const {
  out.offset = btVector3(0, 0, 0);
  if (_mesh.vertices.empty() || (!_convex && _mesh.indices.empty())) return;  // no shape: not in the world
  // The shape's lists are kept from its last build; they take the room the
  // collider's own lists have.
  out.vertices.reserve(_mesh.vertices.capacity() * 3);
  out.vertices.resize(_mesh.vertices.size() * 3);
  for (std::size_t i = 0; i < _mesh.vertices.size(); ++i) {
    const Vector3 v = Vector3::Scale(_mesh.vertices[i], scale);
    out.vertices[i * 3] = v.x;
    out.vertices[i * 3 + 1] = v.y;
    out.vertices[i * 3 + 2] = v.z;
  }
  if (_convex) {
    // The hull's support search walks every point it holds, in every contact
    // test: a voxel mesh repeats each corner for every face that meets it,
    // so the points are the distinct ones, in the order they first appear.
    const int points = KeepDistinctPoints(out.vertices);
    auto hull =
        std::make_unique<btConvexHullShape>(out.vertices.data(), points, static_cast<int>(3 * sizeof(btScalar)));
    hull->setMargin(0.0f);
    hull->recalcLocalAabb();
    out.shape = std::move(hull);
    return;
  }
  out.indices.reserve(_mesh.indices.capacity());
  out.indices.assign(_mesh.indices.begin(), _mesh.indices.end());
  out.shape = std::make_unique<detail::TriangleGridShape>(out.vertices.data(), static_cast<int>(_mesh.vertices.size()),
                                                          out.indices.data(), static_cast<int>(out.indices.size() / 3));
  out.concave = true;
}

}  // namespace engine
