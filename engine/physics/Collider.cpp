/*
 * Ties a collider's lifetime and settings to the physics world, and queries its single shape
 * through Bullet. Enabling adds it to the current world, disabling or destroying removes it, and a
 * changed setting makes the world rebuild it while it holds a node. Bounds, nearest point and ray
 * tests follow one path: give a fallback answer without a shape, have the world sync poses, then
 * read the shape's world pose. The lookups at the end go through the stored collider and give null
 * without one.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// A child shape's pose is the body's world transform times its place in the compound, so it
// follows the body. Otherwise the node's own collision object supplies the pose, or the stored
// transform when there is none.
btTransform ShapeWorldOf(const detail::ColliderNode& node) {
  if (node.kind == detail::ColliderNode::Kind::Child && node.body != nullptr) {
    return node.body->rigid->getWorldTransform() * node.body->compound->getChildTransform(node.childIndex);
  }
  return node.object ? node.object->getWorldTransform() : node.world;
}

}  // namespace

// The derived part is already gone here, so removal must not reach BuildShape, which is pure
// virtual at this level.
Collider::~Collider() {
  if (_node != nullptr && _world != nullptr) _world->RemoveCollider(*this);
}

void Collider::OnEnable() { PhysicsWorld::Current().AddCollider(*this); }

void Collider::OnDisable() {
  if (_world != nullptr) _world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  if (_node != nullptr) _world->RebuildCollider(*this);
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
  _material = std::move(material);
  if (_node != nullptr) _world->RebuildCollider(*this);
}

void Collider::ShapeChanged() {
  if (_node != nullptr) _world->RebuildCollider(*this);
}

// The body is found through the node, so a collider outside the world reports null even if its
// object has a Rigidbody.
Rigidbody* Collider::attachedRigidbody() const {
  if (_node != nullptr && _node->body != nullptr) return _node->body->body;
  return nullptr;
}

Bounds Collider::bounds() const {
  if (_node == nullptr || !_node->shape.shape) return Bounds(transform()->position(), Vector3::zero());
  if (_world != nullptr) _world->SyncPoses(false);
  btVector3 lo, hi;
  _node->shape.shape->getAabb(ShapeWorldOf(*_node), lo, hi);
  Bounds b;
  b.SetMinMax(FromBt(lo), FromBt(hi));
  return b;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  if (_node == nullptr || !_node->shape.shape) return position;
  if (_world != nullptr) _world->SyncPoses(false);
  const btCollisionShape* shape = _node->shape.shape.get();
  if (!shape->isConvex()) return bounds().ClosestPoint(position);
  btSphereShape point(0.0f);
  point.setMargin(0.0f);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  // The query point is a sphere of zero radius and margin, passed as shape A. The collider has to
  // stay shape B, because the point Bullet reports lies on B.
  btGjkPairDetector gjk(&point, static_cast<const btConvexShape*>(shape), &simplex, &epa);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = btTransform(btQuaternion::getIdentity(), ToBt(position));
  input.m_transformB = ShapeWorldOf(*_node);
  btPointCollector output;
  gjk.getClosestPoints(input, output, nullptr);
  // A distance of zero or less means the position touches the shape or is inside it.
  if (!output.m_hasResult || output.m_distance <= 0.0f) return position;
  return FromBt(output.m_pointInWorld);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const {
  if (_node == nullptr || !_node->shape.shape) return false;
  if (_world != nullptr) _world->SyncPoses(false);
  // An infinite or NaN limit becomes 100000 and a negative one becomes 0.
  const float length = std::isfinite(maxDistance) ? std::max(0.0f, std::min(maxDistance, 100000.0f)) : 100000.0f;
  const btVector3 from = ToBt(ray.origin());
  const btVector3 to = from + ToBt(ray.direction()) * length;
  const btTransform pose = ShapeWorldOf(*_node);
  // Bullet wants a collision object beside the shape; a child borrows its body's. Shape and pose
  // are passed separately, so the compound's other children are not tested.
  btCollisionObject* object =
      _node->object ? _node->object.get() : (_node->body != nullptr ? _node->body->rigid.get() : nullptr);
  if (object == nullptr) return false;
  btCollisionWorld::ClosestRayResultCallback result(from, to);
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), object, _node->shape.shape.get(), pose,
                                  result);
  if (!result.hasHit()) return false;
  // The fraction runs along the cast segment: 0.25 of a length of 50 gives 12.5, a true distance
  // when the ray's direction has unit length. A miss leaves hitInfo untouched.
  hitInfo = RaycastHit(const_cast<Collider*>(this), FromBt(result.m_hitPointWorld),
                       FromBt(result.m_hitNormalWorld.safeNormalize()), result.m_closestHitFraction * length);
  return true;
}

// Small accessors of the hit and contact types.

Rigidbody* RaycastHit::rigidbody() const { return _collider != nullptr ? _collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return _collider != nullptr ? _collider->transform() : nullptr; }

GameObject* Collision::gameObject() const { return _collider != nullptr ? _collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return _collider != nullptr ? _collider->transform() : nullptr; }
// The smaller size wins: with 6 contacts and room for 4, the first 4 are copied and 4 is returned.
int Collision::GetContacts(std::span<ContactPoint> buffer) const {
  const std::size_t n = std::min(buffer.size(), _contacts.size());
  std::copy_n(_contacts.begin(), n, buffer.begin());
  return static_cast<int>(n);
}

Rigidbody* ControllerColliderHit::rigidbody() const {
  return _collider != nullptr ? _collider->attachedRigidbody() : nullptr;
}
GameObject* ControllerColliderHit::gameObject() const {
  return _collider != nullptr ? _collider->gameObject() : nullptr;
}
Transform* ControllerColliderHit::transform() const { return _collider != nullptr ? _collider->transform() : nullptr; }

}  // namespace engine
