/*
 * Moves a cube through three states, told apart by two flags and a timer: idling near a transform,
 * flying to a point, and waiting there until a set time. EnterIdleMode and
 * FlyToPositionAndSpawnVoxels only set the state; Update reads it each frame and does the moving.
 * Arrival clears the flying flag and sets the timer, and once that is due Update spawns the
 * voxels, tells the ability and calls DisableAndReturnToPool. That method clears flags, references
 * and timer, so a reused cube stays still until one of the two entry methods is called.
 */
#include "story/cutscenes/ConstructionCube.h"

#include <algorithm>
#include <cmath>

#include "combat/abilities/SummonAllyAbility.h"
#include "core/PooledTemplate.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "story/cutscenes/VoxelVolumeConstructor.h"
#include "voxels/VoxelModel.h"

namespace {

// Lengths up to 1e-5 give the zero vector, so the division never meets a zero length and callers
// simply get no movement.
engine::Vector3 normalizedOrZero(const engine::Vector3& v) {
  const float length = v.magnitude();
  return length <= 1e-5f ? engine::Vector3::zero() : v / length;
}

void BuildCube(engine::GameObject& root, const engine::TemplateValues& values) {
  auto* cube = root.AddComponent<ConstructionCube>();
  // The component's present value is the fallback for each key, so a template that leaves a key
  // out keeps the default from the class.
  cube->IdleOrbitSpeed.Min = values.GetFloat("IdleOrbitSpeedMin", cube->IdleOrbitSpeed.Min);
  cube->IdleOrbitSpeed.Max = values.GetFloat("IdleOrbitSpeedMax", cube->IdleOrbitSpeed.Max);
  cube->IdleOrbitDistance = values.GetFloat("IdleOrbitDistance", cube->IdleOrbitDistance);
  cube->AccelerationSpeed = values.GetFloat("AccelerationSpeed", cube->AccelerationSpeed);
  cube->MaxSpeed = values.GetFloat("MaxSpeed", cube->MaxSpeed);
  cube->ArrivedThreshold = values.GetFloat("ArrivedThreshold", cube->ArrivedThreshold);
  cube->WaitAfterArrive = values.GetFloat("WaitAfterArrive", cube->WaitAfterArrive);
  const std::string model = values.GetString("Model");
  if (!model.empty()) {
    // A model that fails to load costs the cube only its looks: the component is already there and
    // the PooledObject is still added below.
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

void ConstructionCube::EnterIdleMode(engine::Transform* idleTarget) {
  _targetTransform = idleTarget;
  _targetConstructor = nullptr;
  _isInIdleMode = true;
  _isFlyingToTarget = false;
  // Reset here, so a multiplier meant for this idle phase has to be set after this call.
  _accelerationMultiplier = 1.0f;
  _timeToSpawnVoxelsAndDestroyThis = -1.0f;
  const engine::Vector3 direction = normalizedOrZero(
      {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)});
  _velocity = direction * IdleOrbitSpeed.GetRandomValue();
}

void ConstructionCube::FlyToPositionAndSpawnVoxels(SummonAllyAbility* ability, const engine::Vector3& targetPosition,
                                                   VoxelVolumeConstructor* constructor, int voxelsToSpawn) {
  _targetConstructor = constructor;
  _targetPosition = targetPosition;
  _numVoxelsToSpawn = voxelsToSpawn;
  _ownerAbility = ability;
  _isInIdleMode = false;
  _isFlyingToTarget = true;
  _timeToSpawnVoxelsAndDestroyThis = -1.0f;
  _targetTransform = constructor != nullptr ? constructor->transform() : nullptr;
  // Update moves the point by the difference from this position, so it has to start at the present
  // one; a value left from an earlier flight would shift the point by the whole gap in the first
  // frame.
  if (const engine::Transform* target = _targetTransform.get()) _targetTransformPositionLastFrame = target->position();
}

PooledTemplateReference* ConstructionCube::GetPooledTemplateReference() {
  if (!_pooledTemplateReference) _pooledTemplateReference = GetComponent<PooledTemplateReference>();
  return _pooledTemplateReference.get();
}

void ConstructionCube::DisableAndReturnToPool() {
  _isFlyingToTarget = false;
  _isInIdleMode = false;
  _targetTransform = nullptr;
  _targetConstructor = nullptr;
  _ownerAbility = nullptr;
  _timeToSpawnVoxelsAndDestroyThis = -1.0f;
  if (PooledTemplateReference* reference = GetPooledTemplateReference()) {
    reference->DestroyOrReturnToPool();
    return;
  }
  // Without a pool reference nothing takes the cube back, so it is destroyed.
  engine::Destroy(gameObject());
}

void ConstructionCube::Update() {
  const float now = engine::Time::time();
  const float dt = engine::Time::deltaTime();
  // An absolute time, with -1 for none. It is tested before the modes because arrival has already
  // cleared the flying flag: a cube arriving at 10.0 with a wait of 0.05 gets here in the first
  // frame at or after 10.05.
  if (_timeToSpawnVoxelsAndDestroyThis > 0.0f && now >= _timeToSpawnVoxelsAndDestroyThis) {
    _timeToSpawnVoxelsAndDestroyThis = -1.0f;
    if (VoxelVolumeConstructor* constructor = _targetConstructor.get()) constructor->SpawnVoxels(_numVoxelsToSpawn);
    // Has to come before DisableAndReturnToPool, which clears _ownerAbility.
    if (SummonAllyAbility* ability = _ownerAbility.get()) ability->OnConstructionCubeDestroyed(this);
    DisableAndReturnToPool();
    return;
  }
  if (_isInIdleMode) {
    const engine::Transform* target = _targetTransform.get();
    if (target == nullptr) return;
    const engine::Vector3 offset = target->position() - transform()->position();
    // Inside the orbit distance the cube coasts in a straight line; once outside it is sent back
    // toward the target. The factor per axis scatters the heading: direction (1, 0, 0) at speed 4
    // gives an x velocity between 2.8 and 5.2.
    if (offset.magnitude() > IdleOrbitDistance) {
      const engine::Vector3 direction = normalizedOrZero(offset);
      const float speed = IdleOrbitSpeed.GetRandomValue() * _accelerationMultiplier;
      _velocity = engine::Vector3(direction.x * engine::Random::Range(0.7f, 1.3f),
                                  direction.y * engine::Random::Range(0.7f, 1.3f),
                                  direction.z * engine::Random::Range(0.7f, 1.3f)) *
                  speed;
    }
    transform()->SetPosition(transform()->position() + _velocity * dt);
    return;
  }
  if (!_isFlyingToTarget) return;
  const engine::Transform* target = _targetTransform.get();
  if (target == nullptr) {
    // Reached when the constructor was null or is gone: the cube ends here without spawning voxels
    // or telling the ability.
    DisableAndReturnToPool();
    return;
  }
  _speed = std::min(MaxSpeed, _speed + AccelerationSpeed * dt);
  // The point rides along with the robot.
  _targetPosition = _targetPosition + (target->position() - _targetTransformPositionLastFrame);
  _targetTransformPositionLastFrame = target->position();
  const engine::Vector3 offset = _targetPosition - transform()->position();
  const float distance = offset.magnitude();
  if (distance > kJumpDistance) {
    transform()->SetPosition(_targetPosition);
  } else {
    // Capped at the distance left, so the cube cannot overshoot: with 0.3 to go, speed 30 over
    // 0.02 seconds would be 0.6, and 0.3 is taken.
    const float step = std::min(distance, _speed * dt);
    transform()->SetPosition(transform()->position() + normalizedOrZero(offset) * step);
  }
  // Uses the distance from before this frame's move, so a cube that jumped, or closed a gap of 0.2
  // with the default threshold of 0.15, counts as arrived in a later frame at the earliest.
  if (distance < ArrivedThreshold) {
    _isFlyingToTarget = false;
    _timeToSpawnVoxelsAndDestroyThis = now + WaitAfterArrive;
  }
}
