#pragma once
// The flying garbage collectors: a propeller-driven body that flies straight
// to the positions its AI gives it, picks up the garbage lying around a point,
// carries it hanging below and drops it again. The AI steers it with
// SetTargetMovePosition and toggles holding with the attack key; the server
// moves it and flips the replicated holding flag, and every peer picks up and
// drops its own copies of the garbage as that flag changes.

#include <cstddef>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "net/schema/states/GarbageBotState.h"
#include "robots/Character.h"
#include "voxels/bodyparts/GarbageTarget.h"

class Rotator;
class WorldAudioSource;

namespace engine {
class ParticleSystem;
}  // namespace engine

class GarbageRobot : public Character {
 public:
  using ArrivedCallback = engine::Delegate<void()>;

  float CursorRotationSpeedHorizontal = 0.0f;  // kept with the tuning; not read
  float CursorRotationSpeedVertical = 0.0f;    // kept with the tuning; not read
  engine::Ref<engine::Transform> GarbageAttachPoint;
  engine::Ref<engine::ParticleSystem> CollectParticleSystem;
  float RadiusToPickUpGarbage = 0.0f;
  int MaxPiecesToPickUp = 0;
  float MoveStopDistance = 0.0f;
  float TimeToNavigateAroundObstacle = 0.0f;
  float RotationSpeed = 0.0f;
  engine::Ref<Rotator> PropellerRotator;

  void SetTargetMovePosition(const engine::Vector3& targetPosition, ArrivedCallback arrived = {});
  void StopMoving() { _isMoving = false; }
  bool IsMoving() const { return _isMoving; }
  bool IsHoldingGarbage() const;
  void PickUpGarbageTarget(GarbageTarget* garbageTarget);
  void DropAllGarbage(GarbageState newState);
  void SetCenterGarbageEnabled(bool enabled) { _centerGarbageDisabled = !enabled; }
  // Server: the garbage point the AI flies to, the centre of the second pick-up search.
  void SetGarbageTargetLocation(const engine::Vector3& location);
  const std::vector<engine::Ref<GarbageTarget>>& GetAttachedGarbage() const { return _attachedGarbagePieces; }
  int GetStuckCount() const { return _stuckCount; }
  const engine::Vector3& GetObstacleNavigationVector() const { return _obstacleNavigationVector; }
  bool IsNavigatingAroundObstacle() const;

  // Server: a frame with the attack key pressed flips holding and clears the
  // key; a client's copy changes nothing. True when flipped.
  static bool ApplyPrimaryAttack(IGarbageBotState& state, bool& primaryAttackPressed, bool isServer);
  // Indexes of the parts within the radius of the attach point or (when
  // given) of the target location, each once, in order, at most maxPieces.
  static std::vector<std::size_t> PickUpAllGarbageInRange(const IGarbageBotState& state,
                                                          const engine::Vector3& attachPoint, float radius,
                                                          std::size_t maxPieces,
                                                          const std::vector<engine::Vector3>& unclaimedParts,
                                                          bool searchTargetLocation = true);

  void Attached() override;
  void OnBodyPartsDamaged(BaseBodyPart* damagedBodyPart, const std::vector<BaseBodyPart*>& disconnectedBodyParts,
                          const engine::Vector3& impactDirection, int attackID, bool knockbackOnImpact,
                          Character* damageOrigin, DamageSourceType damageSourceType) override;
  // An evasive move on contact with the level (the collision of its body).
  void OnEnvironmentContact();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void onDeath(Character* killer, DamageSourceType damageSourceType, int attackID) override;

 private:
  IGarbageBotState* botState() const;
  void onIsHoldingGarbageChanged();
  void onGarbageTargetLocationChanged() { _hasGarbageTargetLocation = true; }
  void pickUpGarbage();
  void moveTowardsTarget(float dt);
  void stopRotorSound();

  engine::Vector3 _positionLastFrame = engine::Vector3::zero();  // kept; not read
  std::vector<engine::Ref<GarbageTarget>> _attachedGarbagePieces;
  bool _isMoving = false;
  engine::Vector3 _targetMovePosition = engine::Vector3::zero();
  ArrivedCallback _moveArrivedCallback;
  engine::Ref<WorldAudioSource> _helicopterAudio;
  float _timeToResumeNavigationAroundObstacle = -1000.0f;
  int _stuckCount = 0;
  engine::Vector3 _obstacleNavigationVector = engine::Vector3::zero();
  bool _centerGarbageDisabled = false;
  bool _hasGarbageTargetLocation = false;
  bool _toldManagerOfDeath = false;
};
