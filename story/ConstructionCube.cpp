/*
 * Moves a pooled cube through two modes, idling around a target or flying to a constructor, with
 * Update choosing the mode from two flags. A flight steers to its target, waits there briefly,
 * then spawns the voxels, tells the ability and gives the cube back. The references to target,
 * ability and constructor are read again at each use and checked for null, since those objects can
 * go away while the cube is moving.
 */
#include "story/ConstructionCube.h"

#include <algorithm>
#include <cmath>

#include "combat/abilities/SummonAllyAbility.h"
#include "core/PooledObject.h"
#include "core/PooledTemplate.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "story/VoxelVolumeConstructor.h"
#include "voxels/VoxelModel.h"

namespace {
constexpr float kJumpDistance = 120.0f;

// Values absent from the template keep the defaults of the class. A model that fails to load is
// only logged, so the cube still flies and delivers without its look.
void BuildCube(engine::GameObject& root, const engine::TemplateValues& values) {
  auto* cube = root.AddComponent<ConstructionCube>();
  cube->IdleOrbitSpeed = values.GetFloat("IdleOrbitSpeed", cube->IdleOrbitSpeed);
  cube->IdleOrbitDistance = values.GetFloat("IdleOrbitDistance", cube->IdleOrbitDistance);
  cube->AccelerationSpeed = values.GetFloat("AccelerationSpeed", cube->AccelerationSpeed);
  cube->MaxSpeed = values.GetFloat("MaxSpeed", cube->MaxSpeed);
  cube->ArrivedThreshold = values.GetFloat("ArrivedThreshold", cube->ArrivedThreshold);
  cube->WaitAfterArrive = values.GetFloat("WaitAfterArrive", cube->WaitAfterArrive);
  const std::string model = values.GetString("Model");
  if (!model.empty()) {
    try {
      Cubrix::VoxelModel::Load(model).Instantiate(root.transform());
    } catch (const std::exception& error) {
      engine::Debug::LogWarning("Construction cube model {} could not be built: {}", model, error.what());
    }
  }
  root.AddComponent<PooledObject>();
}
}  // namespace

engine::Template ConstructionCube::MakeTemplate() { return engine::Template(kTemplateName, BuildCube); }

// Starts at rest: the cube stays put until the target is farther away than IdleOrbitDistance, and
// Update then gives it a velocity.
void ConstructionCube::EnterIdleMode(engine::Transform* target) {
  _idleTarget = target;
  _isInIdleMode = true;
  _isFlying = false;
  _velocity = engine::Vector3::zero();
}

// Keeps the velocity left from idling, so the cube curves out of its orbit instead of stopping
// first. An _arrivedTime below zero means it is still under way.
void ConstructionCube::FlyToPositionAndSpawnVoxels(SummonAllyAbility* summonAbility, const engine::Vector3& position,
                                                   VoxelVolumeConstructor* constructor, int voxelCount) {
  _isInIdleMode = false;
  _idleTarget = nullptr;
  _ability = summonAbility;
  _constructor = constructor;
  _voxelCount = voxelCount;
  _isFlying = true;
  _arrivedTime = -1.0f;
  // Stored in the constructor's local space, so turning it back into a world position each frame
  // follows a constructor that moves or rotates.
  _targetLocalToConstructor =
      constructor != nullptr ? constructor->transform()->InverseTransformPoint(position) : position;
}

// Drops the references before the cube goes back, so a reused cube does not act on its last job. A
// cube without a pool reference is destroyed instead.
void ConstructionCube::DisableAndReturnToPool() {
  _isFlying = false;
  _isInIdleMode = false;
  _idleTarget = nullptr;
  _constructor = nullptr;
  _ability = nullptr;
  if (PooledTemplateReference* reference = GetComponent<PooledTemplateReference>()) {
    reference->DestroyOrReturnToPool();
    return;
  }
  engine::Destroy(gameObject());
}

void ConstructionCube::Update() {
  const float dt = engine::Time::deltaTime();
  if (_isInIdleMode) {
    const engine::Transform* target = _idleTarget.get();
    if (target == nullptr) return;
    const engine::Vector3 offset = target->position() - transform()->position();
    // Inside the radius the last velocity is kept, so the cube drifts past the target and is aimed
    // back only after leaving on the other side. With a speed of 6 and a multiplier of 1, each
    // axis is scaled to between 4.2 and 7.8 times its share of the direction.
    if (offset.magnitude() > IdleOrbitDistance) {
      // Re-aim at the target at a random speed per axis.
      _orbitSpeedFactors = {engine::Random::Range(0.7f, 1.3f), engine::Random::Range(0.7f, 1.3f),
                            engine::Random::Range(0.7f, 1.3f)};
      const engine::Vector3 aim = offset.normalized() * (IdleOrbitSpeed * _accelerationMultiplier);
      _velocity = {aim.x * _orbitSpeedFactors.x, aim.y * _orbitSpeedFactors.y, aim.z * _orbitSpeedFactors.z};
    }
    transform()->SetPosition(transform()->position() + _velocity * dt);
    return;
  }
  if (!_isFlying) return;
  const VoxelVolumeConstructor* constructor = _constructor.get();
  if (constructor == nullptr) {
    DisableAndReturnToPool();
    return;
  }
  const engine::Vector3 target = constructor->transform()->TransformPoint(_targetLocalToConstructor);
  const engine::Vector3 offset = target - transform()->position();
  const float distance = offset.magnitude();
  if (_arrivedTime < 0.0f) {
    // A cube this far off is put on the target in one step, and the check below then counts it as
    // arrived in the same frame.
    if (distance > kJumpDistance) {
      transform()->SetPosition(target);
    } else if (distance > ArrivedThreshold) {
      // Steer: the wanted velocity points at the target, slowing so the cube
      // could stop there, and the velocity turns toward it at most by
      // AccelerationSpeed. (Only accelerating at the target made a cube that
      // set off sideways circle it for good, and the summon never finished.)
      const engine::Vector3 direction = offset / distance;
      // This is the highest speed from which AccelerationSpeed can still brake within the
      // remaining distance. With the defaults, 5 units away gives sqrt(2 * 40 * 5) = 20, and the
      // limit of 30 applies beyond 11.25 units.
      const float wantedSpeed = std::min(MaxSpeed, std::sqrt(2.0f * AccelerationSpeed * distance));
      const engine::Vector3 change = direction * wantedSpeed - _velocity;
      const float maxChange = AccelerationSpeed * dt;
      const float changeSize = change.magnitude();
      _velocity = _velocity + (changeSize > maxChange ? change * (maxChange / changeSize) : change);
      // Never overshoot: the last part of the way is taken straight.
      const engine::Vector3 move = _velocity * dt;
      transform()->SetPosition(move.magnitude() >= distance ? target : transform()->position() + move);
    }
    if ((target - transform()->position()).magnitude() <= ArrivedThreshold) _arrivedTime = engine::Time::time();
    return;
  }
  // While it waits, the cube is pinned to the target, which may still be moving with the
  // constructor.
  transform()->SetPosition(target);
  if (engine::Time::time() >= _arrivedTime + WaitAfterArrive) finishDelivery();
}

// DisableAndReturnToPool must come last, because it clears the constructor and ability references
// used here. The voxels are spawned before the ability hears of the delivery.
void ConstructionCube::finishDelivery() {
  if (VoxelVolumeConstructor* constructor = _constructor.get()) constructor->SpawnVoxels(_voxelCount);
  if (SummonAllyAbility* ability = _ability.get()) ability->OnConstructionCubeDestroyed(this);
  DisableAndReturnToPool();
}
