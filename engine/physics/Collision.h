#pragma once
// What a collision callback receives: the other collider and body, the
// contact points, the relative velocity and the impulse of the step. Valid
// for the callback only; the engine reuses it.

#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch. The normal points from the other
// collider towards this one; separation is negative while they overlap.
struct ContactPoint {
  Vector3 point = Vector3::zero();
  Vector3 normal = Vector3::zero();
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  float separation = 0.0f;
  float impulse = 0.0f;
};

class Collision {
 public:
  Collider* collider() const { return _collider; }
  Rigidbody* rigidbody() const { return _rigidbody; }
  GameObject* gameObject() const;
  Transform* transform() const;
  // This body's velocity minus the other's, as they met (before the step
  // that found the contact).
  const Vector3& relativeVelocity() const { return _relativeVelocity; }
  // The total impulse the solver applied between the pair this step.
  const Vector3& impulse() const { return _impulse; }
  int contactCount() const { return static_cast<int>(_contacts.size()); }
  std::span<const ContactPoint> contacts() const { return _contacts; }
  const ContactPoint& GetContact(int index) const { return _contacts.at(static_cast<std::size_t>(index)); }
  // Copies up to buffer.size() contacts, returning how many.
  int GetContacts(std::span<ContactPoint> buffer) const;

 private:
  friend class PhysicsWorld;
  Collider* _collider = nullptr;
  Rigidbody* _rigidbody = nullptr;
  Vector3 _relativeVelocity = Vector3::zero();
  Vector3 _impulse = Vector3::zero();
  std::vector<ContactPoint> _contacts;
};

}  // namespace engine
