#pragma once
// The base of every collider: a shape on a game object that the physics world
// collides and queries. A collider joins the world while it is enabled on an
// active object; with a Rigidbody on its object or a parent it moves with that
// body, else it is static and follows its transform (synced before each step
// and each query). Triggers report overlaps instead of colliding.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

namespace detail {
struct ColliderNode;
struct ShapeData;
}  // namespace detail

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);

  // The body this collider moves with (on its object or a parent), or null.
  Rigidbody* attachedRigidbody() const;

  // The world-space box around the collider (empty at the object's position
  // while the collider is not in the world).
  Bounds bounds() const;
  // The point on the collider nearest to `position`; `position` itself when
  // inside. Non-convex meshes answer with their bounds.
  Vector3 ClosestPoint(const Vector3& position) const;
  // Casts a ray against this collider alone, ignoring layers and triggers.
  bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const;

  const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return _material; }
  void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
  // Colliders share materials: material() is sharedMaterial().
  const std::shared_ptr<PhysicMaterial>& material() const { return _material; }
  void SetMaterial(std::shared_ptr<PhysicMaterial> material) { SetSharedMaterial(std::move(material)); }

  // True while the collider is part of the physics world.
  bool inWorld() const { return _node != nullptr; }

 protected:
  Collider() = default;
  Collider(const Collider& other) : Behaviour(other), _isTrigger(other._isTrigger), _material(other._material) {}

  void OnEnable() override;
  void OnDisable() override;

  // Fills `out` with the shape at the given world scale, in the collider's
  // local frame (its centre included).
  virtual void BuildShape(detail::ShapeData& out, const Vector3& scale) const = 0;
  // Shape parameters changed: the world rebuilds the shape.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class CharacterController;
  friend struct detail::ColliderNode;

  bool _isTrigger = false;
  std::shared_ptr<PhysicMaterial> _material;
  detail::ColliderNode* _node = nullptr;
  PhysicsWorld* _world = nullptr;
};

}  // namespace engine
