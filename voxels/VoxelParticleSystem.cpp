/*
 * Emits voxel-coloured particles through the particle system found on its own object in Start. The
 * first instance to start registers itself for the scene, and SpawnBatch feeds SpawnSingle, which
 * does nothing while there is no particle system.
 */
#include "voxels/VoxelParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "voxels/Volume.h"

namespace Cubrix {

void VoxelParticleSystem::Start() {
  if (_instance && _instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  _instance = this;
  System = GetComponent<engine::ParticleSystem>();
}

void VoxelParticleSystem::OnDestroy() {
  // A duplicate that removes itself in Start also ends up here, and must not clear the registered
  // instance.
  if (_instance.get() == this) _instance = nullptr;
}

void VoxelParticleSystem::SpawnSingle(const engine::Vector3& worldPos, engine::Color32 voxelColor, float voxelSize,
                                      const engine::Vector3& velocity) {
  if (!System) return;
  engine::EmitParams params;
  params.SetPosition(worldPos);
  params.SetVelocity(velocity);
  params.SetStartSize(voxelSize);
  params.SetStartColor(voxelColor);
  System->Emit(params, 1);
}

void VoxelParticleSystem::SpawnBatch(const Batch& batch,
                                     const std::function<engine::Vector3(const engine::Vector3&)>& velocityFunction) {
  const int limit = MaxBatchParticles < 0 ? 100 : MaxBatchParticles;
  const int count = static_cast<int>(batch.Voxels.size());
  const int step = limit > 0 ? std::max(1, count / limit) : 1;
  // A batch without a voxel object falls back to 0.1, the default voxel size of VoxelModel.
  const float voxelSize = batch.VoxelObject ? batch.VoxelObject->VoxelSize : 0.1f;
  for (int i = 0; i < count; i += step) {
    const BatchVoxel& v = batch.Voxels[static_cast<std::size_t>(i)];
    SpawnSingle(v.WorldPosition, v.voxel.Color, voxelSize, velocityFunction(v.WorldPosition));
  }
}

}  // namespace Cubrix
