#pragma once
// A capsule collider: centre, radius, total height (caps included) and the
// local axis it stands along (0 = X, 1 = Y, 2 = Z).

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(const CapsuleCollider&) = default;

  const Vector3& center() const { return _center; }
  void SetCenter(const Vector3& center);
  float radius() const { return _radius; }
  void SetRadius(float radius);
  float height() const { return _height; }
  void SetHeight(float height);
  int direction() const { return _direction; }
  void SetDirection(int axis);

 protected:
  void BuildShape(detail::ShapeData& out, const Vector3& scale) const override;

 private:
  Vector3 _center = Vector3::zero();
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace engine
