#pragma once
// The scene's shared big-fire emitter: burning voxels and fire blades throw
// their flames through it. One per scene, reached through Instance; the
// particle system on the same object gives the look, and each spawn sets the
// position, start velocity and lifetime of one particle.

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

class GlobalFireParticleSystem : public Singleton<GlobalFireParticleSystem> {
 public:
  engine::Ref<engine::ParticleSystem> System;

  // One big fire particle at the position; nothing without a scene emitter.
  static void SpawnSingleBig(const engine::Vector3& worldPos, const engine::Vector3& startVelocity, float lifeTime);

  // Big particles asked for since the emitter was created.
  int GetNumSpawned() const { return _numSpawned; }

 protected:
  void Awake() override;

 private:
  int _numSpawned = 0;
};
