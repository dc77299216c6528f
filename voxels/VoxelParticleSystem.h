#pragma once
// The scene's emitter of loose-voxel debris: flying cubes that carry a voxel's
// colour. One per scene, reached through Instance; a second one removes
// itself. Emission settings (lifetime, gravity, bounce, drawing) come from the
// particle system on the same object.

#include <functional>

#include "core/util/MinMaxRange.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "voxels/Batch.h"

namespace Cubrix {

class VoxelParticleSystem : public engine::Behaviour {
 public:
  static VoxelParticleSystem* Instance() { return _instance.get(); }

  ::MinMaxRange ParticleLifetime;
  int MaxBatchParticles = 100;
  engine::Ref<engine::ParticleSystem> System;
  float BounceMultiplier = 0.5f;

  void SpawnSingle(const engine::Vector3& worldPos, engine::Color32 voxelColor, float voxelSize,
                   const engine::Vector3& velocity);
  // Every step-th voxel of the batch, at most MaxBatchParticles of them
  // (100 when negative), with the velocity the function gives its position.
  void SpawnBatch(const Batch& batch, const std::function<engine::Vector3(const engine::Vector3&)>& velocityFunction);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<VoxelParticleSystem> _instance;
};

}  // namespace Cubrix
