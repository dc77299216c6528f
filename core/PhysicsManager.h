#pragma once
// The physics layers the game's queries use, one shared buffer for ray casts
// against body parts, and the level's gravity override. The masks are static
// constants of the engine's fixed layer names: valid before a manager exists
// and after it is gone.

#include <array>
#include <span>

#include "core/Singleton.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Template;
}  // namespace engine

class PhysicsManager : public Singleton<PhysicsManager> {
 public:
  static constexpr int kBodyPartRayCastHitCount = 10;
  // The contact group of the humanoid robots' bodies and their swords' block
  // areas: no game rule reacts to one robot's parts or blade guard meeting
  // another's (blades, kick probes and the level still meet them all).
  static constexpr int kRobotContactGroup = 1;

  // Tuning read by the robot movement code.
  float Gravity = 0.0f;
  float GroundFrictionMultiplier = 1.0f;
  float WallFrictionMultiplier = 1.0f;

  // The manager with the world tuning the robots move by, from
  // data/templates/PhysicsManager.json (without its gravity a robot that
  // jumps never comes down).
  static engine::Template MakeTemplate();

  static int GetEnvironmentLayerMask();
  static int GetBodyPartsLayerMask();
  static int GetBodyPartHitBoxMask();
  static int GetBattlecruiserShieldMask();
  static int GetBattleCruiserShieldLayer();
  static bool IsEnvironment(int layer);

  // Casts from startPos towards endPos, no farther than endPos, against body
  // parts (triggers included). Returns how many hits were written, at most
  // ten, in no particular order; they stay valid until the next cast.
  int RaycastAgainstBodyPartsNonAlloc(const engine::Vector3& startPos, const engine::Vector3& endPos);
  std::span<const engine::RaycastHit> GetBodyPartRayCastHits() const { return _bodyPartRayCastHits; }

  // True when the point lies strictly inside the box on all three local axes.
  bool IsPointInsideBoxcollider(const engine::BoxCollider& boxCollider, const engine::Vector3& point) const;

  // The unit vector along a wall in the vertical plane of its normal, up or down.
  static engine::Vector3 GetVectorAlongVerticalWall(const engine::Vector3& wallNormal, bool directionIsUp);

  void OverrideRigidbodyGravity(const engine::Vector3& newGravity);
  void RestoreRigidBodyGravity();
  const engine::Vector3& GetDefaultGravity() const { return _defaultRigidBodyGravity; }
  bool HasGravityOverride() const { return _hasGravityOverride; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::array<engine::RaycastHit, kBodyPartRayCastHitCount> _bodyPartRayCastHits{};
  engine::Vector3 _defaultRigidBodyGravity;
  bool _hasGravityOverride = false;
};
