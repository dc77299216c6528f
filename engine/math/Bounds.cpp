/*
 * Clips the ray against the box's three pairs of planes and keeps the overlap of the entry and
 * exit distances; distance is written only on a hit.
 */
#include "engine/math/Bounds.h"

#include <cmath>

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  float tNear = -Mathf::Infinity;
  float tFar = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin()[axis];
    const float d = ray.direction()[axis];
    if (std::fabs(d) < 1e-12f) {
      if (o < lo[axis] || o > hi[axis]) return false;  // parallel and outside the slab
      continue;
    }
    float t0 = (lo[axis] - o) / d;
    float t1 = (hi[axis] - o) / d;
    // Going from 5 towards -1 through -1..1 gives 6 and 4, swapped to 4 and 6.
    if (t0 > t1) {
      const float t = t0;
      t0 = t1;
      t1 = t;
    }
    tNear = Mathf::Max(tNear, t0);
    tFar = Mathf::Min(tFar, t1);
    if (tNear > tFar || tFar < 0.0f) return false;
  }
  distance = Mathf::Max(tNear, 0.0f);
  return true;
}

}  // namespace engine
