#pragma once
// A small flying cube of the summon-ally ability. What is here so far: it
// orbits a point while the ability warms up, flies to a constructor's next
// batch of voxels (following the constructor as it moves), puts them back,
// reports its delivery and returns to its pool. Its look and the story's
// other uses come with the story code.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class SummonAllyAbility;
class VoxelVolumeConstructor;

class ConstructionCube : public engine::Behaviour {
 public:
  static constexpr const char* kTemplateName = "Story/ConstructionCube";

  float IdleOrbitSpeed = 6.0f;
  float IdleOrbitDistance = 1.5f;
  float AccelerationSpeed = 40.0f;
  float MaxSpeed = 30.0f;
  float ArrivedThreshold = 0.15f;
  float WaitAfterArrive = 0.05f;
  float _accelerationMultiplier = 1.0f;
  bool _isInIdleMode = false;

  // The cube as the attack manager's pool makes it, from data/templates/Story/ConstructionCube.json.
  static engine::Template MakeTemplate();

  void EnterIdleMode(engine::Transform* target);
  void FlyToPositionAndSpawnVoxels(SummonAllyAbility* summonAbility, const engine::Vector3& position,
                                   VoxelVolumeConstructor* constructor, int voxelCount);
  void DisableAndReturnToPool();
  const engine::Vector3& GetVelocity() const { return _velocity; }

 protected:
  void Update() override;

 private:
  void finishDelivery();

  engine::Ref<engine::Transform> _idleTarget;
  engine::Ref<SummonAllyAbility> _ability;
  engine::Ref<VoxelVolumeConstructor> _constructor;
  engine::Vector3 _targetLocalToConstructor;
  int _voxelCount = 0;
  bool _isFlying = false;
  float _arrivedTime = -1.0f;
  engine::Vector3 _velocity;
  engine::Vector3 _orbitSpeedFactors{1.0f, 1.0f, 1.0f};
};
