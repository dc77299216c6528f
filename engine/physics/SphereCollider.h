#pragma once
// A sphere collider: centre in local space and radius (scaled by the largest
// axis of the object's scale).

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider&) = default;

  const Vector3& center() const { return _center; }
  void SetCenter(const Vector3& center);
  float radius() const { return _radius; }
  void SetRadius(float radius);

 protected:
  void BuildShape(detail::ShapeData& out, const Vector3& scale) const override;

 private:
  Vector3 _center = Vector3::zero();
  float _radius = 0.5f;
};

}  // namespace engine
