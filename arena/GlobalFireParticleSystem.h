#pragma once
// The scene's shared big-fire emitter: burning voxels and fire blades throw
// their flames through it. One per scene, reached through Instance; the
// particle system on the same object gives the look, and each spawn sets the
// position, start velocity and lifetime of one particle.

#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

class GlobalFireParticleSystem : public Singleton<GlobalFireParticleSystem> {
 public:
  engine::Ref<engine::ParticleSystem> System;
  // The burst where a fire weapon or fire shot meets the ground, and how
  // long one stays out of its pool.
  PooledTemplate GroundImpactVFXPool;
  float GroundImpactVFXLifetime = 1.0f;

  // One big fire particle at the position; nothing without a scene emitter.
  static void SpawnSingleBig(const engine::Vector3& worldPos, const engine::Vector3& startVelocity, float lifeTime);

  // A pooled fire burst at the position, back in its pool after
  // GroundImpactVFXLifetime; nothing without a scene emitter or a template.
  static void CreateGroundImpactVFX(const engine::Vector3& position);

  // Big particles asked for since the emitter was created.
  int GetNumSpawned() const { return _numSpawned; }

 protected:
  void Awake() override;

 private:
  int _numSpawned = 0;
};
