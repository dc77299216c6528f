#pragma once
// The shared impact sparks of the space-combat chapter: one particle system
// in the scene that laser, bullet and debris hits emit single particles
// from, instead of making an effect object each.
#include <cmath>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

class GlobalBattleCruiserParticleSystem : public Singleton<GlobalBattleCruiserParticleSystem> {
 public:
  // The size of a particle that marks a hit on a shield.
  static constexpr float kShieldCollisionSize = 5.0f;

  // One particle at the impact (nothing without the scene's system), turned
  // to look along the laser with world up.
  static void EmitSingle(const engine::Vector3& impactPosition, const engine::Vector3& laserDirection) {
    emit(impactPosition, laserDirection, false);
  }
  static void EmitShieldCollision(const engine::Vector3& impactPosition, const engine::Vector3& laserDirection) {
    emit(impactPosition, laserDirection, true);
  }

  // The scene's emitter (data/templates/GlobalBattleCruiserParticleSystem.json).
  static engine::Template MakeTemplate();

  // A particle's start rotation for a hit along that direction: the look
  // rotation's Euler angles, each in [0, 360).
  static engine::Vector3 StartRotationAlong(const engine::Vector3& laserDirection) {
    const engine::Vector3 euler = engine::Quaternion::LookRotation(laserDirection, engine::Vector3::up()).eulerAngles();
    return {wrapDegrees(euler.x), wrapDegrees(euler.y), wrapDegrees(euler.z)};
  }

 protected:
  void Awake() override {
    Singleton<GlobalBattleCruiserParticleSystem>::Awake();
    _particleSystem = GetComponent<engine::ParticleSystem>();
  }

 private:
  static float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
  }

  static void emit(const engine::Vector3& impactPosition, const engine::Vector3& laserDirection, bool shield) {
    GlobalBattleCruiserParticleSystem* self = Instance();
    engine::ParticleSystem* system = self != nullptr ? self->_particleSystem.get() : nullptr;
    if (system == nullptr) return;
    engine::EmitParams params;
    params.SetPosition(impactPosition);
    params.SetRotation3D(StartRotationAlong(laserDirection));
    if (shield) params.SetStartSize(kShieldCollisionSize);
    system->Emit(params, 1);
  }

  engine::Ref<engine::ParticleSystem> _particleSystem;
};
