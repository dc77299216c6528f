#pragma once
// A simulated body: the colliders on its object and beneath it move with it
// as one. Dynamic bodies are moved by the solver (gravity, forces, contacts)
// and write their pose to the transform after each step; kinematic ones are
// moved by code (MovePosition / MoveRotation or the transform) and push
// dynamic bodies out of their way.

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyNode;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes the solver may not move or turn the body along.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class Rigidbody : public Behaviour {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float mass() const { return _mass; }
  void SetMass(float mass);
  float drag() const { return _drag; }
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  RigidbodyConstraints constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  bool detectCollisions() const { return _detectCollisions; }
  void SetDetectCollisions(bool detect);
  // Kinematic bodies of one contact group (other than 0, no group) and the
  // triggers they carry never touch each other, except a trigger on an
  // object of its own below the body with a listener there. Their pairs are
  // still found and kept as any others, so the rest of a step goes as it
  // would; only their contacts are not worked out, and none is reported. A
  // change takes effect at the next step.
  int contactGroup() const { return _contactGroup; }
  void SetContactGroup(int group) { _contactGroup = group; }

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  // In radians per second.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);

  Vector3 position() const;
  Quaternion rotation() const;
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // A push away from `explosionPosition` that falls off linearly to nothing
  // at `explosionRadius` (radius 0: no fall-off); `upwardsModifier` moves the
  // apparent centre down so the push lifts.
  void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  // For kinematic bodies: where the body is at the end of the next step,
  // moving through the space between (so it pushes what is in the way).
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  bool inWorld() const { return _node != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct detail::BodyNode;

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _isKinematic = false;
  bool _useGravity = true;
  bool _detectCollisions = true;
  int _contactGroup = 0;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  Vector3 _velocity = Vector3::zero();
  Vector3 _angularVelocity = Vector3::zero();
  detail::BodyNode* _node = nullptr;
  PhysicsWorld* _world = nullptr;
};

}  // namespace engine
