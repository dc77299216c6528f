/*
 * Builds a Bullet sphere from a centre and radius, reporting each change through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  _radius = std::fabs(radius);
  ShapeChanged();
}

void SphereCollider::BuildShape(detail::ShapeData& out, const Vector3& scale) const {
  // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) gives 1.5.
  const float s = std::max({scale.x, scale.y, scale.z});
  out.shape = std::make_unique<btSphereShape>(std::max(_radius * s, 1e-4f));
  out.offset = ToBt(Vector3::Scale(_center, scale));
}

}  // namespace engine
