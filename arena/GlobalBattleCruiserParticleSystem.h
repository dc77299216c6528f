#pragma once
// The shared impact sparks of the space-combat chapter: one particle system
// in the scene that shots emit single bursts from.
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

class GlobalBattleCruiserParticleSystem : public Singleton<GlobalBattleCruiserParticleSystem> {
 public:
  engine::Ref<engine::ParticleSystem> System;
  float BurstSpeed = 6.0f;

  // One burst at the position along the direction; nothing without the scene's system.
  static void EmitSingle(const engine::Vector3& position, const engine::Vector3& direction) {
    GlobalBattleCruiserParticleSystem* self = Instance();
    if (self == nullptr) return;
    ++self->_numEmitted;
    engine::ParticleSystem* system = self->System.get();
    if (system == nullptr) return;
    engine::EmitParams params;
    params.SetPosition(position);
    params.SetVelocity(direction * self->BurstSpeed);
    system->Emit(params, 1);
  }
  int GetNumEmitted() const { return _numEmitted; }

 protected:
  void Awake() override {
    Singleton<GlobalBattleCruiserParticleSystem>::Awake();
    if (!System) System = GetComponent<engine::ParticleSystem>();
  }

 private:
  int _numEmitted = 0;
};
