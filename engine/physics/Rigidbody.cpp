/*
 * Keeps a body's settings in fields and, while the body has a node in the physics world, passes
 * changes on to Bullet. Enabling joins the current world and disabling leaves it; a non-null _node
 * is the test for being in it. Mass, drag and flag setters store first and then call
 * BodySettingsChanged, so a body out of the world just keeps the values. Velocity and pose getters
 * read Bullet when there is a node and the field or transform otherwise. Forces are not stored:
 * without a node, or on a kinematic body, they are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

// Velocities are read through the getters, so copying a moving body takes its live speed from
// Bullet, not the last value set. _node and _world are left out and stay null: the copy is in no
// world until it is enabled itself.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      _mass(other._mass),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _isKinematic(other._isKinematic),
      _useGravity(other._useGravity),
      _detectCollisions(other._detectCollisions),
      _contactGroup(other._contactGroup),
      _constraints(other._constraints),
      _velocity(other.velocity()),
      _angularVelocity(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
  if (_node != nullptr && _world != nullptr) _world->RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (_world != nullptr) _world->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
  // Written as a negated test so that NaN is caught along with zero and negative values.
  if (!(mass > 0.0f)) {
    Debug::LogWarning(Format("Rigidbody on '{}': mass must be positive, got {}", gameObject()->name(), mass));
    mass = 1e-7f;
  }
  _mass = mass;
  if (_node != nullptr) _world->BodySettingsChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
  _drag = std::max(0.0f, drag);
  if (_node != nullptr) _world->BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = std::max(0.0f, drag);
  if (_node != nullptr) _world->BodySettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  if (_node != nullptr) {
    // Speed from the solver must not linger once code moves the body, so both velocities are
    // cleared before the world applies the new mode.
    if (kinematic) {
      _node->rigid->setLinearVelocity(btVector3(0, 0, 0));
      _node->rigid->setAngularVelocity(btVector3(0, 0, 0));
    }
    _world->BodySettingsChanged(*this);
  }
}

void Rigidbody::SetUseGravity(bool use) {
  if (_useGravity == use) return;
  _useGravity = use;
  if (_node != nullptr) _world->BodySettingsChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  _constraints = constraints;
  if (_node != nullptr) _world->BodySettingsChanged(*this);
}

void Rigidbody::SetDetectCollisions(bool detect) {
  if (_detectCollisions == detect) return;
  _detectCollisions = detect;
  if (_node != nullptr) _world->BodySettingsChanged(*this);
}

Vector3 Rigidbody::velocity() const { return _node != nullptr ? FromBt(_node->rigid->getLinearVelocity()) : _velocity; }

// The field is written in every case, but Bullet gets the value only for a dynamic body in the
// world. On a kinematic one velocity() goes on returning Bullet's value, not the one set here.
void Rigidbody::SetVelocity(const Vector3& velocity) {
  _velocity = velocity;
  if (_node != nullptr && !_isKinematic) {
    _node->rigid->setLinearVelocity(ToBt(velocity));
    // Setting a velocity does not wake a sleeping Bullet body, which would then stay where it is.
    _node->rigid->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  return _node != nullptr ? FromBt(_node->rigid->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  _angularVelocity = velocity;
  if (_node != nullptr && !_isKinematic) {
    _node->rigid->setAngularVelocity(ToBt(velocity));
    _node->rigid->activate(true);
  }
}

Vector3 Rigidbody::position() const {
  return _node != nullptr ? FromBt(_node->rigid->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
  return _node != nullptr ? FromBt(_node->rigid->getWorldTransform().getRotation()) : transform()->rotation();
}

// Goes to the transform, not to Bullet, so position() of a body in the world can return the old
// place until the transforms are synced.
void Rigidbody::SetPosition(const Vector3& position) { transform()->SetPosition(position); }
void Rigidbody::SetRotation(const Quaternion& rotation) { transform()->SetRotation(rotation); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (_node == nullptr || _isKinematic) return;
  btRigidBody& rigid = *_node->rigid;
  const btVector3 f = ToBt(force);
  // Bullet divides by mass, so the two modes that ignore mass multiply by it first: a
  // VelocityChange of 3 on mass 2 is an impulse of 6, which adds 3 to the speed. Forces act over
  // the step, impulses at once.
  switch (mode) {
    case ForceMode::Force: rigid.applyCentralForce(f); break;
    case ForceMode::Acceleration: rigid.applyCentralForce(f * _mass); break;
    case ForceMode::Impulse: rigid.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rigid.applyCentralImpulse(f * _mass); break;
  }
  rigid.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (_node == nullptr || _isKinematic) return;
  btRigidBody& rigid = *_node->rigid;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: rigid.applyTorque(t); break;
    case ForceMode::Impulse: rigid.applyTorqueImpulse(t); break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // Scaled by the inertia so the change does not depend on the mass.
      const btVector3 inertia = rigid.getInvInertiaDiagLocal();
      // `inertia` holds inverse values along the body's own axes, so the torque is turned into
      // those axes, divided, and turned back. With an inverse of 0.5, a local 3 becomes 6, and
      // Bullet's multiplication by 0.5 gives 3 again. An axis with inverse 0 cannot turn and gets
      // 0, which also avoids dividing by zero.
      const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
      const btVector3 local = basis.transpose() * t;
      const btVector3 scaled(inertia.x() > 0 ? local.x() / inertia.x() : 0,
                             inertia.y() > 0 ? local.y() / inertia.y() : 0,
                             inertia.z() > 0 ? local.z() / inertia.z() : 0);
      const btVector3 world = basis * scaled;
      if (mode == ForceMode::Acceleration) {
        rigid.applyTorque(world);
      } else {
        rigid.applyTorqueImpulse(world);
      }
      break;
    }
  }
  rigid.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (_node == nullptr || _isKinematic) return;
  btRigidBody& rigid = *_node->rigid;
  const btVector3 f =
      mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? ToBt(force) * _mass : ToBt(force);
  // Bullet wants the point relative to the body's origin, in world axes; the offset is what adds
  // turn to the push.
  const btVector3 arm = ToBt(position) - rigid.getWorldTransform().getOrigin();
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    rigid.applyForce(f, arm);
  } else {
    rigid.applyImpulse(f, arm);
  }
  rigid.activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (_node == nullptr || _isKinematic) return;
  const Vector3 centre = explosionPosition - Vector3::up() * upwardsModifier;
  const Vector3 offset = position() - centre;
  const float distance = offset.magnitude();
  // Distance is measured from the lowered centre, so a large upwardsModifier can put a body out of
  // reach. With force 100 and radius 10, a body 4 away gets 100 * (1 - 0.4) = 60.
  if (explosionRadius > 0.0f && distance > explosionRadius) return;
  const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
  // A body right at the centre has no direction to be pushed in, and dividing by its distance
  // would blow up, so it goes straight up.
  const Vector3 direction = distance > 1e-6f ? offset / distance : Vector3::up();
  AddForce(direction * (explosionForce * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (_node == nullptr) {
    transform()->SetPosition(position);
    return;
  }
  if (!_isKinematic) {
    // A dynamic body is placed directly.
    transform()->SetPosition(position);
    return;
  }
  // Only the target is recorded; the transform is untouched here, and a second call before the
  // step replaces the first.
  _node->movePosition = ToBt(position);
  _node->movePositionSet = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (_node == nullptr || !_isKinematic) {
    transform()->SetRotation(rotation);
    return;
  }
  _node->moveRotation = ToBt(rotation.normalized());
  _node->moveRotationSet = true;
}

bool Rigidbody::IsSleeping() const {
  if (_node == nullptr) return false;
  return _node->rigid->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (_node == nullptr || _isKinematic) return;
  // Velocities are cleared first so the body does not resume its old motion when woken.
  _node->rigid->setLinearVelocity(btVector3(0, 0, 0));
  _node->rigid->setAngularVelocity(btVector3(0, 0, 0));
  _node->rigid->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (_node != nullptr) _node->rigid->activate(true);
}

}  // namespace engine
