#pragma once
// The burst of a robot's dash: a pooled effect that plays its particles and
// its light burst from the start, keeps to the robot's position while it lives and goes
// back to its pool after TimeToLive.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class TemplateValues;
}
class DestroyPooledAfterWait;
class LightExplosion;

class DashVFX : public engine::Behaviour {
 public:
  float TimeToLive = 1.0f;
  engine::Ref<engine::ParticleSystem> ParticleSystem;
  engine::Ref<::LightExplosion> LightExplosion;
  engine::Ref<DestroyPooledAfterWait> DestroyPooled;

  // The dash code takes the effect from its pool at the robot's position and
  // rotation, then plays it from the start following the transform.
  void PlayVFX(engine::Transform* transformToFollow);
  // Tuning from the effect's template file: "TimeToLive" (seconds before the
  // effect goes back to its pool; a missing or non-positive value keeps the
  // current one), and for an effect without a light burst of its own, the
  // "light" block that makes one: a point light of "color" and "range" that
  // fades from "startIntensity" to "endIntensity" in "seconds", then goes out.
  void ApplyValues(const engine::TemplateValues& values);
  engine::Transform* GetTransformToFollow() const { return _transformToFollow.get(); }

 protected:
  // Unset parts are taken from the effect's own object: its particles, its
  // light burst and its countdown back to the pool.
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> _transformToFollow;
};
