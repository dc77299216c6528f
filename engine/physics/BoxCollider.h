#pragma once
// A box collider: centre and size in the object's local space.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;

  const Vector3& center() const { return _center; }
  void SetCenter(const Vector3& center);
  const Vector3& size() const { return _size; }
  void SetSize(const Vector3& size);

 protected:
  void BuildShape(detail::ShapeData& out, const Vector3& scale) const override;

 private:
  Vector3 _center = Vector3::zero();
  Vector3 _size = Vector3::one();
};

}  // namespace engine
