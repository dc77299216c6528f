#pragma once
// Private to the physics library: a triangle mesh shape for meshes that are
// rebuilt often (voxel chunks cut by weapons). Triangles are binned into a
// uniform grid over the mesh's box, which takes a fraction of the time a
// bounding-volume tree takes to build and answers the box queries Bullet's
// collision, ray and sweep code asks of a concave shape.

#include <BulletCollision/CollisionShapes/btConcaveShape.h>

#include <cstdint>
#include <vector>

namespace engine::detail {

class TriangleGridShape final : public btConcaveShape {
 public:
  // `vertices` holds x, y, z per vertex and `indices` three per triangle;
  // both must outlive the shape.
  TriangleGridShape(const btScalar* vertices, int vertexCount, const int* indices, int triangleCount);

  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override;
  void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
  void setLocalScaling(const btVector3& scaling) override { _scaling = scaling; }
  const btVector3& getLocalScaling() const override { return _scaling; }
  void calculateLocalInertia(btScalar mass, btVector3& inertia) const override;
  const char* getName() const override { return "TriangleGrid"; }

 private:
  btVector3 Vertex(int index) const {
    const btScalar* v = _vertices + 3 * index;
    return {v[0], v[1], v[2]};
  }
  int CellOf(btScalar value, int axis) const;
  // Calls `visit` with the index of every grid cell the box [lo, hi] touches.
  template <class Visit>
  void ForEachCell(const btVector3& lo, const btVector3& hi, Visit&& visit) const {
    const int x0 = CellOf(lo.x(), 0), x1 = CellOf(hi.x(), 0);
    const int y0 = CellOf(lo.y(), 1), y1 = CellOf(hi.y(), 1);
    const int z0 = CellOf(lo.z(), 2), z1 = CellOf(hi.z(), 2);
    for (int z = z0; z <= z1; ++z) {
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) visit((z * _cells[1] + y) * _cells[0] + x);
      }
    }
  }

  const btScalar* _vertices;
  const int* _indices;
  int _triangleCount;
  btVector3 _min{0, 0, 0};
  btVector3 _max{0, 0, 0};
  btVector3 _cellSize{1, 1, 1};
  btVector3 _scaling{1, 1, 1};
  int _cells[3] = {1, 1, 1};
  std::vector<int> _cellStart;  // per cell, into _cellTriangles; one more at the end
  std::vector<int> _cellTriangles;
  std::vector<btVector3> _triangleMin;
  std::vector<btVector3> _triangleMax;
  mutable std::vector<std::uint32_t> _stamp;  // triangles already reported by the running query
  mutable std::uint32_t _query = 0;
};

}  // namespace engine::detail
