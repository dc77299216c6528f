#pragma once
// One hit of a world query: where and what was hit. The collider pointer is
// valid for the current call (keep a Ref<Collider> to hold on to it).

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

class RaycastHit {
 public:
  RaycastHit() = default;
  RaycastHit(Collider* collider, const Vector3& point, const Vector3& normal, float distance, int triangleIndex = -1)
      : _collider(collider), _point(point), _normal(normal), _distance(distance), _triangleIndex(triangleIndex) {}

  Collider* collider() const { return _collider; }
  // The rigid body the collider is attached to, null for a static collider.
  Rigidbody* rigidbody() const;
  Transform* transform() const;
  const Vector3& point() const { return _point; }
  const Vector3& normal() const { return _normal; }
  float distance() const { return _distance; }
  // The triangle of a non-convex mesh collider that was hit, else -1.
  int triangleIndex() const { return _triangleIndex; }

  void SetPoint(const Vector3& point) { _point = point; }
  void SetDistance(float distance) { _distance = distance; }

 private:
  Collider* _collider = nullptr;
  Vector3 _point = Vector3::zero();
  Vector3 _normal = Vector3::zero();
  float _distance = 0.0f;
  int _triangleIndex = -1;
};

}  // namespace engine
