/*
 * Converts an object's transform into the matrix and the axis-aligned world box that renderers
 * need.
 */
#include "engine/render/WorldSpace.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

GpuMatrix WorldMatrix(const Transform& transform) { return DrawList::ToGpu(transform.localToWorldMatrix()); }

// Absolute matrix entries add up each axis's reach, so rotation cannot cancel it: half-sizes (1,
// 1, 0) turned 45 degrees about z give about 1.414 in x and y.
Bounds WorldBounds(const Transform& transform, const Bounds& local) {
  const Matrix4x4& m = transform.localToWorldMatrix();
  const Vector3 c = m.MultiplyPoint3x4(local.center());
  const Vector3 e = local.extents();
  Vector3 extents;
  for (int r = 0; r < 3; ++r)
    extents[r] = std::fabs(m(r, 0)) * e.x + std::fabs(m(r, 1)) * e.y + std::fabs(m(r, 2)) * e.z;
  return Bounds(c, extents * 2.0f);
}

}  // namespace engine
