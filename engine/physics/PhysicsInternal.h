#pragma once
// Private to the physics library: the Bullet side of colliders and bodies and
// the conversions between our math types and Bullet's. Included by .cpp files
// of this folder only.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactPairTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// False for a vector with a NaN or infinite coordinate (Bullet misbehaves on them).
inline bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

namespace detail {

// A collider's Bullet shape and what backs it (a mesh's arrays).
struct ShapeData {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  // The shape's pose in the collider's frame (its scaled centre).
  btVector3 offset{0, 0, 0};
  bool concave = false;
};

struct BodyNode;

// What the world keeps for a registered collider. A collider is either a
// child of its body's compound shape (solid colliders on a body) or has a
// collision object of its own (static colliders, triggers, controllers).
struct ColliderNode {
  enum class Kind { Static, Child, Trigger, Controller };
  static constexpr int kTag = 1;

  Collider* collider = nullptr;
  Kind kind = Kind::Static;
  ShapeData shape;
  std::unique_ptr<btCollisionObject> object;
  BodyNode* body = nullptr;
  int childIndex = -1;
  Vector3 scale = Vector3::one();
  btTransform world = btTransform::getIdentity();
  bool inBullet = false;
  bool detectCollisions = true;
  // The behaviours of the collider's own object pass over its trigger contacts.
  bool unheardByOwnObject = false;
  int layer = 0;
  std::size_t index = 0;
};

struct BodyNode {
  static constexpr int kTag = 2;

  Rigidbody* body = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  std::vector<ColliderNode*> children;
  std::vector<ColliderNode*> triggers;
  static constexpr std::size_t kTriggersReservedPerBody = 4;
  bool hasMoveTarget = false;
  btVector3 movePosition{0, 0, 0};
  btQuaternion moveRotation = btQuaternion::getIdentity();
  // The velocity before the last step: what a collision's relative velocity
  // reports (the solver has already stopped the body after it).
  btVector3 velocityBeforeStep{0, 0, 0};
  bool movePositionSet = false;
  bool moveRotationSet = false;
  bool inBullet = false;
  // Waiting in the sync's list for one bounds update (the body moved, or
  // children moved inside it: then its compound's bounds are recomputed).
  bool boundsPending = false;
  bool childBoundsPending = false;
  // The inverse of the body's pose as the sync numbered `inversePoseSync`
  // read it: its children moved in that sync share one.
  btTransform inversePose = btTransform::getIdentity();
  std::uint64_t inversePoseSync = 0;
  std::size_t index = 0;
};

inline ColliderNode* NodeOfShape(const btCollisionShape* shape) {
  return shape != nullptr ? static_cast<ColliderNode*>(shape->getUserPointer()) : nullptr;
}
inline ColliderNode* NodeOfObject(const btCollisionObject* object) {
  return object != nullptr && object->getUserIndex() == ColliderNode::kTag
             ? static_cast<ColliderNode*>(object->getUserPointer())
             : nullptr;
}
inline BodyNode* BodyOfObject(const btCollisionObject* object) {
  return object != nullptr && object->getUserIndex() == BodyNode::kTag
             ? static_cast<BodyNode*>(object->getUserPointer())
             : nullptr;
}

// Bullet's world, whose bounds update of each step leaves static objects
// (walls, floors, triggers, bodies without mass) alone: the engine updates a
// static object's bounds itself whenever it moves or rebuilds one, so
// bounding every one of them again each step would only repeat the last
// result. Moving objects (dynamic and kinematic bodies, controllers) are
// bounded as Bullet does.
class EngineDynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* object = m_collisionObjects[i];
      if (object->isStaticObject() && !object->isKinematicObject()) continue;
      if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
    }
  }
};

}  // namespace detail

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  btDefaultCollisionConfiguration configuration;
  // The makers of the convex and box contact searches the dispatcher uses in
  // place of Bullet's (see NearCallback).
  std::unique_ptr<btCollisionAlgorithmCreateFunc> convexSearchMaker;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSearchMaker;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  detail::EngineDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::unique_ptr<btOverlapFilterCallback> filter;

  std::vector<detail::ColliderNode*> colliders;
  // The transform of each collider, in the same order (scanned before queries).
  std::vector<Transform*> transforms;
  // What the last full pose sync saw: the transforms' change counter and the
  // registry's version. Equal values mean the scan would find nothing.
  std::uint64_t syncedChangeCount = ~std::uint64_t{0};
  std::uint64_t registryVersion = 0;
  std::uint64_t syncedRegistryVersion = ~std::uint64_t{0};
  // The layer change count when the colliders' layers were last read.
  std::uint64_t syncedLayerChanges = ~std::uint64_t{0};
  std::vector<detail::BodyNode*> bodies;
  // Nodes of colliders and bodies that left the world, kept for the next to
  // join: a pooled object re-enabled takes one back instead of a new one.
  std::vector<detail::ColliderNode*> spareColliders;
  std::vector<detail::BodyNode*> spareBodies;
  // Scratch of AddBody and RemoveBody: the colliders that change body.
  std::vector<detail::ColliderNode*> rehoming;
  std::unordered_set<std::uint64_t> ignoredPairs;

  // Contact bookkeeping, keyed by the instance ids of the two colliders.
  ContactPairTable pairs;
  std::vector<std::uint64_t> ended;
  int stepIndex = 0;
  Collision scratchA;
  Collision scratchB;
  std::vector<Transform*> changed;
  // Bodies whose bounds a sync updates once at its end, however many of
  // their children moved.
  std::vector<detail::BodyNode*> boundsPending;
  // Counts the syncs (full scans and subtrees); no transform moves within one.
  std::uint64_t syncIndex = 0;
  // Scratch of SyncSubtree.
  std::vector<Transform*> subtree;
  std::vector<Collider*> subtreeColliders;
  std::vector<Rigidbody*> subtreeBodies;
};

inline std::uint64_t PairKey(const Collider& a, const Collider& b) {
  auto ia = static_cast<std::uint32_t>(a.GetInstanceID());
  auto ib = static_cast<std::uint32_t>(b.GetInstanceID());
  if (ia > ib) std::swap(ia, ib);
  return (static_cast<std::uint64_t>(ia) << 32) | ib;
}

}  // namespace engine
