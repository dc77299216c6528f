#pragma once
// A small flying cube of the summon-ally ability: while idle it orbits its
// owner loosely; sent off, it accelerates in a straight line to its batch's
// point (which rides along with the robot being built), waits there, makes the
// constructor put its voxels back, tells the ability and returns to its pool.
#include "core/PooledObject.h"
#include "core/util/MinMaxRange.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class SummonAllyAbility;
class VoxelVolumeConstructor;
class PooledTemplateReference;

class ConstructionCube : public engine::Behaviour {
 public:
  static constexpr const char* kTemplateName = "Story/ConstructionCube";
  // A point farther than this is reached in one frame.
  static constexpr float kJumpDistance = 120.0f;

  float IdleOrbitDistance = 1.5f;
  MinMaxRange IdleOrbitSpeed{4.0f, 8.0f};
  float AccelerationSpeed = 40.0f;
  float MaxSpeed = 30.0f;
  float ArrivedThreshold = 0.15f;
  float WaitAfterArrive = 0.05f;

  // The cube as the attack manager's pool makes it, from data/templates/Story/ConstructionCube.json.
  static engine::Template MakeTemplate();

  void EnterIdleMode(engine::Transform* idleTarget);
  void FlyToPositionAndSpawnVoxels(SummonAllyAbility* ability, const engine::Vector3& targetPosition,
                                   VoxelVolumeConstructor* constructor, int voxelsToSpawn);
  bool IsIdle() const { return _isInIdleMode; }
  void SetAccelerationMultiplier(float multiplier) { _accelerationMultiplier = multiplier; }
  void DisableAndReturnToPool();
  PooledTemplateReference* GetPooledTemplateReference();
  const engine::Vector3& GetVelocity() const { return _velocity; }
  float GetSpeed() const { return _speed; }
  bool IsFlyingToTarget() const { return _isFlyingToTarget; }

 protected:
  void Update() override;

 private:
  engine::Vector3 _targetPosition;
  bool _isInIdleMode = false;
  bool _isFlyingToTarget = false;
  engine::Vector3 _velocity;
  engine::Ref<VoxelVolumeConstructor> _targetConstructor;
  engine::Ref<engine::Transform> _targetTransform;
  int _numVoxelsToSpawn = 0;
  float _accelerationMultiplier = 1.0f;
  engine::Vector3 _targetTransformPositionLastFrame;
  float _speed = 0.0f;  // kept when the cube is reused
  engine::Ref<SummonAllyAbility> _ownerAbility;
  engine::Ref<PooledTemplateReference> _pooledTemplateReference;
  float _timeToSpawnVoxelsAndDestroyThis = -1.0f;
};
