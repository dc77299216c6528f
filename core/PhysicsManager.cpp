/*
 * Supplies layer masks worked out on first use, casts rays into a buffer reused by each cast, and
 * does box and wall geometry. An instance notes the world's gravity when it wakes; restoring
 * returns to that value, and destroying the instance restores too, so an override does not outlast
 * it.
 */
#include "core/PhysicsManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

using engine::LayerMask;
using engine::Physics;
using engine::Vector3;

namespace {
int LayerBit(int layer) { return layer < 0 ? 0 : 1 << layer; }
}  // namespace

// The layer names are the engine's fixed table, so each mask is the same
// whenever it is first asked for: a query made before the gameplay scene's
// manager wakes (or after it is gone) sees the real layers, never none.
int PhysicsManager::GetEnvironmentLayerMask() {
  static const int mask =
      LayerMask::GetMask("Environment", "EnvironmentRigidBodies", "UnderArea", "CharacterOnlyCollider");
  return mask;
}

int PhysicsManager::GetBodyPartsLayerMask() {
  static const int mask = LayerMask::GetMask("BodyPart");
  return mask;
}

int PhysicsManager::GetBodyPartHitBoxMask() {
  static const int mask = LayerMask::GetMask("BodyPartHitBox");
  return mask;
}

int PhysicsManager::GetBattlecruiserShieldMask() {
  static const int mask = LayerMask::GetMask("BattlecruiserShield");
  return mask;
}

int PhysicsManager::GetBattleCruiserShieldLayer() {
  static const int layer = LayerMask::NameToLayer("BattlecruiserShield");
  return layer;
}

void PhysicsManager::Awake() {
  Singleton<PhysicsManager>::Awake();
  _defaultRigidBodyGravity = Physics::gravity();
  _hasGravityOverride = false;
}

void PhysicsManager::OnDestroy() { RestoreRigidBodyGravity(); }

// The range test comes before the shift, because shifting an int by its full width or more is
// undefined.
bool PhysicsManager::IsEnvironment(int layer) {
  return layer >= 0 && layer < LayerMask::kLayerCount && (GetEnvironmentLayerMask() & LayerBit(layer)) != 0;
}

int PhysicsManager::RaycastAgainstBodyPartsNonAlloc(const Vector3& startPos, const Vector3& endPos) {
  const Vector3 delta = endPos - startPos;
  const float distance = delta.magnitude();
  // Equal points give no direction to cast in, only a division by zero. The buffer then still
  // holds the previous cast's hits, so readers go by the returned count.
  if (distance <= 0.0f) return 0;
  return Physics::RaycastNonAlloc(startPos, delta / distance, _bodyPartRayCastHits, distance, GetBodyPartsLayerMask(),
                                  Physics::QTI::Collide);
}

// The inverse transform brings the point into the box's own space, where the raw size applies.
// With a size of 2 on x, half is 1: 0.99 is inside, 1 is outside.
bool PhysicsManager::IsPointInsideBoxcollider(const engine::BoxCollider& boxCollider, const Vector3& point) const {
  const Vector3 local = boxCollider.transform()->InverseTransformPoint(point) - boxCollider.center();
  const Vector3 half = boxCollider.size() * 0.5f;
  return std::fabs(local.x) < std::fabs(half.x) && std::fabs(local.y) < std::fabs(half.y) &&
         std::fabs(local.z) < std::fabs(half.z);
}

// Turns the normal's elevation by 90 degrees within its vertical plane. Normal (0.6, 0.8, 0) has h
// 0.6 and an elevation of about 53 degrees; up gives 143 and the vector (-0.8, 0.6, 0).
Vector3 PhysicsManager::GetVectorAlongVerticalWall(const Vector3& wallNormal, bool directionIsUp) {
  const float h = std::sqrt(wallNormal.x * wallNormal.x + wallNormal.z * wallNormal.z);
  float hx = 0.0f;
  float hz = 0.0f;
  // For a normal pointing straight up or down, hx and hz stay 0 and the result is close to the
  // zero vector.
  if (h > 0.00001f) {
    hx = wallNormal.x / h;
    hz = wallNormal.z / h;
  }
  const float angle = std::atan2(wallNormal.y, h) + (directionIsUp ? 90.0f : -90.0f) * engine::Mathf::Deg2Rad;
  return Vector3{hx * std::cos(angle), std::sin(angle), hz * std::cos(angle)};
}

// Leaves the stored default alone, so after several overrides one restore still returns to the
// gravity found at waking.
void PhysicsManager::OverrideRigidbodyGravity(const Vector3& newGravity) {
  Physics::SetGravity(newGravity);
  _hasGravityOverride = true;
}

void PhysicsManager::RestoreRigidBodyGravity() {
  Physics::SetGravity(_defaultRigidBodyGravity);
  _hasGravityOverride = false;
}

engine::Template PhysicsManager::MakeTemplate() {
  return engine::Template("PhysicsManager", [](engine::GameObject& root, const engine::TemplateValues& values) {
    auto* physics = root.AddComponent<PhysicsManager>();
    physics->Gravity = values.GetFloat("Gravity", -20.0f);
    physics->GroundFrictionMultiplier = values.GetFloat("GroundFrictionMultiplier", physics->GroundFrictionMultiplier);
    physics->WallFrictionMultiplier = values.GetFloat("WallFrictionMultiplier", physics->WallFrictionMultiplier);
  });
}
