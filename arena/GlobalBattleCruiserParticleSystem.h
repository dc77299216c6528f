#pragma once
// The shared impact sparks of the space-combat chapter: one particle system
// in the scene that laser, bullet and debris hits emit single particles
// from, instead of making an effect object each.
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

class GlobalBattleCruiserParticleSystem : public Singleton<GlobalBattleCruiserParticleSystem> {
 public:
  // The size of a particle that marks a hit on a shield.
  static constexpr float kShieldCollisionSize = 5.0f;

  // One particle at the impact (nothing without the scene's system). The
  // system's particles carry no rotation of their own, so the laser's
  // direction does not turn them.
  static void EmitSingle(const engine::Vector3& impactPosition, const engine::Vector3& /*laserDirection*/) {
    emit(impactPosition, false);
  }
  static void EmitShieldCollision(const engine::Vector3& impactPosition, const engine::Vector3& /*laserDirection*/) {
    emit(impactPosition, true);
  }

 protected:
  void Awake() override {
    Singleton<GlobalBattleCruiserParticleSystem>::Awake();
    _particleSystem = GetComponent<engine::ParticleSystem>();
  }

 private:
  static void emit(const engine::Vector3& impactPosition, bool shield) {
    GlobalBattleCruiserParticleSystem* self = Instance();
    engine::ParticleSystem* system = self != nullptr ? self->_particleSystem.get() : nullptr;
    if (system == nullptr) return;
    engine::EmitParams params;
    params.SetPosition(impactPosition);
    if (shield) params.SetStartSize(kShieldCollisionSize);
    system->Emit(params, 1);
  }

  engine::Ref<engine::ParticleSystem> _particleSystem;
};
