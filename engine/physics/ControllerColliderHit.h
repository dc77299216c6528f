#pragma once
// What the character controller's hit callback receives for each collider a
// move touched: where, the surface normal, and the move that touched it.

#include "engine/math/Vector3.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

class ControllerColliderHit {
 public:
  CharacterController* controller() const { return _controller; }
  Collider* collider() const { return _collider; }
  Rigidbody* rigidbody() const;
  GameObject* gameObject() const;
  Transform* transform() const;
  const Vector3& point() const { return _point; }
  const Vector3& normal() const { return _normal; }
  // The direction and length of the part of the move that touched.
  const Vector3& moveDirection() const { return _moveDirection; }
  float moveLength() const { return _moveLength; }

 private:
  friend class CharacterController;
  CharacterController* _controller = nullptr;
  Collider* _collider = nullptr;
  Vector3 _point = Vector3::zero();
  Vector3 _normal = Vector3::zero();
  Vector3 _moveDirection = Vector3::zero();
  float _moveLength = 0.0f;
};

}  // namespace engine
