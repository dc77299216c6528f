/*
 * Keeps the measures of a capsule and builds the Bullet capsule for its axis, with each accepted
 * change announced through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = std::fabs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = std::fabs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // A bad axis leaves the current direction and shape untouched.
  if (axis < 0 || axis > 2) {
    Debug::LogError(Format("CapsuleCollider direction must be 0, 1 or 2, got {}", axis));
    return;
  }
  _direction = axis;
  ShapeChanged();
}

void CapsuleCollider::BuildShape(detail::ShapeData& out, const Vector3& scale) const {
  // The radius scales with the larger of the two axes across the capsule.
  const float along = _direction == 0 ? scale.x : (_direction == 1 ? scale.y : scale.z);
  const float across = _direction == 0   ? std::max(scale.y, scale.z)
                       : _direction == 1 ? std::max(scale.x, scale.z)
                                         : std::max(scale.x, scale.y);
  const float radius = std::max(_radius * across, 1e-4f);
  // Bullet wants the length between the cap centres, not the total height: height 2 with radius
  // 0.5 gives 1. A height below the diameter gives 0, which is a sphere.
  const float cylinder = std::max(_height * along - 2.0f * radius, 0.0f);
  switch (_direction) {
    case 0: out.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder); break;
    case 2: out.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder); break;
    // The plain btCapsuleShape stands along Y.
    default: out.shape = std::make_unique<btCapsuleShape>(radius, cylinder); break;
  }
  out.offset = ToBt(Vector3::Scale(_center, scale));
}

}  // namespace engine
