#pragma once
// A collider made from a run-time mesh (vertices and triangle indices in the
// object's local space): a triangle mesh, or its convex hull when convex. The
// collider keeps its own copy; setting a new mesh rebuilds the shape.

#include <span>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A mesh for collision: positions and three indices per triangle.
struct PhysicsMeshData {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
};

class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(const MeshCollider&) = default;

  // Takes the mesh; indices that do not form whole triangles or point past
  // the vertices are refused with an error and the collider keeps its mesh.
  bool SetMesh(std::span<const Vector3> vertices, std::span<const int> indices);
  bool SetMesh(const PhysicsMeshData& mesh) { return SetMesh(mesh.vertices, mesh.indices); }
  // From a render mesh (anything with vertices() and triangles()), so the
  // physics library needs no link to the renderer.
  template <class RenderMesh>
  requires requires(const RenderMesh& m) {
    m.vertices();
    m.triangles();
  }
  bool SetSharedMesh(const RenderMesh& mesh) {
    const auto& vertices = mesh.vertices();
    // A mesh of one sub-mesh lends its index list; only several are joined.
    if constexpr (requires {
                    mesh.subMeshCount();
                    mesh.GetTriangles(0);
                  }) {
      if (mesh.subMeshCount() == 1) {
        const auto& triangles = mesh.GetTriangles(0);
        return SetMesh(std::span<const Vector3>(vertices.data(), vertices.size()),
                       std::span<const int>(triangles.data(), triangles.size()));
      }
    }
    const auto triangles = mesh.triangles();
    return SetMesh(std::span<const Vector3>(vertices.data(), vertices.size()),
                   std::span<const int>(triangles.data(), triangles.size()));
  }
  const PhysicsMeshData& sharedMesh() const { return _mesh; }
  void ClearMesh();
  // Room for a mesh of up to this many vertices and indices, kept by the
  // collider and by its shape: a mesh that changes often (a voxel chunk's,
  // after every cut) is set again without growing either.
  void Reserve(std::size_t vertices, std::size_t indices);

  bool convex() const { return _convex; }
  void SetConvex(bool convex);

 protected:
  void BuildShape(detail::ShapeData& out, const Vector3& scale) const override;

 private:
  PhysicsMeshData _mesh;
  bool _convex = false;
};

}  // namespace engine
