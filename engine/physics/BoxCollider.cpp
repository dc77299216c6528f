/*
 * Keeps a box's centre and size and builds a Bullet box from them, with each setter announcing the
 * change through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  _size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  ShapeChanged();
}

void BoxCollider::BuildShape(detail::ShapeData& out, const Vector3& scale) const {
  const Vector3 half = Vector3::Scale(_size, scale) * 0.5f;
  constexpr float kMin = 1e-4f;
  // Bullet takes half extents: size 2 at scale 3 gives 3.
  out.shape =
      std::make_unique<btBoxShape>(btVector3(std::max(half.x, kMin), std::max(half.y, kMin), std::max(half.z, kMin)));
  out.offset = ToBt(Vector3::Scale(_center, scale));
}

}  // namespace engine
