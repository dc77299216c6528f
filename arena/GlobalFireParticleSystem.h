#pragma once
// The scene's shared flame emitters: burning voxels emit single flame
// particles into FireSystem, and bigger flames (flame breath, the repair
// incinerator, voxels burnt away, laser impacts) go through FireSystemBig
// with their own velocity and lifetime. Also the pool of ground-impact fire
// bursts where fire weapons and shots meet the ground or a shield.

#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

class GlobalFireParticleSystem : public Singleton<GlobalFireParticleSystem> {
 public:
  engine::Ref<engine::ParticleSystem> FireSystem;
  engine::Ref<engine::ParticleSystem> FireSystemBig;
  PooledTemplate FireGroundVFXPool;
  float GroundImpactVFXLifetime = 1.0f;

  // One flame particle of FireSystem at the position, with the system's own
  // emission values; nothing without a scene emitter.
  static void SpawnSingleBig(const engine::Vector3& worldPos);
  // One particle of FireSystemBig with that start velocity and lifetime.
  static void SpawnSingleBig(const engine::Vector3& worldPos, const engine::Vector3& startVelocity, float lifeTime);

  // A pooled fire burst at the position, back in its pool after
  // GroundImpactVFXLifetime; none without a scene emitter or a template.
  static engine::Transform* CreateGroundImpactVFX(const engine::Vector3& positon);

  // Flame particles asked for since the emitter was created (both systems).
  int GetNumSpawned() const { return _numSpawned; }

  // The scene's emitter (data/templates/GlobalFireParticleSystem.json): the
  // small and the big flame system on children of their own, and the pool of
  // ground-impact fire bursts.
  static engine::Template MakeTemplate();

 protected:
  void Awake() override;

 private:
  int _numSpawned = 0;
};

// Flame particles on a stretched object would be drawn at random angles:
// on such an object the particles' start rotation is fixed at 0.
class FireParticleScaledUpCompensator : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> TransformToLookAt;
  engine::Ref<engine::ParticleSystem> FireParticles;

 protected:
  void Start() override;
};
