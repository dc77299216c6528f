#pragma once
// The body of a spider walker: a physics body hovering on four legs. Every
// physics step it decides whether the walker stands (three legs down, or its
// head on the ground), bounces, is pushed up or falls, moves it with its
// character capsule (bouncing off walls), tilts it towards the side whose
// legs hang higher, and measures the ground under its head.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "voxels/bodyparts/BaseBodyPart.h"
#include "voxels/bodyparts/DamageSourceType.h"

class ConveyorBelt;
class SpiderLegIKController;

namespace engine {
class CharacterController;
class Rigidbody;
}  // namespace engine

class SpiderBodyBalancer : public engine::Behaviour {
 public:
  engine::Ref<SpiderLegIKController> FrontRightLeg;
  engine::Ref<SpiderLegIKController> FrontLeftLeg;
  engine::Ref<SpiderLegIKController> BackRightLeg;
  engine::Ref<SpiderLegIKController> BackLeftLeg;
  engine::Ref<BaseBodyPart> HeadBodyPart;
  engine::Ref<engine::Transform> HeadRaycastPosition;
  float HeadTopRaycastBuffer = 0.0f;  // kept with the tuning; not read
  float MaxAngleToRotate = 30.0f;
  float GroundFrictionMultiplier = 0.0f;
  float RotationMultiplierAfterDamage = 0.0f;
  float RotationMultiplierIdle = 0.0f;
  float WaitBeforeReturningToidle = 0.0f;
  float IsOnGroundBufferLegs = 0.0f;
  float IsOnGroundBufferHead = 0.0f;
  float HeadDistanceToApplyFriction = 0.0f;
  float GravityMultiplier = 0.0f;
  float HeadBounceFraction = 0.0f;
  float GroundedUpwardAcceleration = 0.0f;
  float GroundedDownwardAcceleration = 0.0f;
  float MaxBounceVelocity = 0.0f;
  float HeadDistanceToStopPushingUp = 0.0f;

  void SetVelocity(const engine::Vector3& velocity) { _velocity = velocity; }
  void AddVelocity(const engine::Vector3& velocity) { _velocity += velocity; }
  void AddYVelocity(float y) { _velocity.y += y; }
  engine::Vector3 GetVelocity() const { return _velocity; }
  bool IsOnGround() const { return _isOnGround; }
  bool IsHeadOnGround() const { return _isHeadOnGround; }
  float GetHeadDistanceToGround() const { return _headDistanceToGround; }
  bool HasHeadHitCeilingRecently() const;
  void RefreshLegConnectionToBodyNextFrame() { _shouldRefreshLegConnectionNextFrame = true; }
  void OnLegDamaged();
  engine::Vector3 GetGroundedPointClosestTo(const engine::Vector3& position) const;
  ConveyorBelt* GetConveyorBeltUnderFeet() const;
  // Offered for aiming at the legs.
  std::optional<engine::Vector3> GetLegPositionForAIToAimAt() const;
  void AddLegPositionToList(std::vector<engine::Vector3>& list) const;
  static engine::Vector3 GetGroundPlantLocation(const engine::Vector3& position);
  static float getAngleDeltaBetweenPositions(const engine::Vector3& a, const engine::Vector3& b);
  // The belt a ray hit, through the component cache when there is one.
  static ConveyorBelt* ConveyorBeltOf(engine::Transform* hitTransform);

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void onHeadDamaged(int attackID, engine::Vector3 impactDirection, Character* damageOrigin,
                     DamageSourceType damageSourceType);
  void onOwnerDied();
  void move(float dt);
  void tilt(float dt);
  // The head's height above the ground from `raise` above the ray point; none on a miss.
  std::optional<float> castHeadRay(float raise, ConveyorBelt*& belt) const;
  std::array<SpiderLegIKController*, 4> legs() const;  // front right, front left, back right, back left

  float _timeToReturnToIdle = 0.0f;
  float _lastTimeHeadHitCeiling = 0.0f;
  engine::Vector3 _velocity = engine::Vector3::zero();
  bool _isOnGround = false;
  bool _isHeadOnGround = false;
  bool _shouldRefreshHeadMinYNextFrame = false;
  bool _shouldRefreshLegConnectionNextFrame = false;
  engine::Ref<engine::Rigidbody> _rigidBody;
  engine::Ref<engine::CharacterController> _characterController;
  engine::Ref<ConveyorBelt> _conveyorFromHeadRaycast;
  float _lastTimeTouchedGround = 0.0f;
  float _headDistanceToGround = 0.0f;
  bool _simulationWaitingForLevelToSpawn = false;
  engine::Ref<Character> _owner;
};
