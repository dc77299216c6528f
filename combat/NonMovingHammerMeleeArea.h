#pragma once
// A hammer fixed in the level (a crusher or a swinging trap): a melee area
// with an impact effect of its own, shown where its blow landed.
#include "combat/MeleeImpactArea.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

class NonMovingHammerMeleeArea : public MeleeImpactArea {
 public:
  // The effect moved to the impact and played; none shows nothing.
  engine::Ref<engine::ParticleSystem> ImpactVFX;

  virtual void TryCreateImpactVFX(const engine::Vector3& position) {
    engine::ParticleSystem* vfx = ImpactVFX.get();
    if (vfx == nullptr) return;
    vfx->transform()->SetPosition(position);
    vfx->Play();
  }
};
