/*
 * Bins the triangles of a mesh into a uniform grid when built, then answers box queries by
 * visiting the cells the box touches. The constructor computes one box per triangle once, so
 * moving the vertices afterwards leaves boxes and grid stale. Grid and boxes stay in the unscaled
 * frame and the scale is applied per query, so a change of scale needs no rebuild. Queries on one
 * shape must not overlap, because they share the mutable stamps and query counter.
 */
#include "engine/physics/TriangleGridShape.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <LinearMath/btAabbUtil2.h>

namespace engine::detail {

TriangleGridShape::TriangleGridShape(const btScalar* vertices, int vertexCount, const int* indices, int triangleCount)
    : _vertices(vertices), _indices(indices), _triangleCount(triangleCount) {
  // Bullet reads this type to treat the shape as concave and fetch its triangles through
  // processAllTriangles.
  m_shapeType = CUSTOM_CONCAVE_SHAPE_TYPE;
  _triangleMin.resize(static_cast<std::size_t>(triangleCount));
  _triangleMax.resize(static_cast<std::size_t>(triangleCount));
  _stamp.assign(static_cast<std::size_t>(triangleCount), 0);
  // Starts as an inverted box, so the first triangle replaces both corners.
  _min = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  _max = -_min;
  for (int t = 0; t < triangleCount; ++t) {
    btVector3 lo = Vertex(indices[3 * t]);
    btVector3 hi = lo;
    for (int k = 1; k < 3; ++k) {
      const btVector3 v = Vertex(indices[3 * t + k]);
      lo.setMin(v);
      hi.setMax(v);
    }
    _triangleMin[static_cast<std::size_t>(t)] = lo;
    _triangleMax[static_cast<std::size_t>(t)] = hi;
    _min.setMin(lo);
    _max.setMax(hi);
  }
  // With no triangles the box would still be inverted; it collapses to the origin instead.
  if (triangleCount == 0 || vertexCount == 0) {
    _min = _max = btVector3(0, 0, 0);
  }
  // About two triangles per cell, cells as cubic as the box allows.
  const btVector3 extent = (_max - _min).absolute() + btVector3(1e-4f, 1e-4f, 1e-4f);
  // The small padding on the extent keeps the volume above zero for a flat mesh, so the side is
  // never zero.
  const btScalar volume = extent.x() * extent.y() * extent.z();
  const btScalar target = std::max<btScalar>(1, static_cast<btScalar>(triangleCount) / 2);
  const btScalar side = std::cbrt(volume / target);
  for (int axis = 0; axis < 3; ++axis) {
    // For example, 20 triangles in a 2 x 2 x 2 box aim at 10 cells: side is about 0.93 and each
    // axis gets ceil(2.15) = 3 cells. The cap of 64 bounds the cell table.
    _cells[axis] = std::clamp(static_cast<int>(std::ceil(extent[axis] / side)), 1, 64);
    _cellSize[axis] = extent[axis] / static_cast<btScalar>(_cells[axis]);
  }
  // Two passes: count the triangles of each cell, then place them.
  const int cellCount = _cells[0] * _cells[1] * _cells[2];
  // Counts go one slot late so that the running sum turns them into starts: counts 2, 0, 3 become
  // 0, 2, 2, 5, and cell c owns the entries from start c up to start c + 1.
  _cellStart.assign(static_cast<std::size_t>(cellCount) + 1, 0);
  const auto forEachCell = [&](int t, auto&& visit) {
    ForEachCell(_triangleMin[static_cast<std::size_t>(t)], _triangleMax[static_cast<std::size_t>(t)], visit);
  };
  for (int t = 0; t < triangleCount; ++t)
    forEachCell(t, [&](int cell) { ++_cellStart[static_cast<std::size_t>(cell) + 1]; });
  for (int c = 0; c < cellCount; ++c)
    _cellStart[static_cast<std::size_t>(c) + 1] += _cellStart[static_cast<std::size_t>(c)];
  _cellTriangles.resize(static_cast<std::size_t>(_cellStart.back()));
  // A copy serves as the write cursor of each cell, leaving _cellStart intact for queries.
  std::vector<int> fill(_cellStart.begin(), _cellStart.end() - 1);
  for (int t = 0; t < triangleCount; ++t) {
    forEachCell(
        t, [&](int cell) { _cellTriangles[static_cast<std::size_t>(fill[static_cast<std::size_t>(cell)]++)] = t; });
  }
}

int TriangleGridShape::CellOf(btScalar value, int axis) const {
  const int cell = static_cast<int>(std::floor((value - _min[axis]) / _cellSize[axis]));
  // Values outside the box fall into the edge cells, so a query larger than the mesh still gives
  // valid indices.
  return std::clamp(cell, 0, _cells[axis] - 1);
}

void TriangleGridShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                            const btVector3& aabbMax) const {
  if (_triangleCount == 0) return;
  // Queries arrive in the scaled frame; the grid is unscaled.
  btVector3 lo = aabbMin, hi = aabbMax;
  for (int axis = 0; axis < 3; ++axis) {
    // A zero scale divides by 1 to avoid a division by zero.
    const btScalar s = _scaling[axis] != 0 ? _scaling[axis] : 1;
    lo[axis] = aabbMin[axis] / s;
    hi[axis] = aabbMax[axis] / s;
    // A negative scale reverses the interval: 2 to 6 at scale -2 becomes -1 to -3, swapped to -3
    // to -1.
    if (lo[axis] > hi[axis]) std::swap(lo[axis], hi[axis]);
  }
  if (!TestAabbAgainstAabb2(lo, hi, _min, _max)) return;
  // Zero is the stamp of a triangle not yet reported, so when the counter wraps the stamps are
  // reset and counting restarts at 1.
  if (++_query == 0) {
    std::fill(_stamp.begin(), _stamp.end(), 0u);
    _query = 1;
  }
  btVector3 triangle[3];
  ForEachCell(lo, hi, [&](int index) {
    const auto cell = static_cast<std::size_t>(index);
    for (int i = _cellStart[cell]; i < _cellStart[cell + 1]; ++i) {
      const int t = _cellTriangles[static_cast<std::size_t>(i)];
      std::uint32_t& stamp = _stamp[static_cast<std::size_t>(t)];
      // A triangle lies in every cell its box touches; the stamp lets it through once per query.
      if (stamp == _query) continue;
      stamp = _query;
      if (!TestAabbAgainstAabb2(lo, hi, _triangleMin[static_cast<std::size_t>(t)],
                                _triangleMax[static_cast<std::size_t>(t)])) {
        continue;
      }
      for (int k = 0; k < 3; ++k) triangle[k] = Vertex(_indices[3 * t + k]) * _scaling;
      callback->processTriangle(triangle, 0, t);
    }
  });
}

void TriangleGridShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
  const btVector3 margin(getMargin(), getMargin(), getMargin());
  const btVector3 lo = _min * _scaling;
  const btVector3 hi = _max * _scaling;
  // The absolute value keeps the half size positive when a negative scale swaps the corners.
  const btVector3 half = (hi - lo).absolute() * btScalar(0.5) + margin;
  const btVector3 centre = t((lo + hi) * btScalar(0.5));
  const btMatrix3x3 abs = t.getBasis().absolute();
  // Half size of the world box around the turned box: each world axis sums the absolute
  // contributions of the three local axes.
  const btVector3 extent(abs[0].dot(half), abs[1].dot(half), abs[2].dot(half));
  aabbMin = centre - extent;
  aabbMax = centre + extent;
}

void TriangleGridShape::calculateLocalInertia(btScalar, btVector3& inertia) const {
  // Meshes are static or kinematic: no inertia.
  inertia.setValue(0, 0, 0);
}

}  // namespace engine::detail
